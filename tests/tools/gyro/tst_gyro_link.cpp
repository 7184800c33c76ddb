#include <QSignalSpy>
#include <QtTest>

#include "device_link_steps.h"
#include "frame_crc.h"
#include "gyro_link.h"

Q_DECLARE_METATYPE(GyroParameterRecord)
Q_DECLARE_METATYPE(GyroTestValues)

namespace {
QByteArray Frame(const char* letters, const char* hex) {
    QByteArray frame = QByteArray(letters) + QByteArray::fromHex(hex);
    AppendFrameCrc(frame);
    return frame;
}

// The gyroscope's replies by name, from the frame table; "para" and "para2" differ in
// their first field, 1 and 2.
const QMap<QString, QByteArray>& NamedReplies() {
    static const QMap<QString, QByteArray> replies = {
        {"para", Frame("RPara", "0001000200030001000100010007000a")},
        {"para2", Frame("RPara", "0002000100000000000000000005000b")},
        {"written", Frame("WPara", "00")},
        {"refused", Frame("WPara", "01")},
        {"product", Frame("RPrda", "0024006e04d207e4000b0017")},
        {"rebooted", Frame("RBoot", "00")},
        {"gyro", Frame("RGyro", "000100020000000300040005000000060007")},
    };
    return replies;
}

const QString kRead = QString::fromUtf8("参数读取成功！");
const QString kWritten = QString::fromUtf8("参数设置成功,请重启设备生效！");
const QString kRefused = QString::fromUtf8("参数错误");
const QString kReadFailed = QString::fromUtf8("数据接收超时");
const QString kRebooted = QString::fromUtf8("设备重启完成");
}  // namespace

// The gyroscope link on its own, against the device contract's signals, with no window and
// no port.
class TestGyroLink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        qRegisterMetaType<GyroParameterRecord>();
        qRegisterMetaType<GyroTestValues>();
        qRegisterMetaType<QMessageBox::Icon>();
    }

    // A reply is taken only as the answer to the request awaited now; any other is taken out
    // of the buffer all the same and changes nothing.
    void repliesAnswerOnlyTheirRequest_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<int>>("records");  // the first field of each record shown
        QTest::addColumn<int>("testValues");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("a reply answers its request")
            << "read; reply para" << QList<int>{1} << 0 << QStringList{kRead};
        QTest::newRow("replies nothing asked for change nothing")
            << "reply para+written+product+rebooted+gyro" << QList<int>{} << 0 << QStringList{};
        QTest::newRow("a write acknowledged after its time-out stays failed")
            << "write; write timeout; reply written" << QList<int>{} << 0 << QStringList{};
        QTest::newRow("the late acknowledgement is not the next write's")
            << "write; write timeout; write; reply written" << QList<int>{} << 0 << QStringList{};
        QTest::newRow("the next write's refusal shows alone")
            << "write; write timeout; write; reply written+refused" << QList<int>{} << 0
            << QStringList{kRefused};
        QTest::newRow("a read answered after its resend: the resend's reply is dropped")
            << "read; read timeout; reply para+para2" << QList<int>{1} << 0 << QStringList{kRead};
        QTest::newRow("the next write takes no parameter record")
            << "read; read timeout; reply para; write; reply para2+written" << QList<int>{1} << 0
            << QStringList{kRead, kWritten};
        QTest::newRow("a read reported failed stays failed")
            << "read; read timeout*2; reply para+para2" << QList<int>{} << 0
            << QStringList{kReadFailed};
        QTest::newRow("a product reply after the parameter resend went out is dropped")
            << "product; read timeout; reply product+para" << QList<int>{1} << 0
            << QStringList{kRead};
        QTest::newRow("a poll's reply after a read went out is dropped")
            << "poll; read; reply gyro+para" << QList<int>{1} << 0 << QStringList{kRead};
        QTest::newRow("polls sent before an answer are answered once")
            << "poll*3; reply gyro+gyro+gyro" << QList<int>{} << 1 << QStringList{};
        QTest::newRow("after polls went unanswered the next replies show")
            << "poll*10; reply gyro; poll; reply gyro" << QList<int>{} << 2 << QStringList{};
        QTest::newRow("a reply owed before the port was reopened is dropped")
            << "read; opened; reply para" << QList<int>{} << 0 << QStringList{};
        QTest::newRow("each reboot is answered for itself")
            << "reboot; reboot; reply rebooted; reply rebooted" << QList<int>{} << 0
            << QStringList{kRebooted};
    }
    void repliesAnswerOnlyTheirRequest() {
        QFETCH(QString, steps);
        QFETCH(QList<int>, records);
        QFETCH(int, testValues);
        QFETCH(QStringList, notices);
        GyroLink link([] { return GyroParameterRecord(); }, [] { return GyroTestInputs(); });
        QSignalSpy shownRecords(&link, &GyroLink::ParametersRead);
        QSignalSpy shownTests(&link, &GyroLink::TestValuesRead);
        QSignalSpy shownNotices(&link, &DeviceLink::Notice);
        RunLinkSteps(link, steps, NamedReplies());
        QList<int> firstFields;
        for (const QList<QVariant>& record : shownRecords) {
            firstFields << record.at(0).value<GyroParameterRecord>().SensorCtrlType;
        }
        QCOMPARE(firstFields, records);
        QCOMPARE(shownTests.size(), testValues);
        QCOMPARE(NoticeTexts(shownNotices), notices);
    }

    // A new request ends the one awaited before it, and the window stops that one's time-outs:
    // a read's would otherwise resend and take the place of the write awaited now. A resend
    // of the awaited read stops nothing: its time-out restarts.
    void newRequestStopsTheTimeOutsBeforeIt() {
        GyroLink link([] { return GyroParameterRecord(); }, [] { return GyroTestInputs(); });
        QSignalSpy readStops(&link, &DeviceLink::ReadTimerStop);
        QSignalSpy writeStops(&link, &DeviceLink::WriteTimerStop);
        link.SendReadParameters();
        readStops.clear();
        writeStops.clear();
        link.SendWriteParameters();
        QCOMPARE(readStops.size(), 1);
        QCOMPARE(writeStops.size(), 1);
        link.SendReadParameters();
        QCOMPARE(writeStops.size(), 2);
        link.SendReadParameters();
        QCOMPARE(readStops.size(), 2);
        QCOMPARE(writeStops.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestGyroLink)
#include "tst_gyro_link.moc"
