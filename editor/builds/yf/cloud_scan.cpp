#include "cloud_scan.h"

#include "coordinate_conversions.h"
#include "stream_pass.h"
#include "yf_frames.h"

using namespace YfFrame;

namespace CloudScan {

namespace {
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
    if (first + header.pointCount > ScanDataBuffers::CloudSize) return false;
    scan->ringIndex = static_cast<int32_t>(first);
    if (header.pointCount > 0) {
        const float step = static_cast<float>(span) / static_cast<float>(header.pointCount);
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

// Reads one frame that fits its header; true when it closed a sweep.
bool ReadFrame(const char* frame, const CloudHeader& header, ScanDataBuffers* scan,
               int32_t maxRange) {
    if (!StoreFrame(frame, header, scan, maxRange) || header.endAngle != CloudSweepEnd)
        return false;
    scan->sweepCount = scan->ringIndex;
    scan->ringIndex = 0;
    return true;
}
}  // namespace

int TakeCloudFrames(QByteArray& buffer, ScanDataBuffers* scan, int32_t maxRange, int window) {
    StreamPass pass(buffer, window);
    int sweeps = 0;
    for (int at = buffer.indexOf(TagCloud); at >= 0 && buffer.size() - at >= CloudHeaderLength;
         at = buffer.indexOf(TagCloud, at)) {
        const CloudHeader header = ReadCloudHeader(buffer.constData() + at);
        if (header.length() > LongestFrame) {
            pass.Cut(at, CloudHeaderLength);
            at += CloudHeaderLength;
            continue;
        }
        if (buffer.size() - at < header.length()) break;
        if (pass.Fresh(at) && ReadFrame(buffer.constData() + at, header, scan, maxRange)) ++sweeps;
        pass.Cut(at, header.length());
        at += header.length();
    }
    pass.Finish();
    return sweeps;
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
