// The navigation scanner's own answers: its 18 parameter words, the five sensor-control
// bytes, the self-check values of its "WSimu" reply, the LED display and the stream of
// turns in 15 segments that say where their points belong.

#include "frame_crc.h"
#include "scanner_emulator.h"

using namespace ScannerFrame;

namespace {
constexpr int ParaFirstWord = 5;
constexpr int ControlFirstByte = 5;
constexpr int SegmentsPerTurn = 15;
constexpr int SegmentDegrees = 24;

QByteArray ParaReply(const QVector<uint16_t>& words) {
    QByteArray frame(ParaFrameLength, '\0');
    frame.replace(0, TagLength, TagRPara, TagLength);
    for (int k = 0; k < words.size(); ++k) PutU16(frame, ParaFirstWord + 2 * k, words[k]);
    StoreFrameCrc(frame);
    return frame;
}
}  // namespace

QByteArray ScannerEmulator::AnswerNav(const QByteArray& frame, const Delivery& delivery) {
    const QByteArray tag = frame.left(TagLength);
    if (tag == TagWPara) {
        if (delivery.refuseStatus >= 0) return BuildStatusReply(TagWPara, delivery.refuseStatus);
        for (int k = 0; k < NavScannerState::ParameterWords; ++k)
            nav.parameters[k] = ReadU16(frame, ParaFirstWord + 2 * k);
        return BuildStatusReply(TagWPara, STATUS_WRITTEN);
    }
    if (tag == TagRPara) return ParaReply(nav.parameters);
    if (tag == TagSCtrl) {
        nav.controlBytes = frame.mid(ControlFirstByte, SensorControlData::WireCount);
        return frame;  // the reply repeats the request
    }
    if (tag == TagWSimu) {
        io = DecodeSimuRequest(frame);
        NavSimuReply reply = nav.selfCheck;
        reply.inputBits = io.InputSimulation ? static_cast<uint8_t>(io.InputMask) : physicalInputs;
        reply.outputBits = io.OutputSimulation ? static_cast<uint8_t>(io.OutputMask) : 0;
        return EncodeNavSimuReply(reply);
    }
    if (tag == TagWLedp) {
        nav.led = DecodeLedRequest(frame);
        ++nav.ledWrites;
        return BuildShortRequest(TagWLedp);  // the reply is the tag and its CRC
    }
    return QByteArray();
}

// Segment by segment from 0 degrees; the closing segment (end angle 0) comes last.
QList<QByteArray> ScannerEmulator::NavTurnFrames() const {
    QList<QByteArray> frames;
    const int points = nav.segmentPoints;
    QVector<uint16_t> d(points);
    QVector<uint16_t> s(points);
    for (int segment = 0; segment < SegmentsPerTurn; ++segment) {
        StreamFrameHeader h;
        h.StartAngle = segment * SegmentDegrees;
        h.EndAngle = segment + 1 == SegmentsPerTurn ? 0 : h.StartAngle + SegmentDegrees;
        h.FramePoints = points;
        int delivered = 0;
        for (int f = 1; f <= nav.segmentFrames; ++f) {
            const int count = points * f / nav.segmentFrames - delivered;
            for (int j = 0; j < count; ++j) {
                const double degree =
                    h.StartAngle + (delivered + j) * double(SegmentDegrees) / points;
                d[j] = SceneDistance(degree);
                s[j] = SceneIntensity(degree);
            }
            delivered += count;
            h.PacketPoints = count;
            h.PointIndex = delivered;
            frames.append(EncodeStreamFrame(h, d.constData(), s.constData()));
        }
    }
    return frames;
}
