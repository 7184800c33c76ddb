/*
 * Unit tests pinning the gyroscope frame helpers to fixed bytes: the plain five-letter requests,
 * the parameter write and test requests, decoding of parameter and test replies, rounding to
 * hundredths, and the readout and error texts in both languages. Every frame is five ASCII
 * letters, big-endian fields, then two CRC bytes. The two local helpers append or check that CRC,
 * so cases can be written as bare bodies. Each *_data function supplies rows that its paired test
 * reads with QFETCH.
 */
#include <QtTest>

#include "frame_crc.h"
#include "gyro_frames.h"
#include "tool_language.h"

namespace {
// The length passed excludes the last two bytes, the CRC, which CheckFrameCrc checks against the
// bytes before them.
bool CrcHolds(const QByteArray& frame) {
    return CheckFrameCrc(reinterpret_cast<const uint8_t*>(frame.constData()), frame.size() - 2);
}

// Takes the body by value, so the caller's array keeps no CRC.
QByteArray WithCrc(QByteArray body) {
    AppendFrameCrc(body);
    return body;
}
}  // namespace

class TestGyroFrames : public QObject {
    Q_OBJECT
private slots:
    void plainRequests_data() {
        QTest::addColumn<QByteArray>("letters");
        QTest::addColumn<QByteArray>("wire");
        // Each wire frame is the letters' own five bytes followed by the two CRC bytes.
        QTest::newRow("RPara") << QByteArray("RPara") << QByteArray::fromHex("5250617261385A");
        QTest::newRow("RPrda") << QByteArray("RPrda") << QByteArray::fromHex("5250726461C7FF");
        QTest::newRow("RBoot") << QByteArray("RBoot") << QByteArray::fromHex("52426F6F74947E");
    }
    void plainRequests() {
        QFETCH(QByteArray, letters);
        QFETCH(QByteArray, wire);
        QCOMPARE(GyroPlainRequest(letters.constData()).toHex(), wire.toHex());
    }

    void writeRequestOfDefaults() {
        const QByteArray frame = GyroWriteParametersRequest(GyroParameterRecord{});
        // 23 bytes are 5 letters, eight 16-bit fields and the CRC. A default record therefore
        // sends SensorAddress 0x7f and CANBusKXSendTime 5, with every other field zero.
        QCOMPARE(frame.size(), 23);
        QCOMPARE(frame.left(21).toHex(),
                 QByteArray("WPara").toHex() + "0000007f00000000000000000005" + "0000");
        QVERIFY(CrcHolds(frame));
    }

    void writeRequestSendsLow16Bits() {
        GyroParameterRecord r;
        r.SensorCtrlType = -1;  // a list without a chosen item
        r.GyroThreshold = 0x12345;
        const QByteArray frame = GyroWriteParametersRequest(r);
        // -1 goes out as ffff in bytes 5–6. 0x12345 keeps only 0x2345 in bytes 19–20, the last
        // field before the CRC.
        QCOMPARE(frame.mid(5, 2).toHex(), QByteArray("ffff"));
        QCOMPARE(frame.mid(19, 2).toHex(), QByteArray("2345"));
    }

    void roundToHundredths_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("expected");
        QTest::newRow("0.05") << 0.05 << 5;
        QTest::newRow("0.15") << 0.15 << 15;
        QTest::newRow("2.35") << 2.35 << 235;
        QTest::newRow("5.00") << 5.00 << 500;
        QTest::newRow("12.34") << 12.34 << 1234;
        QTest::newRow("99.99") << 99.99 << 9999;
        // 0.125 is exact in binary, so this row fixes ties to round down, while even 0.00001 above
        // the tie rounds up.
        QTest::newRow("exact half rounds down") << 0.125 << 12;
        QTest::newRow("above half rounds up") << 0.12501 << 13;
        QTest::newRow("zero") << 0.0 << 0;
    }
    void roundToHundredths() {
        QFETCH(double, x);
        QFETCH(int, expected);
        QCOMPARE(RoundToHundredths(x), expected);
    }

    void parameterReplyDecodes() {
        const QByteArray reply =
            WithCrc(QByteArray("RPara") + QByteArray::fromHex("0002004000040001000200030064FFFF"));
        const GyroParameterRecord r = DecodeGyroParameters(reply);
        QCOMPARE(r.SensorCtrlType, 2);
        QCOMPARE(r.SensorAddress, 64);
        QCOMPARE(r.RS485BaudRate, 4);
        QCOMPARE(r.RS485Verify, 1);
        QCOMPARE(r.RS485StopBit, 2);
        QCOMPARE(r.CANBusBaudRate, 3);
        QCOMPARE(r.CANBusKXSendTime, 100);
        QCOMPARE(r.GyroThreshold, 0xFFFF);  // unsigned; the spin box clamps it
    }

    void broadcastIntervalIsSigned() {
        const QByteArray reply =
            WithCrc(QByteArray("RPara") + QByteArray::fromHex("0000007F0000000000000000FFFB0000"));
        QCOMPARE(DecodeGyroParameters(reply).CANBusKXSendTime, -5);
    }

    void testRequest_data() {
        QTest::addColumn<bool>("drift");
        QTest::addColumn<bool>("update");
        QTest::addColumn<int>("angle");
        QTest::addColumn<QByteArray>("payload");
        // Payload is a drift byte, an update byte, then the angle as 16 bits: 1234 is 04d2, 9999
        // is 270f.
        QTest::newRow("idle, 12.34") << false << false << 1234 << QByteArray::fromHex("000004d2");
        QTest::newRow("drift held") << true << false << 0 << QByteArray::fromHex("01000000");
        QTest::newRow("update held") << false << true << 9999 << QByteArray::fromHex("0001270f");
    }
    void testRequest() {
        QFETCH(bool, drift);
        QFETCH(bool, update);
        QFETCH(int, angle);
        QFETCH(QByteArray, payload);
        const QByteArray frame = GyroTestRequest(drift, update, angle);
        QCOMPARE(frame.size(), 11);
        QCOMPARE(frame.left(5), QByteArray("RGyro"));
        QCOMPARE(frame.mid(5, 4).toHex(), payload.toHex());
        QVERIFY(CrcHolds(frame));
    }

    void testReplyDecodes() {
        // Fields: rate s16, angle u16, count u32, temperature s16, calibration s16, diagnostics
        // u32, error bits u16. That is 18 bytes, plus 5 letters and 2 CRC, giving 25.
        const QByteArray reply = WithCrc(QByteArray("RGyro") + QByteArray::fromHex("FFFF"
                                                                                   "8CA0"
                                                                                   "00012345"
                                                                                   "FFCC"
                                                                                   "FFF6"
                                                                                   "89ABCDEF"
                                                                                   "0005"));
        QCOMPARE(reply.size(), 25);
        const GyroTestValues v = DecodeGyroTestReply(reply);
        QCOMPARE(v.rate, qint16(-1));
        QCOMPARE(v.angleHundredths, quint16(36000));
        QCOMPARE(v.count, quint32(0x12345));
        QCOMPARE(v.temperatureTenths, qint16(-52));
        QCOMPARE(v.calibration, qint16(-10));
        QCOMPARE(v.diagnostics, quint32(0x89ABCDEF));
        QCOMPARE(v.errorBits, quint16(5));
    }

    void readOutTexts() {
        // Hundredths drop trailing zeros, so 250 shows as 2.5 and 36000 as 360. Temperature is
        // tenths with a degree sign, so -52 shows as -5.2°.
        QCOMPARE(GyroAngleText(1234), QString("12.34"));
        QCOMPARE(GyroAngleText(250), QString("2.5"));
        QCOMPARE(GyroAngleText(36000), QString("360"));
        QCOMPARE(GyroTemperatureText(-52), QString::fromUtf8("-5.2°"));
        QCOMPARE(GyroTemperatureText(250), QString::fromUtf8("25°"));
    }

    void errorText_data() {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        // The rows fix the bits: 1 parity, 2 command, 4 gyroscope, 8 init fail. 0 gives the normal
        // text, 16 gives an empty string, and 0x8002 shows only the command error.
        QTest::newRow("0") << 0 << "Normal" << QString::fromUtf8("正常状态;");
        QTest::newRow("5") << 5 << "Parity Error;Gyroscope Error;"
                           << QString::fromUtf8("极性错误;陀螺仪错误;");
        QTest::newRow("15") << 15 << "Parity Error;Command Error;Gyroscope Error;Init Fail Error;"
                            << QString::fromUtf8("极性错误;命令错误;陀螺仪错误;初始化失败;");
        QTest::newRow("16") << 16 << ""
                            << "";
        QTest::newRow("0x8002") << 0x8002 << "Command Error;" << QString::fromUtf8("命令错误;");
    }
    void errorText() {
        QFETCH(int, bits);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        QCOMPARE(GyroErrorText(quint16(bits), LANGUAGE_ENGLISH), english);
        QCOMPARE(GyroErrorText(quint16(bits), LANGUAGE_CHINESE), chinese);
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included here. The
// tests run without a GUI application.
QTEST_GUILESS_MAIN(TestGyroFrames)
#include "tst_gyro_frames.moc"
