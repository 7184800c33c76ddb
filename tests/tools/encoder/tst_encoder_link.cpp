#include <QSignalSpy>
#include <QtTest>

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
        link.ParseDeviceReply(buffer);
    }
};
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

        p.Receive(Frame("01030e0000000c000400000002000303e8"));
        QCOMPARE(p.records.size(), 1);
        const auto record = p.records.last().at(0).value<EncoderParameterRecord>();
        QCOMPARE(record.SensorAddress, 12);
        QCOMPARE(record.EncodeZeroValue, 1000);
        QCOMPARE(p.timerStops.size(), 1);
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
