#include "scanner_emulator.h"

#include <QtMath>

#include "area_frames.h"
#include "frame_crc.h"

using namespace ScannerFrame;

namespace {
constexpr int SweepDegrees = 320;
constexpr int FirstStreamDegree = 20;  // sweeps run from 20 to 340 degrees
constexpr int PieceGapMs = 3;

// Lengths of the requests every line knows by tag; 0 for bytes that start none of them.
int FixedRequestLength(const QByteArray& tag) {
    static const QList<QPair<QByteArray, int>> lengths = {
        {TagRBoot, ShortRequestLength}, {TagRPrda, ShortRequestLength},
        {TagRPara, ShortRequestLength}, {TagWPara, ParaFrameLength},
        {TagSCtrl, SensorCtrlLength},   {TagRCase, ShortRequestLength},
        {TagWCase, CaseRecordLength},   {TagRScan, ShortRequestLength},
        {TagRStre, ShortRequestLength}, {TagRAuto, AutoRequestLength},
        {TagWSimu, SimuRequestLength},
    };
    for (const auto& entry : lengths) {
        if (entry.first == tag) return entry.second;
    }
    return 0;
}

bool IsWrite(const QByteArray& tag) {
    return tag == TagWPara || tag == TagWArea || tag == TagWCase;
}

AreaCaseRecord DefaultArea(int caseIndex) {
    AreaCaseRecord r;
    r.DetectionSize = 1;
    const int depth = 1000 + 20 * caseIndex;
    r.Out1Shape = SHAPE_RECTANGLE;
    r.Out1Points = {QPoint(-500, 0), QPoint(-500, depth), QPoint(500, depth), QPoint(500, 0)};
    r.Out2Shape = SHAPE_STRAIGHT;
    r.Out2Points = {QPoint(0, 500)};
    r.Out3Shape = SHAPE_ARC;
    r.Out3Points = {QPoint(3000, 0), QPoint(-3000, 0)};
    return r;
}
}  // namespace

qint64 MonotonicMs() {
    QElapsedTimer now;
    now.start();
    return now.msecsSinceReference();
}

ScannerEmulator::ScannerEmulator(QObject* parent) : QObject(parent) {
    selfCheck = {0, 0, 3512, 1200, 2400, 500, 480};
    nav.selfCheck = {0, 0, 3, 1200, 3512, 500, 480};
    ResetLineData();
    caseRecord = EncodeCaseRecord(TagRCase, QList<AreaCaseRecord>());
    streamTimer.setInterval(40);
    connect(&streamTimer, &QTimer::timeout, this, &ScannerEmulator::SendSweep);
}

void ScannerEmulator::SetLine(ScannerLine newLine) {
    line = newLine;
    ResetLineData();
}

const WireProfile& ScannerEmulator::Wire() const {
    return line == ScannerLine::Nav ? WireProfiles::Nav : WireProfiles::Base;
}

void ScannerEmulator::ResetLineData() {
    product = line == ScannerLine::Nav ? ProductMessage{10, 121, 1234, 2021, 6, 5}
                                       : ProductMessage{9, 123, 4321, 2021, 6, 5};
    const int points = Wire().scanPoints;
    distance.resize(points);
    intensity.resize(points);
    // The serial reply runs through the sweep in the stream's order, and its value k lands
    // at buffer index points-1-k: the buffer holds the sweep from its last degree on.
    for (int i = 0; i < points; ++i) {
        const int k = points - 1 - i;
        const double degree = FirstStreamDegree + k * double(SweepDegrees) / points;
        distance[i] = SceneDistance(degree);
        intensity[i] = SceneIntensity(degree);
    }
    areaChunks.clear();
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
        areaChunks.append(EncodeAreaChunk(TagRArea, c, DefaultArea(c), Wire()));
    }
}

void ScannerEmulator::Receive(int channel, const QByteArray& bytes) {
    while (buffers.size() <= channel) buffers.append(QByteArray());
    buffers[channel].append(bytes);
    TakeRequests(channel);
}

void ScannerEmulator::AddFault(const EmulatorFault& fault) { faults.append(fault); }
void ScannerEmulator::ClearFaults() { faults.clear(); }

AreaCaseRecord ScannerEmulator::Area(int caseIndex) const {
    AreaCaseRecord record;
    DecodeAreaChunk(areaChunks[caseIndex], &record);
    return record;
}

void ScannerEmulator::SetArea(int caseIndex, const AreaCaseRecord& record) {
    areaChunks[caseIndex] = EncodeAreaChunk(TagRArea, caseIndex, record, Wire());
}

QByteArray ScannerEmulator::AreaChunk(int caseIndex) const { return areaChunks[caseIndex]; }

QList<AreaCaseRecord> ScannerEmulator::Cases() const {
    QList<AreaCaseRecord> cases;
    for (int k = 0; k < AreaCaseData::CaseCount; ++k) cases.append(AreaCaseRecord());
    DecodeCaseRecord(caseRecord, &cases);
    return cases;
}

void ScannerEmulator::SetCases(const QList<AreaCaseRecord>& cases) {
    caseRecord = EncodeCaseRecord(TagRCase, cases);
}

void ScannerEmulator::SetStreamShape(int sweepsPerSecond, int perDegree, int perFrame) {
    streamTimer.setInterval(1000 / qMax(1, sweepsPerSecond));
    if (line == ScannerLine::Nav) {
        nav.segmentPoints = qBound(1, perDegree, NavScannerState::MaxSegmentPoints);
        nav.segmentFrames = qBound(1, perFrame, nav.segmentPoints);
        return;
    }
    pointsPerDegree = qMax(1, perDegree);
    degreesPerFrame = qBound(1, perFrame, SweepDegrees);
}

QList<QByteArray> ScannerEmulator::RequestTags() const {
    QList<QByteArray> tags;
    for (const ReceivedRequest& r : requests) tags.append(r.tag);
    return tags;
}

// Requests follow each other without gaps; bytes that start no request are skipped one by
// one, and a request with a bad CRC is dropped, as a device would.
void ScannerEmulator::TakeRequests(int channel) {
    QByteArray& buffer = buffers[channel];
    while (buffer.size() >= TagLength) {
        const int length = RequestLength(buffer.left(TagLength));
        if (length == 0) {
            buffer.remove(0, 1);
            continue;
        }
        if (buffer.size() < length) return;
        const QByteArray frame = buffer.left(length);
        buffer.remove(0, length);
        if (!CheckFrameCrc(reinterpret_cast<const uint8_t*>(frame.constData()), length - 2)) {
            continue;
        }
        Handle(channel, frame);
    }
}

int ScannerEmulator::RequestLength(const QByteArray& tag) const {
    if (tag == TagRArea) return Wire().readAreaRequestLength;
    if (tag == TagWArea) return Wire().areaChunkLength;
    if (tag == TagWLedp && line == ScannerLine::Nav) return LedRequestLength;
    return FixedRequestLength(tag);
}

void ScannerEmulator::Handle(int channel, const QByteArray& frame) {
    const QByteArray tag = frame.left(TagLength);
    requests.append({tag, frame, MonotonicMs(), channel});
    emit RequestReceived(tag);
    const Delivery delivery = PlanDelivery(tag);
    const QByteArray reply = Answer(channel, frame, delivery);
    if (!reply.isEmpty()) Deliver(channel, reply, delivery);
}

QByteArray ScannerEmulator::Answer(int channel, const QByteArray& frame, const Delivery& delivery) {
    const QByteArray tag = frame.left(TagLength);
    if (tag == TagRAuto) {
        SwitchStream(channel, frame, delivery);
        return QByteArray();
    }
    if (line == ScannerLine::Nav) {
        const QByteArray reply = AnswerNav(frame, delivery);
        if (!reply.isEmpty()) return reply;
    }
    if (IsWrite(tag)) return BuildStatusReply(tag, StoreWrite(frame, delivery));
    if (tag == TagRBoot) return BuildStatusReply(TagRBoot, 0);
    if (tag == TagRPrda) return EncodeProductReply(product, Wire());
    if (tag == TagRPara) return EncodeParaFrame(TagRPara, parameters);
    if (tag == TagRCase) return RetagFrame(caseRecord, TagRCase);
    if (tag == TagRScan || tag == TagRStre) return AnswerScan(tag);
    if (tag == TagSCtrl) {
        control = DecodeSensorCtrl(frame);
        return EncodeSensorCtrl(control);
    }
    if (tag == TagRArea) {
        const int caseIndex = static_cast<uint8_t>(frame.at(5));
        if (caseIndex < AreaCaseData::CaseCount) return areaChunks[caseIndex];
        return EncodeAreaChunk(TagRArea, caseIndex, AreaCaseRecord(), Wire());
    }
    if (tag == TagWSimu) {
        io = DecodeSimuRequest(frame);
        SimuReply reply = selfCheck;
        reply.inputBits = io.InputSimulation ? static_cast<uint8_t>(io.InputMask) : physicalInputs;
        reply.outputBits = io.OutputSimulation ? static_cast<uint8_t>(io.OutputMask) : 0;
        return EncodeSimuReply(reply);
    }
    return QByteArray();
}

QByteArray ScannerEmulator::AnswerScan(const QByteArray& tag) {
    return EncodeScanReply(tag, tag == TagRScan ? distance : intensity, Wire());
}

void ScannerEmulator::SwitchStream(int channel, const QByteArray& frame, const Delivery& delivery) {
    if (frame.at(5) == 1 && !delivery.silent) {
        streamChannel = channel;
        if (!streamTimer.isActive()) streamTimer.start();
    } else if (frame.at(5) == 0) {
        streamTimer.stop();
    }
}

uint8_t ScannerEmulator::StoreWrite(const QByteArray& frame, const Delivery& delivery) {
    if (delivery.refuseStatus >= 0) return static_cast<uint8_t>(delivery.refuseStatus);
    const QByteArray tag = frame.left(TagLength);
    if (tag == TagWPara) {
        DecodeParaFrame(frame, &parameters);
    } else if (tag == TagWCase) {
        caseRecord = RetagFrame(frame, TagRCase);
    } else {
        const int caseIndex = AreaChunkCase(frame);
        if (caseIndex >= AreaCaseData::CaseCount) return STATUS_SETTING_ERROR;
        areaChunks[caseIndex] = RetagFrame(frame, TagRArea);
    }
    return STATUS_WRITTEN;
}

ScannerEmulator::Delivery ScannerEmulator::PlanDelivery(const QByteArray& tag) {
    Delivery delivery;
    for (EmulatorFault& fault : faults) {
        if (!fault.tag.isEmpty() && fault.tag != tag) continue;
        if (fault.skip > 0) {
            --fault.skip;
            continue;
        }
        if (fault.count == 0) continue;
        if (fault.count > 0) --fault.count;
        switch (fault.kind) {
            case EmulatorFault::Silent:
                delivery.silent = true;
                break;
            case EmulatorFault::BadCrc:
                delivery.badCrc = true;
                break;
            case EmulatorFault::Split:
                delivery.pieces = fault.value > 1 ? fault.value : random.bounded(2, 9);
                break;
            case EmulatorFault::Late:
                delivery.delayMs = fault.value;
                break;
            case EmulatorFault::Refuse:
                if (IsWrite(tag)) delivery.refuseStatus = fault.value;
                break;
        }
    }
    return delivery;
}

void ScannerEmulator::Deliver(int channel, QByteArray reply, const Delivery& delivery) {
    if (delivery.silent) return;
    if (delivery.badCrc)
        reply[reply.size() - 1] = static_cast<char>(reply.at(reply.size() - 1) ^ 0x5A);
    const int pieces = qBound(1, delivery.pieces, reply.size());
    QList<int> cuts;
    while (cuts.size() < pieces - 1) {
        const int cut = random.bounded(1, reply.size());
        if (!cuts.contains(cut)) cuts.append(cut);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.append(reply.size());
    int from = 0;
    for (int i = 0; i < cuts.size(); ++i) {
        const QByteArray piece = reply.mid(from, cuts[i] - from);
        from = cuts[i];
        const int at = delivery.delayMs + i * PieceGapMs;
        if (at == 0) {
            emit Transmit(channel, piece);
        } else {
            QTimer::singleShot(at, this, [this, channel, piece] { emit Transmit(channel, piece); });
        }
    }
}

QList<QByteArray> ScannerEmulator::SweepFrames() const {
    if (line == ScannerLine::Nav) return NavTurnFrames();
    QList<QByteArray> frames;
    const int perFrame = degreesPerFrame * pointsPerDegree;
    QVector<uint16_t> d(perFrame);
    QVector<uint16_t> s(perFrame);
    for (int start = FirstStreamDegree; start < FirstStreamDegree + SweepDegrees;
         start += degreesPerFrame) {
        const int end = qMin(start + degreesPerFrame, FirstStreamDegree + SweepDegrees);
        StreamFrameHeader h;
        h.StartAngle = start;
        h.EndAngle = end;
        h.FramePoints = (end - start) * pointsPerDegree;
        h.PacketPoints = h.FramePoints;
        h.PointIndex = h.FramePoints;
        for (int j = 0; j < h.FramePoints; ++j) {
            const double degree = start + double(j) / pointsPerDegree;
            d[j] = SceneDistance(degree);
            s[j] = SceneIntensity(degree);
        }
        frames.append(EncodeStreamFrame(h, d.constData(), s.constData()));
    }
    return frames;
}

void ScannerEmulator::SendSweep() {
    for (const QByteArray& frame : SweepFrames()) emit Transmit(streamChannel, frame);
}

// A room of 8 m by 6 m with the scanner off its centre, and a post that reflects strongly.
uint16_t ScannerEmulator::SceneDistance(double degree) {
    const double a = qDegreesToRadians(degree);
    const double c = qCos(a);
    const double s = qSin(a);
    double d = 1e9;
    if (c > 1e-9) d = qMin(d, 5000 / c);
    if (c < -1e-9) d = qMin(d, -3000 / c);
    if (s > 1e-9) d = qMin(d, 4000 / s);
    if (s < -1e-9) d = qMin(d, -2000 / s);
    if (degree > 100 && degree < 104) d = 1500;
    return static_cast<uint16_t>(qMin(d, 60000.0));
}

uint16_t ScannerEmulator::SceneIntensity(double degree) {
    if (degree > 100 && degree < 104) return 4000;
    return static_cast<uint16_t>(600 + 300 * qSin(qDegreesToRadians(degree * 4)));
}
