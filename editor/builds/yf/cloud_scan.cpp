/*
 * Turns Cloud frames from the Ethernet link into the point cloud. The frame kind tells the reader
 * how long a frame is, ReadCloudFrame stores one frame's points at the positions its header gives,
 * and ClearCloud resets everything. Each stored frame sets ringIndex to its first position and
 * leaves it one past its last point. sweepCount changes only when a frame ends the sweep.
 */
#include "cloud_scan.h"

#include "coordinate_conversions.h"
#include "yf_frames.h"

using namespace YfFrame;

namespace CloudScan {

namespace {
// Clamps a raw reading to maxRange; for example, 7000 with maxRange 6000 gives 6000.
float Limited(uint16_t value, int32_t maxRange) {
    return static_cast<float>(value > maxRange ? maxRange : value);
}

// Stores the points of one frame from its first position on; false when the frame does not
// fit the vectors. Positions and spans come from the device, so the arithmetic is 64-bit.
bool StoreFrame(const char* frame, const CloudHeader& header, ScanDataBuffers* scan,
                int32_t maxRange) {
    // The position formula truncates, so a start below the sweep's can still come out as 0.
    if (header.startAngle < CloudSweepStart) return false;
    const int64_t span = header.span();
    if (span <= 0) return false;
    const int64_t first = header.firstPosition();
    // Positions first to first + pointCount - 1 must lie inside the 30000-entry vectors; the
    // 64-bit sum keeps a large count from wrapping.
    if (first + header.pointCount > ScanDataBuffers::CloudSize) return false;
    scan->ringIndex = static_cast<int32_t>(first);
    if (header.pointCount > 0) {
        // Spreads the points evenly over the span; for example, a span of 90 with 900 points gives
        // a step of 0.1.
        const float step = static_cast<float>(span) / static_cast<float>(header.pointCount);
        // Angles count down from 90 minus the start angle, so each later point lies at a smaller
        // scene angle.
        const float baseAngle = static_cast<float>(90 - header.startAngle);
        for (int i = 0; i < header.pointCount; ++i) {
            const float theta = (baseAngle - static_cast<float>(i) * step) * DegToRad;
            const float d = Limited(CloudPointDistance(frame, i), maxRange);
            const float s = Limited(CloudPointIntensity(frame, i), maxRange);
            const int k = scan->ringIndex;
            scan->cloudDistance[k] = static_cast<uint16_t>(d);
            scan->cloudIntensity[k] = static_cast<uint16_t>(s);
            PolarToPoint(&d, &theta, &scan->cloudDistanceX[k], &scan->cloudDistanceY[k]);
            PolarToPoint(&s, &theta, &scan->cloudIntensityX[k], &scan->cloudIntensityY[k]);
            scan->ringIndex = k + 1;
        }
    }
    return true;
}

}  // namespace

FrameKind CloudFrameKind() {
    // Returns 0 while fewer bytes than a header are available, -1 for a frame longer than
    // LongestFrame, and otherwise the length the header gives.
    return FrameKind{TagCloud, 0, 0, false, [](const char* frame, int available) {
                         if (available < CloudHeaderLength) return 0;
                         const int length = ReadCloudHeader(frame).length();
                         return length > LongestFrame ? -1 : length;
                     }};
}

bool ReadCloudFrame(const QByteArray& frame, ScanDataBuffers* scan, int32_t maxRange) {
    const CloudHeader header = ReadCloudHeader(frame.constData());
    // A frame that is stored but does not end the sweep keeps its points and ringIndex, and
    // sweepCount stays at the last closed sweep.
    if (!StoreFrame(frame.constData(), header, scan, maxRange) || header.endAngle != CloudSweepEnd)
        return false;
    // ringIndex is now the last frame's first position plus its count; for example, 2700 + 300
    // gives a sweep of 3000 points.
    scan->sweepCount = scan->ringIndex;
    scan->ringIndex = 0;
    return true;
}

void ClearCloud(ScanDataBuffers* scan) {
    scan->ringIndex = 0;
    scan->sweepCount = 0;
    scan->cloudDistanceX.fill(0);
    scan->cloudDistanceY.fill(0);
    scan->cloudIntensityX.fill(0);
    scan->cloudIntensityY.fill(0);
    scan->cloudDistance.fill(0);
    scan->cloudIntensity.fill(0);
}

}  // namespace CloudScan
