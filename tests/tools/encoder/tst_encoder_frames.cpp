/*
 * Pins the encoder tool's Modbus RTU frames byte for byte. Published Modbus frames check the CRC
 * and the generic request builders. The encoder's own requests are each compared with a body plus
 * WithCrc. The reply decoders get known bodies, with the CRC added by the same function, and the
 * status texts are checked in both languages.
 */
#include <QtTest>

#include "encoder_frames.h"
#include "frame_crc.h"
#include "modbus_rtu.h"
#include "tool_language.h"

namespace {
// Takes the body by value so the caller's bytes stay as they are; AppendFrameCrc adds the two CRC
// bytes at the end.
QByteArray WithCrc(QByteArray body) {
    AppendFrameCrc(body);
    return body;
}
}  // namespace

class TestEncoderFrames : public QObject {
    Q_OBJECT
private slots:
    // Request frames as the Modbus literature prints them, CRC included.
    void publishedRtuFrames_data() {
        // Every frame here ends in its two CRC bytes.
        QTest::addColumn<QByteArray>("frame");
        QTest::newRow("read 10 holding from 0") << QByteArray::fromHex("01030000000AC5CD");
        QTest::newRow("read 1 holding from 0") << QByteArray::fromHex("010300000001840A");
        QTest::newRow("unit 17 read holding 107") << QByteArray::fromHex("1103006B00037687");
        QTest::newRow("unit 17 read input 8") << QByteArray::fromHex("110400080001B298");
        QTest::newRow("unit 17 read coils 19") << QByteArray::fromHex("1101001300250E84");
        QTest::newRow("write single register") << QByteArray::fromHex("010600010003980B");
        QTest::newRow("unit 17 write two registers")
            << QByteArray::fromHex("11100001000204000A0102C6F0");
    }
    void publishedRtuFrames() {
        QFETCH(QByteArray, frame);
        // The check is given the length without the two CRC bytes. Adding the CRC again to the
        // body alone must then rebuild the published frame exactly.
        QVERIFY(
            CheckFrameCrc(reinterpret_cast<const uint8_t*>(frame.constData()), frame.size() - 2));
        QCOMPARE(WithCrc(frame.left(frame.size() - 2)).toHex(), frame.toHex());
    }

    // The same published frames, built by the generic builders: unit 17 is 0x11, and 0x6B is
    // register 107.
    void builderMatchesPublishedFrames() {
        QCOMPARE(ModbusRtu::ReadRequest(0x11, ModbusRtu::kReadHoldingRegisters, 0x6B, 3).toHex(),
                 QByteArray("1103006b00037687"));
        QCOMPARE(ModbusRtu::ReadRequest(0x11, ModbusRtu::kReadInputRegisters, 8, 1).toHex(),
                 QByteArray("110400080001b298"));
        QCOMPARE(ModbusRtu::WriteRequest(0x11, 1, {0x000A, 0x0102}).toHex(),
                 QByteArray("11100001000204000a0102c6f0"));
    }

    // Each request is compared with its body with the CRC appended by WithCrc. The two reboot rows
    // differ only in the last body byte, which is the reboot code.
    void encoderRequests_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("read parameters")
            << EncoderReadParametersRequest(1) << QByteArray::fromHex("010307d00007");
        QTest::newRow("read product")
            << EncoderProductRequest(5) << QByteArray::fromHex("050403f10006");
        QTest::newRow("test poll")
            << EncoderTestRequest(127) << QByteArray::fromHex("7f0403e80007");
        QTest::newRow("reboot 1") << EncoderRebootRequest(1, kRebootCode1)
                                  << QByteArray::fromHex("011007d000010200") +
                                         QByteArray(1, char(kRebootCode1));
        QTest::newRow("reboot 2") << EncoderRebootRequest(1, kRebootCode2)
                                  << QByteArray::fromHex("011007d000010200") +
                                         QByteArray(1, char(kRebootCode2));
    }
    void encoderRequests() {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, body);
        QCOMPARE(frame.toHex(), WithCrc(body).toHex());
    }

    // Twelve of the register bytes carry the record's six fields, 12 as 000c up to 16383 as 3fff.
    // A zero register stands ahead of them.
    void writeCarriesZeroCommandWord() {
        EncoderParameterRecord r;
        r.SensorAddress = 12;
        r.RS485BaudRate = 4;
        r.RS485Verify = 2;
        r.RS485StopBit = 1;
        r.CANBusBaudRate = 3;
        r.EncodeZeroValue = 16383;
        const QByteArray frame = EncoderWriteParametersRequest(9, r);
        // 7 header bytes, 7 registers of 2 bytes and 2 CRC bytes make 23.
        QCOMPARE(frame.size(), 23);
        QCOMPARE(frame.toHex(), WithCrc(QByteArray::fromHex("091007d000070e"
                                                            "0000000c0004000200010003"
                                                            "3fff"))
                                    .toHex());
    }

    // After the 3-byte header the first register is zero and is not a field; 0x00c8 gives the
    // address 200, and ffff gives EncodeZeroValue 0xFFFF.
    void parameterReplyDecodes() {
        const QByteArray reply =
            WithCrc(QByteArray::fromHex("05030e"
                                        "000000c80004000200010007ffff"));
        QCOMPARE(reply.size(), ParameterReply().length);
        const EncoderParameterRecord r = DecodeEncoderParameters(reply);
        QCOMPARE(r.SensorAddress, 200);
        QCOMPARE(r.RS485BaudRate, 4);
        QCOMPARE(r.RS485Verify, 2);
        QCOMPARE(r.RS485StopBit, 1);
        QCOMPARE(r.CANBusBaudRate, 7);
        QCOMPARE(r.EncodeZeroValue, 0xFFFF);
    }

    void replyPrefixes() {
        QCOMPARE(ParameterReply().prefix.toHex(), QByteArray("030e"));
        QCOMPARE(WriteReply().prefix.toHex(), QByteArray("1007d00007"));
        QCOMPARE(ProductReply().prefix.toHex(), QByteArray("040c0024"));
        QCOMPARE(RebootReply().prefix.toHex(), QByteArray("1007d00001"));
        QCOMPARE(TestReply().prefix.toHex(), QByteArray("040e"));
        // The fixed lengths count the CRC. The test reply below is 3 header bytes, 14 value bytes
        // and 2 CRC bytes, 19 in all.
        QCOMPARE(WriteReply().length, 8);
        QCOMPARE(ProductReply().length, 17);
        QCOMPARE(TestReply().length, 19);
    }

    // Seven registers follow the header in the order the fields are checked; 0x2328 is 9000.
    void testReplyDecodes() {
        const QByteArray reply =
            WithCrc(QByteArray::fromHex("01040e"
                                        "12342328ffff0005000f012c8000"));
        const EncoderTestValues v = DecodeEncoderTestReply(reply);
        QCOMPARE(v.count, quint16(0x1234));
        QCOMPARE(v.angleHundredths, quint16(9000));
        // Only speed is signed, so its ffff reads as -1; magnitude's 0x8000 stays unsigned.
        QCOMPARE(v.speed, qint16(-1));
        QCOMPARE(v.errorBits, quint16(5));
        QCOMPARE(v.diagnosticBits, quint16(15));
        QCOMPARE(v.gain, quint16(300));
        QCOMPARE(v.magnitude, quint16(0x8000));
    }

    // Each set bit adds its text with a trailing semicolon: 5 and 0xA each give two texts, and 0
    // gives "Normal;" as an error but nothing as a diagnostic. 0x10 names no known error bit and
    // gives an empty text.
    void statusTexts_data() {
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("diagnostic");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("error 0") << 0 << false << "Normal;" << QString::fromUtf8("正常状态;");
        QTest::newRow("error 5") << 5 << false << "Framing Error;Write Polarity Error;"
                                 << QString::fromUtf8("帧错误;写极性错误;");
        QTest::newRow("error 0x10") << 0x10 << false << ""
                                    << "";
        QTest::newRow("error 0xA") << 0xA << false << "Command Error;Read Polarity Error;"
                                   << QString::fromUtf8("命令错误;读极性错误;");
        QTest::newRow("diagnostic 0") << 0 << true << ""
                                      << "";
        QTest::newRow("diagnostic 0xF")
            << 0xF << true
            << "Compensation Complete;Abnormal Output;Magnetic Field too high;"
               "Magnetic Field too low;"
            << QString::fromUtf8("补偿完成;输出异常;磁场过高;磁场过低;");
    }
    void statusTexts() {
        QFETCH(int, bits);
        QFETCH(bool, diagnostic);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        // Both text functions share one signature, so the row picks which one to call.
        const auto text = diagnostic ? EncoderDiagnosticText : EncoderErrorText;
        QCOMPARE(text(quint16(bits), LANGUAGE_ENGLISH), english);
        QCOMPARE(text(quint16(bits), LANGUAGE_CHINESE), chinese);
    }
};

QTEST_GUILESS_MAIN(TestEncoderFrames)
#include "tst_encoder_frames.moc"
