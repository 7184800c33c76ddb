#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <array>
#include <cstdint>

#include "product_record.h"
#include "wire_profile.h"

// The frames in which the YF scanner line differs from the base line, as pure functions over
// bytes. They carry names of their own so that the scanner emulator speaks them beside the
// base line's frames; the YF link reaches them through its device_frames.h. Words are high
// byte first unless noted; every frame but the scan replies and the Cloud frames ends in a
// CRC-16/MODBUS, low byte first.
namespace YfFrame {

constexpr int TagLength = 5;
constexpr int ParaFieldCount = 22;
constexpr int ParaFrameLength = 67;       // WPara request and RPara reply
constexpr int ProductReplyLength = WireProfiles::Yf.productReplyLength;  // RPrda
constexpr int SimuReplyLength = 13;       // WSimu, without self-check values
constexpr int ReadAreaRequestLength = WireProfiles::Yf.readAreaRequestLength;  // tag, case, CRC
constexpr int ScanPoints = WireProfiles::Yf.scanPoints;
constexpr int ScanReplyLength = TagLength + 2 * ScanPoints;  // RScan and RStre, no CRC

constexpr char TagCloud[] = "Cloud";
constexpr int CloudHeaderLength = 12;
constexpr int CloudPointLength = 4;
constexpr int CloudSweepStart = 45;  // degrees; a frame starting here writes from position 0
constexpr int CloudSweepEnd = 315;   // a frame ending here closes the sweep

using ParaFields = std::array<int32_t, ParaFieldCount>;

// WPara / RPara: fields 0-16 at bytes 5-38, a zero byte, the last address octet (the low
// byte of field 21) at 40, fields 17-20 at 41-48, field 21 at 49-50, zeros to byte 64.
QByteArray EncodeParaFrame(const char* tag, const ParaFields& fields);
// Words are zero-extended. An address whose first octet (byte 47) is no class-C octet
// (192..223) reads as 192.168.1.n, n the octet at byte 40.
ParaFields DecodeParaFrame(const QByteArray& frame);

QByteArray EncodeProductReply(const ProductRecord& product);
ProductRecord DecodeProductReply(const QByteArray& frame);
// "YF-XXXX" for code 10, empty for every other code.
QString ProductName(uint16_t productCode);

// WSimu reply: the input bits at byte 5, the output bits at byte 7.
struct SimuReply {
    uint8_t inputBits = 0;
    uint8_t outputBits = 0;
};
QByteArray EncodeSimuReply(const SimuReply& reply);
SimuReply DecodeSimuReply(const QByteArray& frame);

QByteArray BuildReadAreaRequest(int caseIndex);

// RScan / RStre reply of `values` in buffer order: the reply lists them from the last.
QByteArray EncodeScanReply(const char* tag, const QVector<uint16_t>& values);

// Header of a Cloud frame; its points follow as two words LOW byte first: distance, then
// intensity.
struct CloudHeader {
    uint16_t startAngle = 0;  // degrees
    uint16_t endAngle = 0;
    uint16_t pointCount = 0;

    int length() const { return CloudHeaderLength + CloudPointLength * pointCount; }
    // Degrees the frame covers: the way round from start to end; equal angles give 360.
    int64_t span() const {
        return startAngle < endAngle ? endAngle - startAngle : endAngle + 360 - startAngle;
    }
    // The sweep position of the frame's first point: ((24 N) div span) (start - 45) div 24,
    // each div truncating toward zero. Needs a positive span.
    int64_t firstPosition() const {
        return (24 * int64_t{pointCount}) / span() * (startAngle - CloudSweepStart) / 24;
    }
};
// `frame` points at the tag and holds CloudHeaderLength bytes.
CloudHeader ReadCloudHeader(const char* frame);
uint16_t CloudPointDistance(const char* frame, int point);
uint16_t CloudPointIntensity(const char* frame, int point);
// A frame carrying the given points (as many as `distances` holds; `intensities` as many).
QByteArray EncodeCloudFrame(uint16_t startAngle, uint16_t endAngle,
                            const QVector<uint16_t>& distances,
                            const QVector<uint16_t>& intensities);

}  // namespace YfFrame
