/*
 * Checks the scanner link's frame encoders and decoders against literal byte frames. The frames
 * covered are the fixed short requests, the parameter record of 16-bit words, the sensor control
 * bytes, the product reply, the reversed and capped scan reply, the simulation request and reply,
 * and the stream frame's header and points. WithCrc appends the CRC, so an expected frame can be
 * written as its body alone. Where the test can, each frame is encoded and decoded both ways, so a
 * moved field is caught on either side.
 */
#include <QtTest>

#include "frame_crc.h"
#include "scanner_frames.h"

using namespace ScannerFrame;

namespace {
// Copies the body and appends its CRC with AppendFrameCrc.
QByteArray WithCrc(const QByteArray& body) {
    QByteArray f = body;
    AppendFrameCrc(f);
    return f;
}
}  // namespace

class TestScannerFrames : public QObject {
    Q_OBJECT
private slots:
    void fixedRequests() {
        // The literals hold whole frames, so any change in tag, argument byte or trailing bytes
        // shows here.
        QCOMPARE(BuildShortRequest(TagRBoot), QByteArray::fromHex("52426F6F74947E"));
        QCOMPARE(BuildShortRequest(TagRCase), QByteArray::fromHex("52436173653C8D"));
        QCOMPARE(BuildAutoUploadRequest(true), QByteArray::fromHex("524175746F018780"));
        QCOMPARE(BuildAutoUploadRequest(false), QByteArray::fromHex("524175746F004640"));
        QCOMPARE(BuildReadAreaRequest(0), QByteArray::fromHex("5241726561001810C7"));
    }

    void parameterWordsAreLow16BitsAndReadUnsigned() {
        SENSOR_PARA para;
        para.ControlMode = -1;
        para.SensorIPAddressLow = 0x12345;
        // -1 goes out as FFFF in bytes 5-6. 0x12345 keeps only its low 16 bits, 0x2345, in bytes
        // 43-44, the twentieth word (5 + 2 × 19). Bytes 45-64 are zero and the CRC follows.
        const QByteArray frame = EncodeParaFrame(TagWPara, para);
        QCOMPARE(frame.size(), ParaFrameLength);
        QCOMPARE(frame.mid(5, 2), QByteArray::fromHex("FFFF"));
        QCOMPARE(frame.mid(43, 2), QByteArray::fromHex("2345"));
        QCOMPARE(frame.mid(45, 20), QByteArray(20, '\0'));
        QCOMPARE(frame, WithCrc(frame.left(65)));

        SENSOR_PARA read;
        // The frame is retagged so the decoder takes it as a read reply. Words come back unsigned,
        // so -1 reads 65535, and a default such as 127 survives the round trip.
        DecodeParaFrame(RetagFrame(frame, TagRPara), &read);
        QCOMPARE(read.ControlMode, 65535);
        QCOMPARE(read.RS485IDAddress, 127);
        QCOMPARE(read.SensorIPAddressLow, 0x2345);
    }

    // Every field of the record in its word, both ways: the defaults go out as written, and
    // a reply whose words count 1 to 20 fills the fields in their order.
    void parameterFrameAgainstTheLiteralTable() {
        // The expected frame is twenty words of the default record, then 20 zero bytes, then the
        // CRC.
        const QByteArray defaults =
            WithCrc(QByteArray::fromHex(
                        "5750617261"
                        "0000000000000000007F000000000000007F0000000000010001000000000001000200"
                        "00C0A80158") +
                    QByteArray(20, '\0'));
        QCOMPARE(EncodeParaFrame(TagWPara, SENSOR_PARA()), defaults);

        // The reply's words count 1 to 19 and end in FFFF; the hex is split across string pieces.
        QByteArray reply = QByteArray::fromHex(
            "5250617261"
            "0001000200030004000500060007000800090"
            "00A000B000C000D000E000F0010001100120013FFFF");
        reply += QByteArray(20, '\x55');  // not examined
        SENSOR_PARA read;
        DecodeParaFrame(WithCrc(reply), &read);
        // The first Count - 1 fields hold k + 1; the last field is the FFFF word, which reads
        // 65535.
        for (int k = 0; k < SENSOR_PARA::Count - 1; ++k) QCOMPARE(read.at(k), k + 1);
        QCOMPARE(read.SensorIPAddressLow, 65535);
    }

    void sensorControlBytes() {
        SensorControlData control;
        control.SensorSleepMode = 1;
        control.ScanMotorSpeed = 0;
        control.ScanSensorAngle = 3;
        control.ScanFilterLevel = 2;
        // The four fields go out one byte each, in the order set above: 01 00 03 02.
        QCOMPARE(EncodeSensorCtrl(control), WithCrc(QByteArray::fromHex("534374726C0100000302")));
    }

    void productMessage() {
        // Each of the six fields is a big-endian 16-bit word: 123 becomes 007B, 4321 becomes 10E1
        // and 2021 becomes 07E5. ProductName gives an empty string for code 7.
        const QByteArray frame = EncodeProductReply({9, 123, 4321, 2021, 6, 5});
        QCOMPARE(frame.size(), ProductReplyLength);
        QCOMPARE(frame.mid(5, 12), QByteArray::fromHex("0009007B10E107E500060005"));
        const ProductRecord m = DecodeProductReply(frame);
        QCOMPARE(m.serialNumber, uint16_t(4321));
        QCOMPARE(ProductName(m.productCode), QString("VRxxxx-ETH"));
        QCOMPARE(ProductName(7), QString());
    }

    void scanReplyIsReversedAndLimited() {
        QByteArray frame(ScanReplyLength, '\0');
        frame.replace(0, 5, TagRScan);
        frame[5] = 0x01;
        frame[6] = 0x02;
        frame[ScanReplyLength - 2] = static_cast<char>(0xFF);
        frame[ScanReplyLength - 1] = static_cast<char>(0xFF);
        QVector<uint16_t> values(EditorBuild::ScanPoints, 7);
        // Bytes 5-6 form the first point, 0x0102 = 258, which lands in the last slot, 639, so the
        // order is reversed. The last two bytes, 0xFFFF, land in slot 0 capped at the 36000 limit.
        // Slot 1's zero shows that the 7s were overwritten.
        DecodeScanReply(frame, 36000, &values);
        QCOMPARE(values[639], uint16_t(258));
        QCOMPARE(values[0], uint16_t(36000));
        QCOMPARE(values[1], uint16_t(0));

        QVector<uint16_t> scan(EditorBuild::ScanPoints);
        for (int i = 0; i < scan.size(); ++i) scan[i] = static_cast<uint16_t>(i * 3);
        QVector<uint16_t> back(EditorBuild::ScanPoints);
        // With a 60000 limit the values go up to only 639 × 3 = 1917, under the cap, so they come
        // back unchanged.
        DecodeScanReply(EncodeScanReply(TagRStre, scan), 60000, &back);
        QCOMPARE(back, scan);
    }

    void simulationRequest() {
        IoSimulationState io;
        io.InputSimulation = true;
        io.InputMask = 5;
        io.SteerDegree = -90;
        io.VehicleSpeed = 300;
        io.OptionMode = 2;
        // After the tag come flag byte 1 for input, mask 05, angle -90 as FFA6, speed 300 as 012C
        // and option mode 0002. Then come the output mask's two bytes and the fault byte, all zero
        // here.
        QCOMPARE(EncodeSimuRequest(io),
                 WithCrc(QByteArray::fromHex("5753696D750105FFA6012C0002000000")));
        io.OutputSimulation = true;
        io.OutputMask = 0x1A5;
        io.FaultValue = 7;
        // With output on, the flag byte stays 1, and the mask 0x1A5 and fault 7 fill the last
        // three bytes.
        QCOMPARE(EncodeSimuRequest(io),
                 WithCrc(QByteArray::fromHex("5753696D750105FFA6012C000201A507")));
        io.InputSimulation = false;
        io.CaseSimulation = true;
        // Byte 5 is 2 for case simulation and 0 when neither input nor case simulation is on.
        QCOMPARE(EncodeSimuRequest(io).at(5), char(2));
        io.CaseSimulation = false;
        QCOMPARE(EncodeSimuRequest(io).at(5), char(0));
    }

    void simulationReply() {
        QByteArray frame(SimuReplyLength, '\0');
        frame.replace(0, 5, TagWSimu);
        // Byte 5 holds the input bits, byte 7 the output bits, and bytes 11-12 the temperature:
        // 0xFF38 reads -200 as a signed 16-bit value.
        frame[5] = 0x03;
        frame[7] = 0x05;
        frame[11] = static_cast<char>(0xFF);
        frame[12] = 0x38;
        StoreFrameCrc(frame);
        const SimuReply r = DecodeSimuReply(frame);
        QCOMPARE(r.inputBits, uint8_t(3));
        QCOMPARE(r.outputBits, uint8_t(5));
        QCOMPARE(r.temperature, int16_t(-200));
        QCOMPARE(EncodeSimuReply(r), frame);
    }

    // The reply's self-check words and bits from a literal frame; the bytes the editor does
    // not read (6, 8 to 10) carry noise here and are zero when the emulator answers.
    void simulationReplyWords() {
        // After the tag come 03 input bits, 77 noise, 05 output bits and 777777 noise, then
        // big-endian FF38 = -200, 04B0 = 1200, 0960 = 2400, 01F4 = 500 and FFFE = 65534.
        const QByteArray read =
            WithCrc(QByteArray::fromHex("5753696D7503770577777"
                                        "7FF3804B0096001F4FFFE"));
        const SimuReply r = DecodeSimuReply(read);
        QCOMPARE(r.inputBits, uint8_t(3));
        QCOMPARE(r.outputBits, uint8_t(5));
        QCOMPARE(r.temperature, int16_t(-200));
        QCOMPARE(r.motorSpeed, uint16_t(1200));
        QCOMPARE(r.driveVoltage, uint16_t(2400));
        QCOMPARE(r.sendVoltage, uint16_t(500));
        QCOMPARE(r.receiveVoltage, uint16_t(65534));
        // Re-encoding writes zeros where the noise bytes 6 and 8 to 10 were.
        QCOMPARE(EncodeSimuReply(r),
                 WithCrc(QByteArray::fromHex("5753696D75030005000000FF3804B0096001F4FFFE")));
    }

    void streamHeaderFields() {
        // After four leading bytes come big-endian words 0014 = 20, 0154 = 340, 0064 = 100, 0032 =
        // 50 and 0050 = 80; the sixth word is not checked here.
        const QByteArray header = QByteArray::fromHex("4B52565800140154006400320050ABCD");
        const StreamFrameHeader h = DecodeStreamHeader(header.constData());
        QCOMPARE(h.StartAngle, uint16_t(20));
        QCOMPARE(h.EndAngle, uint16_t(340));
        QCOMPARE(h.PacketPoints, uint16_t(100));
        QCOMPARE(h.PointIndex, uint16_t(50));
        QCOMPARE(h.FramePoints, uint16_t(80));
        // The length is 16 header bytes plus 4 bytes per frame point: 16 + 80 × 4 = 336.
        QCOMPARE(h.length(), 336);
    }

    void streamFrame() {
        StreamFrameHeader h;
        h.StartAngle = 20;
        h.EndAngle = 30;
        h.PacketPoints = 100;
        h.FramePoints = 80;
        // pointCount follows FramePoints, not PacketPoints or the 10-degree angle span.
        QCOMPARE(h.pointCount(), 80);
        QCOMPARE(h.length(), 336);

        // Two points follow the 16-byte header, and unlike the header their words are
        // little-endian: 1027 is 10000, 0001 is 256, 0A00 is 10 and 0B00 is 11. The length is 16 +
        // 2 × 4 = 24.
        QByteArray frame = QByteArray::fromHex("4B525658001400220002000200020000102700010A000B00");
        const StreamFrameHeader read = DecodeStreamHeader(frame.constData());
        QCOMPARE(read.StartAngle, uint16_t(20));
        QCOMPARE(read.EndAngle, uint16_t(34));
        QCOMPARE(read.length(), 24);
        QCOMPARE(StreamPointDistance(frame.constData(), 0), uint16_t(10000));
        QCOMPARE(StreamPointIntensity(frame.constData(), 0), uint16_t(256));
        QCOMPARE(StreamPointDistance(frame.constData(), 1), uint16_t(10));
        const uint16_t d[] = {10000, 10};
        const uint16_t s[] = {256, 11};
        // Encoding the decoded header with these points must rebuild the same 24 bytes, including
        // the zero sixth header word.
        QCOMPARE(EncodeStreamFrame(read, d, s), frame);
    }
};

// GUILESS is enough because only byte arrays are involved.
QTEST_GUILESS_MAIN(TestScannerFrames)
#include "tst_scanner_frames.moc"
