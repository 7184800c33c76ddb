/*
 * Builds and reads scanner frames as byte arrays: seven-byte requests, status replies, scan
 * replies in reversed point order, the I/O simulation request and Ethernet stream frames. Most
 * builders start from BlankFrame with a tag and a length. They call StoreFrameCrc last, after
 * every payload byte is set. Scan replies and stream frames get no CRC.
 */
#include "scanner_frames.h"

#include "frame_crc.h"

using namespace ScannerFrame;

namespace {
constexpr int ScanFirstValue = 5;
}  // namespace

// The frame is taken by value, so the caller's array keeps its old tag.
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

QByteArray BuildAutoUploadRequest(bool on) {
    QByteArray frame = BlankFrame(TagRAuto, AutoRequestLength);
    // Byte 5 is the switch: 1 turns it on, 0 turns it off.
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

// Reads back the byte that BuildStatusReply stores at offset 5.
uint8_t StatusOf(const QByteArray& frame) { return ByteAt(frame, 5); }

// Five tag bytes plus two bytes per point, with no CRC; three points give 11 bytes.
int ScanReplyLengthOf(const WireProfile& profile) { return TagLength + 2 * profile.scanPoints; }

QByteArray EncodeScanReply(const char* tag, const QVector<uint16_t>& values,
                           const WireProfile& profile) {
    QByteArray frame = BlankFrame(tag, ScanReplyLengthOf(profile));
    // Reply value k holds values[last - k]. With three points and values {a, b, c}, bytes 5, 7 and
    // 9 get c, b and a. Points missing from a short vector are sent as 0.
    const int last = profile.scanPoints - 1;
    for (int k = 0; k <= last; ++k) {
        const int i = last - k;
        PutU16(frame, ScanFirstValue + 2 * k, i < values.size() ? values[i] : 0);
    }
    return frame;
}

void DecodeScanReply(const QByteArray& frame, int32_t maxRange, QVector<uint16_t>* values,
                     const WireProfile& profile) {
    // `values` must already hold scanPoints entries, because they are written by index and the
    // vector is never grown.
    const int last = profile.scanPoints - 1;
    for (int k = 0; k <= last; ++k) {
        // The value is read into 32 bits so that it can be compared with maxRange before being cut
        // back to 16.
        const int32_t v = ReadU16(frame, ScanFirstValue + 2 * k);
        (*values)[last - k] = static_cast<uint16_t>(v > maxRange ? maxRange : v);
    }
}

QByteArray EncodeSimuRequest(const IoSimulationState& io) {
    QByteArray frame = BlankFrame(TagWSimu, SimuRequestLength);
    // Input simulation takes priority: when both flags are set, byte 5 is 1.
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
    // Any value of byte 5 other than 1 or 2 turns both simulations off.
    io.InputSimulation = ByteAt(frame, 5) == 1;
    io.CaseSimulation = ByteAt(frame, 5) == 2;
    io.InputMask = ByteAt(frame, 6);
    // These words are read back as signed values, so a word of 0xFFFF comes back as -1.
    io.SteerDegree = static_cast<int16_t>(ReadU16(frame, 7));
    io.VehicleSpeed = static_cast<int16_t>(ReadU16(frame, 9));
    io.OptionMode = static_cast<int16_t>(ReadU16(frame, 11));
    io.OutputSimulation = ByteAt(frame, 13) != 0;
    io.OutputMask = ByteAt(frame, 14);
    io.FaultValue = ByteAt(frame, 15);
    // Fault simulation has no byte of its own; it is on exactly when the fault value is nonzero.
    io.FaultSimulation = io.FaultValue != 0;
    return io;
}

// The words at offsets 4 to 12 follow the four magic bytes; the magic itself is not checked here.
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
    // The length follows pointCount, the smaller of PacketPoints and FramePoints. With 10 and 8,
    // the frame is 16 + 4 × 8 = 48 bytes.
    QByteArray frame(h.length(), '\0');
    frame.replace(0, 4, StreamMagic, 4);
    PutU16(frame, 4, h.StartAngle);
    PutU16(frame, 6, h.EndAngle);
    PutU16(frame, 8, h.PacketPoints);
    PutU16(frame, 10, h.PointIndex);
    PutU16(frame, 12, h.FramePoints);
    for (int j = 0; j < h.pointCount(); ++j) {
        const int at = StreamHeaderLength + StreamPointLength * j;
        // Point words are written low byte first, unlike the header words that PutU16 stores.
        frame[at] = static_cast<char>(distances[j] & 0xFF);
        frame[at + 1] = static_cast<char>(distances[j] >> 8);
        frame[at + 2] = static_cast<char>(intensities[j] & 0xFF);
        frame[at + 3] = static_cast<char>(intensities[j] >> 8);
    }
    return frame;
}
