#pragma once

#include <QByteArray>
#include <QList>

#include "area_case_data.h"
#include "editor_build.h"

// The area chunk (one case's delays, hysteresis, detection size and three outputs, as the
// "RArea" reply and the "WArea" request carry it) and the case record (steering, speed and
// option mode of all 64 cases, as "RCase" and "WCase" carry it).
//
// On the wire an output is a shape with its geometry: an arc is two whole-degree angles and
// a radius, a derived shape one value, a polygon or rectangle up to 100 points sorted by
// angle. Encoding reduces an outline to that form and decoding rebuilds it, so an arc can
// come back moved by the truncation of both conversions.
namespace AreaFrame {
constexpr int MaxAreaPoints = 100;  // point slots per output
constexpr int FirstBlock = 14;
constexpr int BlockLength = 16;
constexpr int FirstPointArea = 62;
constexpr int PointAreaLength = 4 * MaxAreaPoints;
constexpr int CaseEntryLength = 10;
}  // namespace AreaFrame

// Why a case cannot travel in an area chunk without losing data.
enum class AreaChunkProblem {
    None,
    TooManyPoints,         // a polygon or rectangle with more than 100 points
    CoordinateOutOfRange,  // a point beyond the signed 16-bit field (-32768 .. 32767 mm)
    RadiusOutOfRange,      // an arc radius beyond the unsigned 16-bit field (65535 mm)
    ValueOutOfRange,       // a derived shape's value outside 0 .. 65535
};

struct AreaChunkCheck {
    AreaChunkProblem problem = AreaChunkProblem::None;
    int output = -1;  // 0..2, the first output with the problem
};

// Finds the first output that would not arrive intact.
AreaChunkCheck CheckAreaChunk(const AreaCaseRecord& record);

// The chunk of one case (1264 bytes on the base line; the navigation line's carries two
// zero bytes more ahead of the CRC). An output that does not fit is cut at the chunk's
// limits; callers refuse such cases first (CheckAreaChunk).
QByteArray EncodeAreaChunk(const char* tag, int caseIndex, const AreaCaseRecord& record,
                           const WireProfile& profile = EditorBuild::Wire);
// Case index of a chunk (byte 5).
int AreaChunkCase(const QByteArray& frame);
// Fills fields 0 to 3, the shapes and the outlines of `record` from a chunk. A shape byte
// above 5 keeps the record's shape; a polygon count above 100 leaves the outline empty.
void DecodeAreaChunk(const QByteArray& frame, AreaCaseRecord* record);

// The 647-byte case record of all 64 cases (fields 4 to 8 of each, signed words).
QByteArray EncodeCaseRecord(const char* tag, const QList<AreaCaseRecord>& areas);
void DecodeCaseRecord(const QByteArray& frame, QList<AreaCaseRecord>* areas);
