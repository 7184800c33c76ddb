/*
 * Answers the scanner protocol's request frames for the YF line. Each request is known by its tag,
 * RequestLength gives the full frame length for a tag (0 when unknown), and Answer builds the
 * reply. Parameters, cases and areas are kept as ready-encoded read replies: StoreWrite stores a
 * written frame under the matching read tag with a new CRC, so a later read returns exactly what
 * was written unless the delivery carries a refusal. Scan and sweep data come from two formulas of
 * position, shared by the RScan and RStre replies and SweepFrames.
 */
#include "yf_scanner_emulator.h"

#include "frame_crc.h"

using namespace YfFrame;

namespace {
constexpr int ShortRequestLength = 7;
constexpr int AutoRequestLength = 8;
constexpr int SimuRequestLength = 18;
constexpr uint8_t StatusWritten = 0;
constexpr uint8_t StatusSettingError = 1;

// The same frame under another tag, with its CRC renewed.
QByteArray Retagged(QByteArray frame, const char* tag) {
    frame.replace(0, TagLength, tag, TagLength);
    frame.chop(2);
    AppendFrameCrc(frame);
    return frame;
}

QByteArray StatusReply(const QByteArray& tag, uint8_t status) {
    QByteArray frame = tag;
    frame.append(static_cast<char>(status));
    AppendFrameCrc(frame);
    return frame;
}

// Byte 5 holds the case index. Reads of an index at or beyond CaseCount also get such a blank
// chunk.
QByteArray BlankAreaChunk(int caseIndex) {
    QByteArray chunk(YfScannerEmulator::AreaChunkLength, '\0');
    chunk.replace(0, TagLength, "RArea", TagLength);
    chunk[5] = static_cast<char>(caseIndex);
    return Retagged(chunk, "RArea");
}

// A sweep of a room whose walls stand 2 to 5 m away; both values change from point to point,
// so a point stored at the wrong position shows.
uint16_t SweepDistance(int position) { return static_cast<uint16_t>(2000 + (position * 7) % 3000); }
uint16_t SweepIntensity(int position) { return static_cast<uint16_t>(300 + position % 500); }
}  // namespace

YfScannerEmulator::YfScannerEmulator(QObject* parent) : ScannerPeer(parent) {
    ParaFields defaults{};
    defaults[4] = 127;
    defaults[8] = 127;
    defaults[11] = 1200;
    defaults[15] = 1780;
    defaults[20] = 0xC0A8;
    defaults[21] = 0x0158;
    SetParameters(defaults);
    // One chunk per case, so an RArea read for index c returns areaChunks[c].
    for (int c = 0; c < CaseCount; ++c) areaChunks.append(BlankAreaChunk(c));
    caseReply = QByteArray(CaseRecordLength, '\0');
    caseReply = Retagged(caseReply, "RCase");
    product = {10, 130, 77, 2021, 6, 5};
    for (int i = 0; i < ScanPoints; ++i) {
        distance.append(SweepDistance(i));
        intensity.append(SweepIntensity(i));
    }
}

ParaFields YfScannerEmulator::Parameters() const { return DecodeParaFrame(paraReply); }

void YfScannerEmulator::SetParameters(const ParaFields& fields) {
    paraReply = EncodeParaFrame("RPara", fields);
}

void YfScannerEmulator::HoldNonDefaultParameters() {
    ParaFields fields = Parameters();
    fields[0] = 3;      // CAN control
    fields[4] = 42;     // RS485 address
    fields[8] = 9;      // CAN address
    fields[11] = 2000;  // motor speed
    fields[15] = 2500;  // zero value
    fields[17] = 1;     // 144KHz
    fields[18] = 1;     // 0.2 degrees
    fields[19] = 2;     // filter level
    fields[20] = 0xE001;
    fields[21] = 0x024D;
    SetParameters(fields);
}

// Degrees are clamped to at least 1, so SweepFrames' loop always advances and never divides by
// zero; negative points become 0.
void YfScannerEmulator::SetStreamShape(int sweepsPerSecond, int points, int degrees, int perWrite) {
    SetStreamTiming(sweepsPerSecond, perWrite);
    pointsPerFrame = qMax(0, points);
    degreesPerFrame = qBound(1, degrees, CloudSweepEnd - CloudSweepStart);
}

int YfScannerEmulator::RequestLength(const QByteArray& tag) const {
    static const QList<QPair<QByteArray, int>> lengths = {
        {"RBoot", ShortRequestLength},    {"RPrda", ShortRequestLength},
        {"RPara", ShortRequestLength},    {"WPara", ParaFrameLength},
        {"RArea", ReadAreaRequestLength}, {"WArea", AreaChunkLength},
        {"RCase", ShortRequestLength},    {"WCase", CaseRecordLength},
        {"RScan", ShortRequestLength},    {"RStre", ShortRequestLength},
        {"RAuto", AutoRequestLength},     {"WSimu", SimuRequestLength},
    };
    for (const auto& entry : lengths) {
        if (entry.first == tag) return entry.second;
    }
    return 0;
}

QByteArray YfScannerEmulator::Answer(int channel, const QByteArray& frame,
                                     const Delivery& delivery) {
    // Writes are handled first. RAuto only switches the stream and returns an empty array, as does
    // any unknown tag.
    const QByteArray tag = frame.left(TagLength);
    if (IsWrite(tag)) return StatusReply(tag, StoreWrite(frame, delivery));
    if (tag == "RBoot") return StatusReply(tag, 0);
    if (tag == "RPrda") return EncodeProductReply(product);
    if (tag == "RPara") return paraReply;
    if (tag == "RCase") return caseReply;
    if (tag == "RScan") return EncodeScanReply("RScan", distance);
    if (tag == "RStre") return EncodeScanReply("RStre", intensity);
    if (tag == "RArea") {
        // The index is read unsigned, so it lies in 0 to 255.
        const int caseIndex = static_cast<uint8_t>(frame.at(5));
        return caseIndex < CaseCount ? areaChunks[caseIndex] : BlankAreaChunk(caseIndex);
    }
    if (tag == "WSimu") {
        // The last WSimu request is kept as it came.
        simulation = frame;
        return SimulationReply(frame);
    }
    if (tag == "RAuto") SwitchStream(channel, frame, delivery);
    return QByteArray();
}

uint8_t YfScannerEmulator::StoreWrite(const QByteArray& frame, const Delivery& delivery) {
    // A refusal status goes back as is and nothing is stored, so the read replies keep their old
    // contents.
    if (delivery.refuseStatus >= 0) return static_cast<uint8_t>(delivery.refuseStatus);
    const QByteArray tag = frame.left(TagLength);
    if (tag == "WPara") {
        paraReply = Retagged(frame, "RPara");
    } else if (tag == "WCase") {
        caseReply = Retagged(frame, "RCase");
    } else {
        const int caseIndex = static_cast<uint8_t>(frame.at(5));
        // An out-of-range case gets StatusSettingError and nothing is stored.
        if (caseIndex >= CaseCount) return StatusSettingError;
        areaChunks[caseIndex] = Retagged(frame, "RArea");
    }
    return StatusWritten;
}

// Inputs: the simulated mask while input simulation (mode 1) is on; outputs: the simulated
// mask while output simulation is on.
QByteArray YfScannerEmulator::SimulationReply(const QByteArray& request) const {
    SimuReply reply;
    // For example, request byte 5 = 1 and byte 6 = 5 give input bits 5. Any other byte 5 reports
    // physicalInputs.
    reply.inputBits = request.at(5) == 1 ? static_cast<uint8_t>(request.at(6)) : physicalInputs;
    reply.outputBits = request.at(13) != 0 ? static_cast<uint8_t>(request.at(14)) : 0;
    return EncodeSimuReply(reply);
}

// Frames run from CloudSweepStart in steps of degreesPerFrame, and the last one is cut at
// CloudSweepEnd. The point count scales with the span: with 2 points per 10 degrees, a final
// 5-degree frame gets 2 × 5 / 10 = 1 point. first keeps positions continuous from frame to frame.
QList<QByteArray> YfScannerEmulator::SweepFrames() const {
    QList<QByteArray> frames;
    for (int start = CloudSweepStart; start < CloudSweepEnd; start += degreesPerFrame) {
        const int end = qMin(start + degreesPerFrame, CloudSweepEnd);
        const int count = pointsPerFrame * (end - start) / degreesPerFrame;
        const int first = pointsPerFrame * (start - CloudSweepStart) / degreesPerFrame;
        QVector<uint16_t> d(count);
        QVector<uint16_t> s(count);
        for (int i = 0; i < count; ++i) {
            d[i] = SweepDistance(first + i);
            s[i] = SweepIntensity(first + i);
        }
        frames.append(
            EncodeCloudFrame(static_cast<uint16_t>(start), static_cast<uint16_t>(end), d, s));
    }
    return frames;
}
