#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <cstdint>

#include "area_case_data.h"
#include "editor_build.h"
#include "frame_bytes.h"
#include "frame_crc.h"
#include "wire_fields.h"
// Each build's own (its folder or a part it names).
#include <device_frames.h>
#include <sensor_records.h>

// The scanner's command frames as pure functions over bytes: the link builds requests
// and reads replies with them, the scanner emulator does the reverse. Every frame is a
// five-letter tag, a fixed payload (16-bit values high byte first unless noted) and a
// CRC-16/MODBUS low byte first; the scan replies and the stream frames carry no CRC.
namespace ScannerFrame {

constexpr char TagRBoot[] = "RBoot";
constexpr char TagRPrda[] = "RPrda";
constexpr char TagRPara[] = "RPara";
constexpr char TagWPara[] = "WPara";
constexpr char TagSCtrl[] = "SCtrl";
constexpr char TagRArea[] = "RArea";
constexpr char TagWArea[] = "WArea";
constexpr char TagRCase[] = "RCase";
constexpr char TagWCase[] = "WCase";
constexpr char TagRScan[] = "RScan";
constexpr char TagRStre[] = "RStre";
constexpr char TagRAuto[] = "RAuto";
constexpr char TagWSimu[] = "WSimu";
constexpr char TagWLedp[] = "WLedp";
constexpr char StreamMagic[] = "KRVX";

constexpr int TagLength = 5;
constexpr int CrcLength = 2;
constexpr int ShortRequestLength = TagLength + CrcLength;  // RBoot, RPrda, RPara, RCase, ...
constexpr int StatusReplyLength = 8;                       // tag, one status byte, CRC
constexpr int ParaFrameLength = 67;  // WPara request and RPara reply
constexpr int AreaChunkLength = EditorBuild::Wire.areaChunkLength;  // RArea reply, WArea request
constexpr int CaseRecordLength = 647;                               // RCase reply and WCase request
constexpr int ScanReplyLength = TagLength + 2 * EditorBuild::ScanPoints;
constexpr int LedRequestLength = 109;
constexpr int LedReplyLength = 7;
constexpr int AutoRequestLength = 8;
constexpr int SimuRequestLength = 18;
constexpr int StreamHeaderLength = 16;
constexpr int StreamPointLength = 4;
constexpr int MaxFrameLength = 1266;  // the longest area chunk of any line

// Status byte of the write replies.
enum WriteStatus : uint8_t { STATUS_WRITTEN = 0, STATUS_SETTING_ERROR = 1, STATUS_FLASH_ERROR = 2 };

}  // namespace ScannerFrame

using WireFields::PutU16;
using WireFields::ReadU16;
// The same frame under another tag, with its CRC renewed.
QByteArray RetagFrame(QByteArray frame, const char* tag);

// Tag and CRC: the seven-byte requests.
QByteArray BuildShortRequest(const char* tag);
QByteArray BuildAutoUploadRequest(bool on);
// Tag, one byte (a write status, or the reboot reply's byte), CRC.
QByteArray BuildStatusReply(const char* tag, uint8_t status);
uint8_t StatusOf(const QByteArray& frame);

// RScan / RStre replies list the scan from its last point to its first.
QByteArray EncodeScanReply(const char* tag, const QVector<uint16_t>& values,
                           const WireProfile& profile = EditorBuild::Wire);
int ScanReplyLengthOf(const WireProfile& profile);
// Stores reply value k at index scanPoints-1-k, limited to maxRange.
void DecodeScanReply(const QByteArray& frame, int32_t maxRange, QVector<uint16_t>* values,
                     const WireProfile& profile = EditorBuild::Wire);

// WSimu request: mode, input mask, steering, speed, option mode, output switch and mask,
// fault value.
QByteArray EncodeSimuRequest(const IoSimulationState& io);
IoSimulationState DecodeSimuRequest(const QByteArray& frame);

// Header of a frame of the Ethernet scan stream (words high byte first); its points are
// two words low byte first: distance, then intensity.
struct StreamFrameHeader {
    uint16_t StartAngle = 0;
    uint16_t EndAngle = 0;
    uint16_t PacketPoints = 0;
    uint16_t PointIndex = 0;
    uint16_t FramePoints = 0;

    int pointCount() const { return PacketPoints < FramePoints ? PacketPoints : FramePoints; }
    int length() const {
        return ScannerFrame::StreamHeaderLength + ScannerFrame::StreamPointLength * pointCount();
    }
};
// `data` points at the magic; it must hold StreamHeaderLength bytes.
StreamFrameHeader DecodeStreamHeader(const char* data);
// Inline: the stream reader calls them for every point.
inline uint16_t StreamPointDistance(const char* frame, int point) {
    const auto* p = reinterpret_cast<const uint8_t*>(frame) + ScannerFrame::StreamHeaderLength +
                    ScannerFrame::StreamPointLength * point;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint16_t StreamPointIntensity(const char* frame, int point) {
    return StreamPointDistance(frame + 2, point);
}
// A frame carrying the given points (as many as the header's pointCount()).
QByteArray EncodeStreamFrame(const StreamFrameHeader& header, const uint16_t* distances,
                             const uint16_t* intensities);
