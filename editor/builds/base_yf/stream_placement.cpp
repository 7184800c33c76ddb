#include "stream_placement.h"

// A line with the Cloud stream (editor_build.h) places no KRVX frames.
#if !EDITOR_CLOUD_STREAM

namespace {
constexpr int SweepDegrees = 320;
constexpr int SweepEndAngle = 340;

uint16_t Limited(uint16_t value, int32_t maxRange) {
    return value > maxRange ? static_cast<uint16_t>(maxRange) : value;
}
}  // namespace

// A frame without an angular span gives no points per degree and is dropped whole. The
// points of the others wrap around the end of the rings.
bool PlaceStreamFrame(const QByteArray& frame, const StreamFrameHeader& header, int32_t maxRange,
                      ScanDataBuffers* scan, StreamPlacement* placement) {
    const int span = header.EndAngle - header.StartAngle;
    if (span == 0) return false;
    const int points = header.pointCount();
    for (int j = 0; j < points; ++j) {
        const int i = scan->ringIndex;
        scan->ethDistance[i] = Limited(StreamPointDistance(frame.constData(), j), maxRange);
        scan->ethIntensity[i] = Limited(StreamPointIntensity(frame.constData(), j), maxRange);
        scan->ringIndex = i + 1 == ScanDataBuffers::RingSize ? 0 : i + 1;
    }
    const int ratio = header.FramePoints / span;
    if (ratio != placement->ratio) {
        placement->restart = 1;
        placement->ratio = ratio;
        scan->ringIndex = 0;
    }
    if (header.PointIndex != header.FramePoints || header.EndAngle != SweepEndAngle) return false;
    if (placement->restart == 1) {
        placement->restart = 0;
        scan->ringIndex = 0;
        scan->sweepCount = 0;
        return false;
    }
    if (scan->ringIndex == ratio * SweepDegrees) {
        scan->sweepCount = scan->ringIndex;
        scan->ringIndex = 0;
        return true;
    }
    scan->ringIndex = 0;
    scan->sweepCount = 0;
    return false;
}

#endif  // !EDITOR_CLOUD_STREAM
