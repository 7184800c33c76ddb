/*
 * Plays the scanner's device side for the base and nav lines. Answer takes one framed request and
 * picks a reply by its tag. Write requests are kept as encoded frames (parameters, the case
 * record, area chunks), so a later read returns them as written. SetLine chooses the wire profile
 * and product data, and samples a fixed scene into the serial scan buffers. Changing the line
 * rebuilds all of these and replaces the stored area chunks. Base-line stream frames come from
 * SweepFrames, cut to the shape SetStreamShape set; the nav line answers through AnswerNav and
 * NavTurnFrames first.
 */
#include "scanner_emulator.h"

#include <QHash>
#include <QtMath>

#include "area_frames.h"

using namespace ScannerFrame;

namespace {
constexpr int SweepDegrees = 320;
constexpr int FirstStreamDegree = 20;  // sweeps run from 20 to 340 degrees

// Lengths of the requests every line knows by tag; 0 for bytes that start none of them.
int FixedRequestLength(const QByteArray& tag) {
    // These are the tags whose length is the same on every line. RArea, WArea and nav's WLedp
    // depend on the wire or the line, so RequestLength handles them before reaching this table.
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

AreaCaseRecord DefaultArea(int caseIndex) {
    AreaCaseRecord r;
    r.DetectionSize = 1;
    // Each default case is 20 deeper than the one before, so the cases can be told apart: case 0
    // is 1000 deep, case 3 is 1060.
    const int depth = 1000 + 20 * caseIndex;
    r.Out1Shape = SHAPE_RECTANGLE;
    r.Out1Points = {QPoint(-500, 0), QPoint(-500, depth), QPoint(500, depth), QPoint(500, 0)};
    r.Out2Shape = SHAPE_STRAIGHT;
    r.Out2Points = {QPoint(0, 500)};
    r.Out3Shape = SHAPE_ARC;
    r.Out3Points = {QPoint(3000, 0), QPoint(-3000, 0)};
    return r;
}

// Encoded once for each wire: a test that starts many emulators pays their CRCs once.
const QVector<QByteArray>& DefaultChunks(const WireProfile& wire) {
    // The cache is keyed by the profile's address, so each WireProfile object gets its own set of
    // chunks.
    static QHash<const WireProfile*, QVector<QByteArray>> chunks;
    QVector<QByteArray>& of = chunks[&wire];
    // Only missing cases are encoded. The first call for a wire encodes all CaseCount of them, and
    // later calls encode none.
    for (int c = of.size(); c < AreaCaseData::CaseCount; ++c)
        of.append(EncodeAreaChunk(TagRArea, c, DefaultArea(c), wire));
    return of;
}
}  // namespace

ScannerEmulator::ScannerEmulator(QObject* parent) : ScannerPeer(parent) {
    selfCheck = {0, 0, 3512, 1200, 2400, 500, 480};
    nav.selfCheck = {0, 0, 3, 1200, 3512, 500, 480};
    // This fills the product data, the scan buffers and the area chunks for the current line.
    ResetLineData();
    caseRecord = EncodeCaseRecord(TagRCase, QList<AreaCaseRecord>());
}

void ScannerEmulator::SetLine(ScannerLine newLine) {
    line = newLine;
    // Area chunks set before this call are replaced by the defaults, so SetLine must come before
    // SetArea. Parameters and the case record are left untouched.
    ResetLineData();
}

const WireProfile& ScannerEmulator::Wire() const {
    return line == ScannerLine::Nav ? WireProfiles::Nav : WireProfiles::Base;
}

void ScannerEmulator::ResetLineData() {
    product = line == ScannerLine::Nav ? ProductRecord{10, 121, 1234, 2021, 6, 5}
                                       : ProductRecord{9, 123, 4321, 2021, 6, 5};
    const int points = Wire().scanPoints;
    distance.resize(points);
    intensity.resize(points);
    // The serial reply runs through the sweep in the stream's order, and its value k lands
    // at buffer index points-1-k: the buffer holds the sweep from its last degree on.
    for (int i = 0; i < points; ++i) {
        const int k = points - 1 - i;
        // For 640 points, i=0 gives k=639 and degree 20+639*0.5=339.5, while i=639 gives k=0 and
        // degree 20.
        const double degree = FirstStreamDegree + k * double(SweepDegrees) / points;
        distance[i] = SceneDistance(degree);
        intensity[i] = SceneIntensity(degree);
    }
    // Assignment copies the cached vector, so SetArea and writes never alter the cache.
    areaChunks = DefaultChunks(Wire());
}

AreaCaseRecord ScannerEmulator::Area(int caseIndex) const {
    AreaCaseRecord record;
    // caseIndex must be in 0..CaseCount-1. The record is decoded from the stored chunk on each
    // call.
    DecodeAreaChunk(areaChunks[caseIndex], &record);
    return record;
}

void ScannerEmulator::SetArea(int caseIndex, const AreaCaseRecord& record) {
    // The record is stored encoded with the RArea tag and the current wire, so an RArea read
    // returns exactly this chunk.
    areaChunks[caseIndex] = EncodeAreaChunk(TagRArea, caseIndex, record, Wire());
}

QByteArray ScannerEmulator::AreaChunk(int caseIndex) const { return areaChunks[caseIndex]; }

QList<AreaCaseRecord> ScannerEmulator::Cases() const {
    QList<AreaCaseRecord> cases;
    // DecodeCaseRecord is handed a list that is already CaseCount blank records long.
    for (int k = 0; k < AreaCaseData::CaseCount; ++k) cases.append(AreaCaseRecord());
    DecodeCaseRecord(caseRecord, &cases);
    return cases;
}

void ScannerEmulator::SetCases(const QList<AreaCaseRecord>& cases) {
    caseRecord = EncodeCaseRecord(TagRCase, cases);
}

void ScannerEmulator::SetStreamShape(int sweepsPerSecond, int perDegree, int perFrame) {
    SetStreamTiming(sweepsPerSecond, 1);
    if (line == ScannerLine::Nav) {
        // On the nav line the second argument means points per segment, clamped to
        // 1..MaxSegmentPoints. Frames per segment never exceed those points.
        nav.segmentPoints = qBound(1, perDegree, NavScannerState::MaxSegmentPoints);
        nav.segmentFrames = qBound(1, perFrame, nav.segmentPoints);
        return;
    }
    pointsPerDegree = qMax(1, perDegree);
    // For example, 25,2,10 gives 32 frames of 10 degrees, each holding 20 points.
    degreesPerFrame = qBound(1, perFrame, SweepDegrees);
}

int ScannerEmulator::RequestLength(const QByteArray& tag) const {
    if (tag == TagRArea) return Wire().readAreaRequestLength;
    if (tag == TagWArea) return Wire().areaChunkLength;
    // WLedp has a length only on the nav line. Elsewhere it falls through to the table, which
    // gives 0.
    if (tag == TagWLedp && line == ScannerLine::Nav) return LedRequestLength;
    return FixedRequestLength(tag);
}

QByteArray ScannerEmulator::Answer(int channel, const QByteArray& frame, const Delivery& delivery) {
    const QByteArray tag = frame.left(TagLength);
    if (tag == TagRAuto) {
        SwitchStream(channel, frame, delivery);
        // RAuto only switches the stream, so no direct reply is returned.
        return QByteArray();
    }
    if (line == ScannerLine::Nav) {
        const QByteArray reply = AnswerNav(frame, delivery);
        // An empty nav reply means the shared handling below applies.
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
        // The case index is byte 5 read as unsigned, 0..255. An index past CaseCount gets an
        // encoded empty record rather than an error.
        const int caseIndex = static_cast<uint8_t>(frame.at(5));
        if (caseIndex < AreaCaseData::CaseCount) return areaChunks[caseIndex];
        return EncodeAreaChunk(TagRArea, caseIndex, AreaCaseRecord(), Wire());
    }
    if (tag == TagWSimu) {
        io = DecodeSimuRequest(frame);
        SimuReply reply = selfCheck;
        // While simulation is on, the masks stand in for the physical inputs; otherwise outputs
        // read 0.
        reply.inputBits = io.InputSimulation ? static_cast<uint8_t>(io.InputMask) : physicalInputs;
        reply.outputBits = io.OutputSimulation ? static_cast<uint8_t>(io.OutputMask) : 0;
        return EncodeSimuReply(reply);
    }
    return QByteArray();
}

QByteArray ScannerEmulator::AnswerScan(const QByteArray& tag) {
    return EncodeScanReply(tag, tag == TagRScan ? distance : intensity, Wire());
}

uint8_t ScannerEmulator::StoreWrite(const QByteArray& frame, const Delivery& delivery) {
    // A refuse fault returns its status before anything is stored, so the emulator's data stays as
    // it was.
    if (delivery.refuseStatus >= 0) return static_cast<uint8_t>(delivery.refuseStatus);
    const QByteArray tag = frame.left(TagLength);
    if (tag == TagWPara) {
        DecodeParaFrame(frame, &parameters);
    } else if (tag == TagWCase) {
        // The frame is stored retagged as RCase, so a later RCase returns it unchanged.
        caseRecord = RetagFrame(frame, TagRCase);
    } else {
        // Any other write frame is taken as an area chunk.
        const int caseIndex = AreaChunkCase(frame);
        // A case out of range is answered with a setting error, and nothing is stored.
        if (caseIndex >= AreaCaseData::CaseCount) return STATUS_SETTING_ERROR;
        areaChunks[caseIndex] = RetagFrame(frame, TagRArea);
    }
    return STATUS_WRITTEN;
}

QList<QByteArray> ScannerEmulator::SweepFrames() const {
    if (line == ScannerLine::Nav) return NavTurnFrames();
    QList<QByteArray> frames;
    const int perFrame = degreesPerFrame * pointsPerDegree;
    // The buffers are sized for a full frame. A shorter last frame uses only their front.
    QVector<uint16_t> d(perFrame);
    QVector<uint16_t> s(perFrame);
    for (int start = FirstStreamDegree; start < FirstStreamDegree + SweepDegrees;
         start += degreesPerFrame) {
        // The last frame is clipped at 340. For example, with 30 degrees per frame the starts run
        // 20, 50 … 320, and the 11th frame covers 320..340.
        const int end = qMin(start + degreesPerFrame, FirstStreamDegree + SweepDegrees);
        StreamFrameHeader h;
        h.StartAngle = start;
        h.EndAngle = end;
        h.FramePoints = (end - start) * pointsPerDegree;
        h.PacketPoints = h.FramePoints;
        h.PointIndex = h.FramePoints;
        for (int j = 0; j < h.FramePoints; ++j) {
            // At 2 points per degree the samples fall at start, start+0.5, start+1 and so on.
            const double degree = start + double(j) / pointsPerDegree;
            d[j] = SceneDistance(degree);
            s[j] = SceneIntensity(degree);
        }
        frames.append(EncodeStreamFrame(h, d.constData(), s.constData()));
    }
    return frames;
}

// A room of 8 m by 6 m with the scanner off its centre, and a post that reflects strongly.
uint16_t ScannerEmulator::SceneDistance(double degree) {
    const double a = qDegreesToRadians(degree);
    const double c = qCos(a);
    const double s = qSin(a);
    // The distance is the nearest wall hit along the ray. Walls lie at x=5000, x=-3000, y=4000 and
    // y=-2000, an 8000 by 6000 room around the origin. At 0 degrees the distance is 5000; at 45
    // degrees it is min(7071, 5657) = 5657.
    double d = 1e9;
    // Near-zero cosines and sines are skipped, so no ray divides by almost nothing.
    if (c > 1e-9) d = qMin(d, 5000 / c);
    if (c < -1e-9) d = qMin(d, -3000 / c);
    if (s > 1e-9) d = qMin(d, 4000 / s);
    if (s < -1e-9) d = qMin(d, -2000 / s);
    // The post overrides whatever wall lies behind it.
    if (degree > 100 && degree < 104) d = 1500;
    // The cap at 60000 keeps the value inside uint16_t.
    return static_cast<uint16_t>(qMin(d, 60000.0));
}

uint16_t ScannerEmulator::SceneIntensity(double degree) {
    if (degree > 100 && degree < 104) return 4000;
    // The intensity swings between 300 and 900, four times per full turn. Only the post reaches
    // 4000.
    return static_cast<uint16_t>(600 + 300 * qSin(qDegreesToRadians(degree * 4)));
}
