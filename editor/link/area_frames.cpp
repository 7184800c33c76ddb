/*
 * Converts one AreaCaseRecord to and from an area chunk, and converts the steering, speed and
 * option fields of all cases to and from the case record. Each output owns a 16-byte block from
 * byte 14 with its shape word, its point count and shape-specific words. Each output also owns a
 * 400-byte point area from byte 62 with up to 100 x/y word pairs. CheckAreaChunk runs the same
 * per-output reductions the encoder applies, so a caller can refuse a case before EncodeAreaChunk
 * cuts it. Decoding overwrites only the fields the frame carries.
 */
#include "area_frames.h"

#include <cmath>
#include <map>

#include "coordinate_conversions.h"
#include "scanner_frames.h"

using namespace AreaFrame;

namespace {
// These are four words at bytes 6 to 13, right after the case index at byte 5 and before the first
// output block at 14.
constexpr int AreaFieldsAt = 6;  // OpenDelay, CloseDelay, Hysteresis, DetectionSize
// Case entry k starts at 5 + 10k, so case 63 occupies 635 to 644. With the two CRC bytes the
// record is 647 bytes long.
constexpr int FirstCaseEntry = 5;

// Blocks start at 14, 30 and 46, and point areas at 62, 462 and 862. The last area ends at 1261,
// before the CRC at 1262 to 1263.
int BlockAt(int output) { return FirstBlock + BlockLength * output; }
int PointAreaAt(int output) { return FirstPointArea + PointAreaLength * output; }

// Polygons and rectangles travel as point lists, while arcs and derived shapes travel as a few
// numbers in their block.
bool IsOutlineShape(int32_t shape) { return shape == SHAPE_POLYGON || shape == SHAPE_RECTANGLE; }
bool IsDerivedShape(int32_t shape) {
    return shape == SHAPE_STRAIGHT || shape == SHAPE_FAN || shape == SHAPE_RATIO;
}

float AngleOf(const QPoint& p) {
    const int32_t x = p.x();
    const int32_t y = p.y();
    float r = 0;
    float t = 0;
    PointToPolar(&x, &y, &r, &t);
    return t;
}

// The points in ascending angle; of points with the same angle the last one in the list.
QList<QPoint> SortedByAngle(const QList<QPoint>& points) {
    std::map<float, QPoint> byAngle;
    for (const QPoint& p : points) byAngle[AngleOf(p)] = p;
    QList<QPoint> sorted;
    for (const auto& entry : byAngle) sorted.append(entry.second);
    return sorted;
}

struct ArcOnWire {
    int32_t fromDegree = 0;
    int32_t toDegree = 0;
    int64_t radius = 0;
};

ArcOnWire ArcOf(const QList<QPoint>& points) {
    float r[2];
    float t[2];
    for (int i = 0; i < 2; ++i) {
        const int32_t x = points[i].x();
        const int32_t y = points[i].y();
        PointToPolar(&x, &y, &r[i], &t[i]);
    }
    // The casts truncate toward zero, so 44.9 degrees goes out as 44, and the radius comes from
    // the first point only.
    const int32_t d0 = static_cast<int32_t>(t[0] * RadToDeg);
    const int32_t d1 = static_cast<int32_t>(t[1] * RadToDeg);
    // Ordering the two angles makes fromDegree never exceed toDegree, whatever order the points
    // had.
    return {std::min(d0, d1), std::max(d0, d1), static_cast<int64_t>(r[0])};
}

bool FitsSigned16(int v) { return v >= -32768 && v <= 32767; }
bool FitsUnsigned16(int64_t v) { return v >= 0 && v <= 65535; }

AreaChunkProblem CheckOutput(int32_t shape, const QList<QPoint>& points) {
    if (IsOutlineShape(shape)) {
        // Points are counted after sorting, so points that share an angle count once, just as
        // EncodeOutput will send them.
        const QList<QPoint> sorted = SortedByAngle(points);
        if (sorted.size() > MaxAreaPoints) return AreaChunkProblem::TooManyPoints;
        for (const QPoint& p : sorted) {
            if (!FitsSigned16(p.x()) || !FitsSigned16(p.y())) {
                return AreaChunkProblem::CoordinateOutOfRange;
            }
        }
    } else if (shape == SHAPE_ARC && points.size() == 2) {
        if (!FitsUnsigned16(ArcOf(points).radius)) return AreaChunkProblem::RadiusOutOfRange;
    } else if (IsDerivedShape(shape) && !points.isEmpty()) {
        // Only the first point's y is the derived value; its x and any further points are not
        // sent.
        if (!FitsUnsigned16(points.first().y())) return AreaChunkProblem::ValueOutOfRange;
    }
    return AreaChunkProblem::None;
}

void EncodeOutput(QByteArray& frame, int output, int32_t shape, const QList<QPoint>& points) {
    const int b = BlockAt(output);
    // The count word at b+2 is written last because, for outlines, it must give the number
    // actually sent after the 100-point cap.
    PutU16(frame, b, shape);
    int count = points.size();
    if (IsOutlineShape(shape)) {
        const QList<QPoint> sorted = SortedByAngle(points);
        count = std::min<int>(sorted.size(), MaxAreaPoints);
        const int p = PointAreaAt(output);
        for (int j = 0; j < count; ++j) {
            PutU16(frame, p + 4 * j, sorted[j].x());
            PutU16(frame, p + 4 * j + 2, sorted[j].y());
        }
    } else if (shape == SHAPE_ARC && points.size() == 2) {
        const ArcOnWire arc = ArcOf(points);
        PutU16(frame, b + 4, arc.fromDegree);
        PutU16(frame, b + 6, arc.toDegree);
        PutU16(frame, b + 8, static_cast<int32_t>(arc.radius));
    } else if (IsDerivedShape(shape) && !points.isEmpty()) {
        // The value is written at b+10, b+12 and b+14, one slot per derived shape, so DecodeOutput
        // finds it whichever slot the shape selects.
        for (int copy = 0; copy < 3; ++copy) PutU16(frame, b + 10 + 2 * copy, points.first().y());
    }
    PutU16(frame, b + 2, count);
}

QPoint PointAt(float radius, float angle) {
    int32_t x = 0;
    int32_t y = 0;
    PolarToPoint(&radius, &angle, &x, &y);
    return QPoint(x, y);
}

void DecodeOutput(const QByteArray& frame, int output, int32_t* shape, QList<QPoint>* points) {
    const int b = BlockAt(output);
    // Only the low byte of the high-byte-first shape word is read; its high byte is ignored.
    const uint8_t wireShape = static_cast<uint8_t>(frame.at(b + 1));
    // A byte above 5 leaves *shape as the record had it, and the branches below then follow that
    // kept shape.
    if (wireShape <= SHAPE_RATIO) *shape = wireShape;
    points->clear();
    if (*shape == SHAPE_ARC) {
        // The angles are read signed, so 0xFFF6 gives -10 degrees.
        const float a1 = static_cast<float>(static_cast<int16_t>(ReadU16(frame, b + 4))) * DegToRad;
        const float a2 = static_cast<float>(static_cast<int16_t>(ReadU16(frame, b + 6))) * DegToRad;
        const float r = ReadU16(frame, b + 8);
        points->append(PointAt(r, a1));
        points->append(PointAt(r, a2));
    } else if (IsDerivedShape(*shape)) {
        // Straight reads slot 0, fan slot 1 and ratio slot 2.
        points->append(QPoint(0, ReadU16(frame, b + 10 + 2 * (*shape - SHAPE_STRAIGHT))));
    } else if (IsOutlineShape(*shape)) {
        const int count = ReadU16(frame, b + 2);
        // A count above 100 cannot fit the point area, so the outline stays empty after the clear
        // above.
        if (count > MaxAreaPoints) return;
        const int p = PointAreaAt(output);
        for (int j = 0; j < count; ++j) {
            points->append(QPoint(static_cast<int16_t>(ReadU16(frame, p + 4 * j)),
                                  static_cast<int16_t>(ReadU16(frame, p + 4 * j + 2))));
        }
    }
}
}  // namespace

AreaChunkCheck CheckAreaChunk(const AreaCaseRecord& record) {
    for (int n = 0; n < AreaCaseRecord::OutputCount; ++n) {
        const AreaChunkProblem problem = CheckOutput(record.shape(n), record.points(n));
        // Outputs are checked from 0 to 2, and the first failing output is returned without
        // examining later ones.
        if (problem != AreaChunkProblem::None) return {problem, n};
    }
    return {};
}

QByteArray EncodeAreaChunk(const char* tag, int caseIndex, const AreaCaseRecord& record,
                           const WireProfile& profile) {
    // The frame is zero-filled to the profile's length, so unused point slots and untouched bytes
    // go out as zero.
    QByteArray frame(profile.areaChunkLength, '\0');
    frame.replace(0, ScannerFrame::TagLength, tag, ScannerFrame::TagLength);
    frame[5] = static_cast<char>(caseIndex);
    PutU16(frame, AreaFieldsAt, record.OpenDelay);
    PutU16(frame, AreaFieldsAt + 2, record.CloseDelay);
    PutU16(frame, AreaFieldsAt + 4, record.Hysteresis);
    PutU16(frame, AreaFieldsAt + 6, record.DetectionSize);
    for (int n = 0; n < AreaCaseRecord::OutputCount; ++n) {
        EncodeOutput(frame, n, record.shape(n), record.points(n));
    }
    // The CRC covers every byte written above, so it must be stored last.
    StoreFrameCrc(frame);
    return frame;
}

// Reading the byte as unsigned keeps indices 128 to 255 from turning negative.
int AreaChunkCase(const QByteArray& frame) { return static_cast<uint8_t>(frame.at(5)); }

void DecodeAreaChunk(const QByteArray& frame, AreaCaseRecord* record) {
    // These words are read unsigned, so 0xFFFF arrives as 65535; CorrectCaseListValues can bring
    // list values back into range.
    record->OpenDelay = ReadU16(frame, AreaFieldsAt);
    record->CloseDelay = ReadU16(frame, AreaFieldsAt + 2);
    record->Hysteresis = ReadU16(frame, AreaFieldsAt + 4);
    record->DetectionSize = ReadU16(frame, AreaFieldsAt + 6);
    for (int n = 0; n < AreaCaseRecord::OutputCount; ++n) {
        DecodeOutput(frame, n, &record->shape(n), &record->points(n));
    }
}

QByteArray EncodeCaseRecord(const char* tag, const QList<AreaCaseRecord>& areas) {
    QByteArray frame(ScannerFrame::CaseRecordLength, '\0');
    frame.replace(0, ScannerFrame::TagLength, tag, ScannerFrame::TagLength);
    // The loop stops at 64 cases or at the end of `areas`, whichever comes first; entries for
    // missing cases stay zero.
    for (int k = 0; k < AreaCaseData::CaseCount && k < areas.size(); ++k) {
        const AreaCaseRecord& c = areas[k];
        const int at = FirstCaseEntry + CaseEntryLength * k;
        PutU16(frame, at, c.SteerMinDegree);
        PutU16(frame, at + 2, c.SteerMaxDegree);
        PutU16(frame, at + 4, c.VehicleMinSpeed);
        PutU16(frame, at + 6, c.VehicleMaxSpeed);
        PutU16(frame, at + 8, c.VehicleOptionMode);
    }
    StoreFrameCrc(frame);
    return frame;
}

void DecodeCaseRecord(const QByteArray& frame, QList<AreaCaseRecord>* areas) {
    // Only cases that `areas` already holds are filled; the list is never grown.
    for (int k = 0; k < AreaCaseData::CaseCount && k < areas->size(); ++k) {
        AreaCaseRecord& c = (*areas)[k];
        const int at = FirstCaseEntry + CaseEntryLength * k;
        // These fields are sign-extended, unlike the unsigned settings of the area chunk.
        c.SteerMinDegree = static_cast<int16_t>(ReadU16(frame, at));
        c.SteerMaxDegree = static_cast<int16_t>(ReadU16(frame, at + 2));
        c.VehicleMinSpeed = static_cast<int16_t>(ReadU16(frame, at + 4));
        c.VehicleMaxSpeed = static_cast<int16_t>(ReadU16(frame, at + 6));
        c.VehicleOptionMode = static_cast<int16_t>(ReadU16(frame, at + 8));
    }
}
