/*
 * Builds and parses the scanner frames whose layout this line defines: the read-area request, the
 * parameter record, the sensor-control command, the product reply and two kinds of self-check
 * reply. Each encoder starts from a blank tagged frame of the right length, writes its fields from
 * byte 5 on and stores the CRC last. The CRC therefore covers the final field bytes. Decoders read
 * the same offsets, and nothing here checks a received frame's CRC.
 */
#include <device_frames.h>

#include "scanner_frames.h"

using namespace ScannerFrame;

namespace {
constexpr int ParaFirstWord = 5;
constexpr int SensorCtrlFirstByte = 5;
constexpr int ProductFirstWord = 5;
}  // namespace

QByteArray BuildReadAreaRequest(int caseIndex, const WireProfile& profile) {
    QByteArray frame = BlankFrame(TagRArea, profile.readAreaRequestLength);
    // Byte 5 holds the case index, cut to one byte. Only the 9-byte request also carries a fixed
    // byte at 6.
    frame[5] = static_cast<char>(caseIndex);
    if (profile.readAreaRequestLength == 9) frame[6] = static_cast<char>(ReadAreaConstant);
    StoreFrameCrc(frame);
    return frame;
}

QByteArray EncodeParaFrame(const char* tag, const SENSOR_PARA& para) {
    QByteArray frame = BlankFrame(tag, ParaFrameLength);
    // The record goes out as twenty 16-bit words from byte 5, field k at byte 5 + 2k. The last
    // field, the low address word, therefore sits at bytes 43 and 44.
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
    // Enable is not on the wire, so every received control record comes back enabled.
    control.Enable = true;
    return control;
}

QByteArray EncodeProductReply(const ProductRecord& product, const WireProfile& profile) {
    QByteArray frame = BlankFrame(TagRPrda, profile.productReplyLength);
    product.PutInto(frame, ProductFirstWord);
    StoreFrameCrc(frame);
    return frame;
}

ProductRecord DecodeProductReply(const QByteArray& frame) {
    return ProductRecord::ReadFrom(frame, ProductFirstWord);
}

QString ProductName(uint16_t productCode, const WireProfile& profile) {
    // The name is taken from the profile's table as Latin-1 text.
    return QString::fromLatin1(profile.productName(productCode));
}

QByteArray EncodeSimuReply(const SimuReply& r) {
    QByteArray frame = BlankFrame(TagWSimu, SimuReplyLength);
    frame[5] = static_cast<char>(r.inputBits);
    frame[7] = static_cast<char>(r.outputBits);
    // In the base reply, the temperature is at byte 11, the motor speed at 13 and the drive
    // voltage at 15. The nav reply below puts Ethernet errors at 11 and the temperature at 15.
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
    // The temperature is read as signed, so a raw 0xFFF6 becomes -10.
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
