#include <QtTest>

#include "frame_crc.h"
#include "scanner_frames.h"

using namespace ScannerFrame;

namespace {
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
        const QByteArray frame = EncodeParaFrame(TagWPara, para);
        QCOMPARE(frame.size(), ParaFrameLength);
        QCOMPARE(frame.mid(5, 2), QByteArray::fromHex("FFFF"));
        QCOMPARE(frame.mid(43, 2), QByteArray::fromHex("2345"));
        QCOMPARE(frame.mid(45, 20), QByteArray(20, '\0'));
        QCOMPARE(frame, WithCrc(frame.left(65)));

        SENSOR_PARA read;
        DecodeParaFrame(RetagFrame(frame, TagRPara), &read);
        QCOMPARE(read.ControlMode, 65535);
        QCOMPARE(read.RS485IDAddress, 127);
        QCOMPARE(read.SensorIPAddressLow, 0x2345);
    }

    void sensorControlBytes() {
        SensorControlData control;
        control.SensorSleepMode = 1;
        control.ScanMotorSpeed = 0;
        control.ScanSensorAngle = 3;
        control.ScanFilterLevel = 2;
        QCOMPARE(EncodeSensorCtrl(control), WithCrc(QByteArray::fromHex("534374726C0100000302")));
    }

    void productMessage() {
        const QByteArray frame = EncodeProductReply({9, 123, 4321, 2021, 6, 5});
        QCOMPARE(frame.size(), ProductReplyLength);
        QCOMPARE(frame.mid(5, 12), QByteArray::fromHex("0009007B10E107E500060005"));
        const ProductMessage m = DecodeProductReply(frame);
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
        DecodeScanReply(frame, 36000, &values);
        QCOMPARE(values[639], uint16_t(258));
        QCOMPARE(values[0], uint16_t(36000));
        QCOMPARE(values[1], uint16_t(0));

        QVector<uint16_t> scan(EditorBuild::ScanPoints);
        for (int i = 0; i < scan.size(); ++i) scan[i] = static_cast<uint16_t>(i * 3);
        QVector<uint16_t> back(EditorBuild::ScanPoints);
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
        QCOMPARE(EncodeSimuRequest(io),
                 WithCrc(QByteArray::fromHex("5753696D750105FFA6012C0002000000")));
        io.InputSimulation = false;
        io.CaseSimulation = true;
        QCOMPARE(EncodeSimuRequest(io).at(5), char(2));
        io.CaseSimulation = false;
        QCOMPARE(EncodeSimuRequest(io).at(5), char(0));
    }

    void simulationReply() {
        QByteArray frame(SimuReplyLength, '\0');
        frame.replace(0, 5, TagWSimu);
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

    void streamFrame() {
        StreamFrameHeader h;
        h.StartAngle = 20;
        h.EndAngle = 30;
        h.PacketPoints = 100;
        h.FramePoints = 80;
        QCOMPARE(h.pointCount(), 80);
        QCOMPARE(h.length(), 336);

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
        QCOMPARE(EncodeStreamFrame(read, d, s), frame);
    }
};

QTEST_GUILESS_MAIN(TestScannerFrames)
#include "tst_scanner_frames.moc"
