#include <QSignalSpy>
#include <QtTest>

#include "device_link_steps.h"
#include "encoder_link.h"
#include "frame_crc.h"

Q_DECLARE_METATYPE(EncoderParameterRecord)

namespace {
QByteArray Frame(const char* hex) {
    QByteArray frame = QByteArray::fromHex(hex);
    AppendFrameCrc(frame);
    return frame;
}

// The encoder link on its own: what it asks the window to send, time and tell, with no
// window and no port.
struct LinkProbe {
    EncoderParameterRecord page;
    EncoderLink link{[this] { return page; }};
    QSignalSpy frames{&link, &DeviceLink::FrameReady};
    QSignalSpy notices{&link, &DeviceLink::Notice};
    QSignalSpy timerStarts{&link, &DeviceLink::ReadTimerStart};
    QSignalSpy timerStops{&link, &DeviceLink::ReadTimerStop};
    QSignalSpy records{&link, &EncoderLink::ParametersRead};

    QByteArray LastFrame() const { return frames.last().at(0).toByteArray(); }
    QString LastNotice() const { return notices.last().at(3).toString(); }
    void Receive(const QByteArray& bytes) {
        QByteArray buffer = bytes;
        link.ParseReplies(buffer);
    }
    void Run(const QString& steps);
};

// The encoder's replies by name, from the register table: "para@3" is the parameter reply
// from address 3, whose address register holds 3.
const QMap<QString, QByteArray>& NamedReplies() {
    static const QMap<QString, QByteArray> replies = {
        {"para@1", Frame("01030e0000000100000000000000000000")},
        {"para@3", Frame("03030e0000000300000000000000000000")},
        {"para@127", Frame("7f030e0000007f00000000000000000000")},
        {"written@1", Frame("011007d00007")},
        {"rebooted@1", Frame("011007d00001")},
        {"product@1", Frame("01040c0024007b10e107e4000b0011")},
        {"test@1", Frame("01040e0001000200030000000000000000")},
    };
    return replies;
}

void LinkProbe::Run(const QString& steps) { RunLinkSteps(link, steps, NamedReplies()); }

QList<int> RecordAddresses(const QSignalSpy& records) {
    QList<int> addresses;
    for (const QList<QVariant>& record : records) {
        addresses << record.at(0).value<EncoderParameterRecord>().SensorAddress;
    }
    return addresses;
}

const QString kRead = QString::fromUtf8("参数读取成功！");
const QString kWritten = QString::fromUtf8("参数设置成功,请重启设备生效！");
const QString kReadFailed = QString::fromUtf8("数据接收超时");
}  // namespace

class TestEncoderLink : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        qRegisterMetaType<EncoderParameterRecord>();
        qRegisterMetaType<QMessageBox::Icon>();
    }

    // Until an encoder has answered at the address, a write and a reboot are refused with a
    // notice and nothing goes out; the notice says whether a search runs.
    void writeAndRebootWaitForAnAnswer() {
        LinkProbe p;
        p.link.LinkOpened();
        QVERIFY(!p.link.SendWriteParameters());
        QCOMPARE(p.LastNotice(), QString::fromUtf8("设备地址未知,请先上传参数"));
        p.link.SendReadParameters();
        QCOMPARE(p.LastFrame(), Frame("010307d00007"));
        QCOMPARE(p.timerStarts.last().at(0).toInt(), 100);
        QVERIFY(!p.link.SendWriteParameters());
        p.link.RebootCommand();
        QCOMPARE(p.notices.size(), 3);
        QCOMPARE(p.LastNotice(), QString::fromUtf8("正在查找设备地址,找到后请重试"));
        QCOMPARE(p.frames.size(), 1);

        const int timerStops = p.timerStops.size();
        p.Receive(Frame("01030e0000000c000400000002000303e8"));
        QCOMPARE(p.records.size(), 1);
        const auto record = p.records.last().at(0).value<EncoderParameterRecord>();
        QCOMPARE(record.SensorAddress, 12);
        QCOMPARE(record.EncodeZeroValue, 1000);
        QCOMPARE(p.timerStops.size(), timerStops + 1);
        QCOMPARE(p.LastNotice(), QString::fromUtf8("参数读取成功！"));

        p.page.SensorAddress = 9;
        QVERIFY(p.link.SendWriteParameters());
        QCOMPARE(p.LastFrame(), Frame("011007d000070e0000000900000000000000000000"));

        // Another line: what answered before counts no more.
        p.link.LinkOpened();
        QVERIFY(!p.link.SendWriteParameters());
        QCOMPARE(p.frames.size(), 2);
    }

    // After the two reboot writes the encoder may come back at another address: the next
    // read goes to address 1, never to the broadcast address 0, and a write waits again.
    void rebootSearchesFromAddressOne() {
        LinkProbe p;
        p.link.LinkOpened();
        p.link.SendReadParameters();
        p.Receive(Frame("01030e0000000100000000000000000000"));
        p.link.RebootCommand();
        QCOMPARE(p.LastFrame(), Frame("011007d00001020001"));
        p.Receive(Frame("011007d00001"));
        p.link.ReadTimeout();
        QCOMPARE(p.LastFrame(), Frame("011007d00001020002"));
        p.Receive(Frame("011007d00001"));
        QCOMPARE(p.LastNotice(), QString::fromUtf8("设备重启完成"));
        QVERIFY(!p.notices.last().at(1).toBool());
        QVERIFY(!p.link.SendWriteParameters());
        p.link.SendReadParameters();
        QCOMPARE(p.LastFrame(), Frame("010307d00007"));
    }

    // A reply is taken only as the answer to the request awaited now, from the address it
    // went to; any other is taken out of the buffer all the same and changes nothing.
    void repliesAnswerOnlyTheirRequest_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<int>>("records");  // the address register of each record shown
        QTest::addColumn<int>("testValues");
        QTest::addColumn<QStringList>("notices");
        QTest::newRow("a reply answers its request")
            << "opened; read; reply para@1" << QList<int>{1} << 0 << QStringList{kRead};
        QTest::newRow("replies nothing asked for change nothing")
            << "opened; reply para@1+written@1+product@1+rebooted@1+test@1" << QList<int>{} << 0
            << QStringList{};
        QTest::newRow("a write acknowledged after its time-out stays failed")
            << "opened; read; reply para@1; write; write timeout; reply written@1" << QList<int>{1}
            << 0 << QStringList{kRead};
        QTest::newRow("the late acknowledgement is not the next write's")
            << "opened; read; reply para@1; write; write timeout; write; reply written@1"
            << QList<int>{1} << 0 << QStringList{kRead};
        QTest::newRow("the next write's own acknowledgement answers it")
            << "opened; read; reply para@1; write; write timeout; write; reply written@1;"
               "reply written@1"
            << QList<int>{1} << 0 << QStringList{kRead, kWritten};
        QTest::newRow("a late reply from an address the scan left is dropped")
            << "opened; read; read timeout*2; reply para@1+para@3" << QList<int>{3} << 0
            << QStringList{kRead};
        QTest::newRow("a read whose scan gave up stays failed")
            << "opened; read; read timeout*127; reply para@1" << QList<int>{} << 0
            << QStringList{kReadFailed};
        QTest::newRow("a read whose scan gave up stays failed at the last address too")
            << "opened; read; read timeout*127; reply para@127" << QList<int>{} << 0
            << QStringList{kReadFailed};
        QTest::newRow(
            "after a failed scan the next read is answered once, the write takes no "
            "record")
            << "opened; read; read timeout*127; read; reply para@1+para@1; write;"
               "reply written@1"
            << QList<int>{1} << 0 << QStringList{kReadFailed, kRead, kWritten};
        QTest::newRow("a poll's reply after a read went out is dropped")
            << "opened; read; reply para@1; poll; read; reply test@1+para@1" << QList<int>{1, 1}
            << 0 << QStringList{kRead, kRead};
        QTest::newRow("polls sent before an answer are answered once")
            << "opened; poll*3; reply test@1+test@1+test@1" << QList<int>{} << 1 << QStringList{};
        QTest::newRow("a reply owed on the line before it was reopened is dropped")
            << "opened; read; opened; reply para@1" << QList<int>{} << 0 << QStringList{};
    }
    void repliesAnswerOnlyTheirRequest() {
        QFETCH(QString, steps);
        QFETCH(QList<int>, records);
        QFETCH(int, testValues);
        QFETCH(QStringList, notices);
        LinkProbe p;
        QSignalSpy tests(&p.link, &EncoderLink::TestValuesRead);
        p.Run(steps);
        QCOMPARE(RecordAddresses(p.records), records);
        QCOMPARE(tests.size(), testValues);
        QCOMPARE(NoticeTexts(p.notices), notices);
    }

    // The reboot's second code goes out on the read time-out after the first was answered;
    // any request in between ends the reboot, and the time-out then moves the search on.
    void pendingRebootEndsWithAnotherRequest_data() {
        QTest::addColumn<QString>("between");
        QTest::addColumn<QByteArray>("afterTimeout");
        const QByteArray secondCode = Frame("011007d00001020002");
        const QByteArray nextAddress = Frame("020307d00007");
        QTest::newRow("nothing: the second code") << "" << secondCode;
        QTest::newRow("a parameter read") << "read; reply para@1" << nextAddress;
        QTest::newRow("a parameter read still unanswered") << "read" << nextAddress;
        QTest::newRow("a product read") << "product; reply product@1" << nextAddress;
        QTest::newRow("a write") << "write; reply written@1" << nextAddress;
        QTest::newRow("a function-test poll") << "poll; reply test@1" << nextAddress;
        QTest::newRow("the port reopened") << "opened" << nextAddress;
    }
    void pendingRebootEndsWithAnotherRequest() {
        QFETCH(QString, between);
        QFETCH(QByteArray, afterTimeout);
        LinkProbe p;
        p.Run("opened; read; reply para@1; reboot; reply rebooted@1");
        QCOMPARE(p.LastFrame(), Frame("011007d00001020001"));
        p.Run(between + "; read timeout");
        QCOMPARE(p.LastFrame(), afterTimeout);
        QVERIFY(!NoticeTexts(p.notices).contains(QString::fromUtf8("设备重启完成")));
    }

    // The scan moves to the next address on each time-out and tells the window so.
    void scanReportsEachAddress() {
        LinkProbe p;
        QSignalSpy status(&p.link, &DeviceLink::StatusText);
        p.link.SetLanguage(LANGUAGE_ENGLISH);
        p.link.SendReadParameters();
        p.link.ReadTimeout();
        QCOMPARE(p.LastFrame(), Frame("020307d00007"));
        QCOMPARE(status.last().at(0).toString(), QString("Scanning ID address of encoder:  2"));
    }
};

QTEST_GUILESS_MAIN(TestEncoderLink)
#include "tst_encoder_link.moc"
