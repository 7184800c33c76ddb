#include "scanner_frames.h"

#include "frame_crc.h"

using namespace ScannerFrame;

namespace {
constexpr int ParaFirstWord = 5;
constexpr int ProductFirstWord = 5;
constexpr int ScanFirstValue = 5;
constexpr int SensorCtrlFirstByte = 5;

QByteArray BlankFrame(const char* tag, int length) {
    QByteArray frame(length, '\0');
    frame.replace(0, TagLength, tag, TagLength);
    return frame;
}

uint16_t BigWordAt(const char* p) {
    return static_cast<uint16_t>((static_cast<uint8_t>(p[0]) << 8) | static_cast<uint8_t>(p[1]));
}

uint8_t ByteAt(const QByteArray& frame, int at) { return static_cast<uint8_t>(frame.at(at)); }
}  // namespace

void StoreFrameCrc(QByteArray& frame) {
    const int covered = frame.size() - CrcLength;
    const uint16_t crc = Crc16Modbus(reinterpret_cast<const uint8_t*>(frame.constData()), covered);
    frame[covered] = static_cast<char>(crc & 0xFF);
    frame[covered + 1] = static_cast<char>(crc >> 8);
}

QByteArray RetagFrame(QByteArray frame, const char* tag) {
    frame.replace(0, TagLength, tag, TagLength);
    StoreFrameCrc(frame);
    return frame;
}

QByteArray BuildShortRequest(const char* tag) {
    QByteArray frame = BlankFrame(tag, ShortRequestLength);
    StoreFrameCrc(frame);
    return frame;
}

QByteArray BuildReadAreaRequest(int caseIndex, const WireProfile& profile) {
    QByteArray frame = BlankFrame(TagRArea, profile.readAreaRequestLength);
    frame[5] = static_cast<char>(caseIndex);
    if (profile.readAreaRequestLength == 9) frame[6] = static_cast<char>(ReadAreaConstant);
    StoreFrameCrc(frame);
    return frame;
}

QByteArray BuildAutoUploadRequest(bool on) {
    QByteArray frame = BlankFrame(TagRAuto, AutoRequestLength);
    frame[5] = on ? 1 : 0;
    StoreFrameCrc(frame);
    return frame;
}

QByteArray BuildStatusReply(const char* tag, uint8_t status) {
    QByteArray frame = BlankFrame(tag, StatusReplyLength);
    frame[5] = static_cast<char>(status);
    StoreFrameCrc(frame);
    return frame;
}

uint8_t StatusOf(const QByteArray& frame) { return ByteAt(frame, 5); }

QByteArray EncodeParaFrame(const char* tag, const SENSOR_PARA& para) {
    QByteArray frame = BlankFrame(tag, ParaFrameLength);
    for (int k = 0; k < SENSOR_PARA::Count; ++k) PutU16(frame, ParaFirstWord + 2 * k, para.at(k));
    StoreFrameCrc(frame);
    return frame;
}

void DecodeParaFrame(const QByteArray& frame, SENSOR_PARA* para) {
    for (int k = 0; k < SENSOR_PARA::Count; ++k)
        para->at(k) = ReadU16(frame, ParaFirstWord + 2 * k);
}

QByteArray EncodeSensorCtrl(const SensorControlData& control) {
    QByteArray frame = BlankFrame(TagSCtrl, SensorCtrlLength);
    const auto values = control.WireValues();
    for (int k = 0; k < SensorControlData::WireCount; ++k)
        frame[SensorCtrlFirstByte + k] = static_cast<char>(values[k]);
    StoreFrameCrc(frame);
    return frame;
}

SensorControlData DecodeSensorCtrl(const QByteArray& frame) {
    std::array<int32_t, SensorControlData::WireCount> values{};
    for (int k = 0; k < SensorControlData::WireCount; ++k)
        values[k] = ByteAt(frame, SensorCtrlFirstByte + k);
    SensorControlData control = SensorControlData::FromWireValues(values);
    control.Enable = true;
    return control;
}

QByteArray EncodeProductReply(const ProductMessage& m, const WireProfile& profile) {
    QByteArray frame = BlankFrame(TagRPrda, profile.productReplyLength);
    const uint16_t words[] = {m.productCode, m.firmwareVersion, m.serialNumber,
                              m.year,        m.month,           m.day};
    for (int k = 0; k < 6; ++k) PutU16(frame, ProductFirstWord + 2 * k, words[k]);
    StoreFrameCrc(frame);
    return frame;
}

ProductMessage DecodeProductReply(const QByteArray& frame) {
    ProductMessage m;
    m.productCode = ReadU16(frame, ProductFirstWord);
    m.firmwareVersion = ReadU16(frame, ProductFirstWord + 2);
    m.serialNumber = ReadU16(frame, ProductFirstWord + 4);
    m.year = ReadU16(frame, ProductFirstWord + 6);
    m.month = ReadU16(frame, ProductFirstWord + 8);
    m.day = ReadU16(frame, ProductFirstWord + 10);
    return m;
}

QString ProductName(uint16_t productCode, const WireProfile& profile) {
    return QString::fromLatin1(profile.productName(productCode));
}

int ScanReplyLengthOf(const WireProfile& profile) { return TagLength + 2 * profile.scanPoints; }

QByteArray EncodeScanReply(const char* tag, const QVector<uint16_t>& values,
                           const WireProfile& profile) {
    QByteArray frame = BlankFrame(tag, ScanReplyLengthOf(profile));
    const int last = profile.scanPoints - 1;
    for (int k = 0; k <= last; ++k) {
        const int i = last - k;
        PutU16(frame, ScanFirstValue + 2 * k, i < values.size() ? values[i] : 0);
    }
    return frame;
}

void DecodeScanReply(const QByteArray& frame, int32_t maxRange, QVector<uint16_t>* values,
                     const WireProfile& profile) {
    const int last = profile.scanPoints - 1;
    for (int k = 0; k <= last; ++k) {
        const int32_t v = ReadU16(frame, ScanFirstValue + 2 * k);
        (*values)[last - k] = static_cast<uint16_t>(v > maxRange ? maxRange : v);
    }
}

QByteArray EncodeSimuRequest(const IoSimulationState& io) {
    QByteArray frame = BlankFrame(TagWSimu, SimuRequestLength);
    frame[5] = io.InputSimulation ? 1 : io.CaseSimulation ? 2 : 0;
    frame[6] = static_cast<char>(io.InputMask);
    PutU16(frame, 7, io.SteerDegree);
    PutU16(frame, 9, io.VehicleSpeed);
    PutU16(frame, 11, io.OptionMode);
    frame[13] = io.OutputSimulation ? 1 : 0;
    frame[14] = static_cast<char>(io.OutputMask);
    frame[15] = static_cast<char>(io.FaultValue);
    StoreFrameCrc(frame);
    return frame;
}

IoSimulationState DecodeSimuRequest(const QByteArray& frame) {
    IoSimulationState io;
    io.InputSimulation = ByteAt(frame, 5) == 1;
    io.CaseSimulation = ByteAt(frame, 5) == 2;
    io.InputMask = ByteAt(frame, 6);
    io.SteerDegree = static_cast<int16_t>(ReadU16(frame, 7));
    io.VehicleSpeed = static_cast<int16_t>(ReadU16(frame, 9));
    io.OptionMode = static_cast<int16_t>(ReadU16(frame, 11));
    io.OutputSimulation = ByteAt(frame, 13) != 0;
    io.OutputMask = ByteAt(frame, 14);
    io.FaultValue = ByteAt(frame, 15);
    io.FaultSimulation = io.FaultValue != 0;
    return io;
}

QByteArray EncodeSimuReply(const SimuReply& r) {
    QByteArray frame = BlankFrame(TagWSimu, SimuReplyLength);
    frame[5] = static_cast<char>(r.inputBits);
    frame[7] = static_cast<char>(r.outputBits);
    PutU16(frame, 11, r.temperature);
    PutU16(frame, 13, r.motorSpeed);
    PutU16(frame, 15, r.driveVoltage);
    PutU16(frame, 17, r.sendVoltage);
    PutU16(frame, 19, r.receiveVoltage);
    StoreFrameCrc(frame);
    return frame;
}

SimuReply DecodeSimuReply(const QByteArray& frame) {
    SimuReply r;
    r.inputBits = ByteAt(frame, 5);
    r.outputBits = ByteAt(frame, 7);
    r.temperature = static_cast<int16_t>(ReadU16(frame, 11));
    r.motorSpeed = ReadU16(frame, 13);
    r.driveVoltage = ReadU16(frame, 15);
    r.sendVoltage = ReadU16(frame, 17);
    r.receiveVoltage = ReadU16(frame, 19);
    return r;
}

QByteArray EncodeNavSimuReply(const NavSimuReply& r) {
    QByteArray frame = BlankFrame(TagWSimu, SimuReplyLength);
    frame[5] = static_cast<char>(r.inputBits);
    frame[7] = static_cast<char>(r.outputBits);
    PutU16(frame, 11, r.ethernetErrors);
    PutU16(frame, 13, r.motorSpeed);
    PutU16(frame, 15, r.temperature);
    PutU16(frame, 17, r.sendVoltage);
    PutU16(frame, 19, r.receiveVoltage);
    StoreFrameCrc(frame);
    return frame;
}

NavSimuReply DecodeNavSimuReply(const QByteArray& frame) {
    NavSimuReply r;
    r.inputBits = ByteAt(frame, 5);
    r.outputBits = ByteAt(frame, 7);
    r.ethernetErrors = ReadU16(frame, 11);
    r.motorSpeed = ReadU16(frame, 13);
    r.temperature = static_cast<int16_t>(ReadU16(frame, 15));
    r.sendVoltage = ReadU16(frame, 17);
    r.receiveVoltage = ReadU16(frame, 19);
    return r;
}

StreamFrameHeader DecodeStreamHeader(const char* data) {
    StreamFrameHeader h;
    h.StartAngle = BigWordAt(data + 4);
    h.EndAngle = BigWordAt(data + 6);
    h.PacketPoints = BigWordAt(data + 8);
    h.PointIndex = BigWordAt(data + 10);
    h.FramePoints = BigWordAt(data + 12);
    return h;
}

QByteArray EncodeStreamFrame(const StreamFrameHeader& h, const uint16_t* distances,
                             const uint16_t* intensities) {
    QByteArray frame(h.length(), '\0');
    frame.replace(0, 4, StreamMagic, 4);
    PutU16(frame, 4, h.StartAngle);
    PutU16(frame, 6, h.EndAngle);
    PutU16(frame, 8, h.PacketPoints);
    PutU16(frame, 10, h.PointIndex);
    PutU16(frame, 12, h.FramePoints);
    for (int j = 0; j < h.pointCount(); ++j) {
        const int at = StreamHeaderLength + StreamPointLength * j;
        frame[at] = static_cast<char>(distances[j] & 0xFF);
        frame[at + 1] = static_cast<char>(distances[j] >> 8);
        frame[at + 2] = static_cast<char>(intensities[j] & 0xFF);
        frame[at + 3] = static_cast<char>(intensities[j] >> 8);
    }
    return frame;
}
