/*
 * Places each Ethernet stream frame's points in the scan rings at the index its own header gives,
 * and tells the caller when a frame completes a turn.
 */
#include "stream_placement.h"

namespace {
uint16_t Limited(uint16_t value, int32_t maxRange) {
    return value > maxRange ? static_cast<uint16_t>(maxRange) : value;
}

bool ClosesTurn(const StreamFrameHeader& header) {
    return header.PointIndex == header.FramePoints && header.EndAngle == 0;
}
}  // namespace

int64_t StreamFrameStart(const StreamFrameHeader& header) {
    // Example: 96 points a segment, start angle 48, 96 delivered, 96 in this frame: 48*96/24 + 96
    // - 96 = 192, the start of the third segment.
    return int64_t(header.StartAngle) * header.FramePoints / NavStream::SegmentDegrees +
           header.PointIndex - header.pointCount();
}

bool PlaceStreamFrame(const QByteArray& frame, const StreamFrameHeader& header, int32_t maxRange,
                      ScanDataBuffers* scan, StreamPlacement*) {
    const int64_t start = StreamFrameStart(header);
    if (start < 0 || start >= ScanDataBuffers::RingSize) return false;
    scan->ringIndex = static_cast<int32_t>(start);
    for (int j = 0; j < header.pointCount(); ++j) {
        const int i = scan->ringIndex;
        scan->ethDistance[i] = Limited(StreamPointDistance(frame.constData(), j), maxRange);
        scan->ethIntensity[i] = Limited(StreamPointIntensity(frame.constData(), j), maxRange);
        scan->ringIndex = i + 1 == ScanDataBuffers::RingSize ? 0 : i + 1;
    }
    // A turn closes on the last point of the segment whose end angle is 0. The next turn then
    // starts again at index 0.
    if (!ClosesTurn(header)) return false;
    scan->ringIndex = 0;
    const int turnPoints = NavStream::SegmentsPerTurn * header.FramePoints;
    if (turnPoints > ScanDataBuffers::RingSize) return false;
    scan->sweepCount = turnPoints;
    return true;
}
