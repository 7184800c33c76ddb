#pragma once

#include <QByteArray>
#include <cstdint>

#include "frame_reader.h"
#include "scan_data_buffers.h"

// The Ethernet scan of the YF line: "Cloud" frames whose points the link turns into scene
// coordinates at once, at the sweep positions their start angle gives.
namespace CloudScan {

// The receive buffer never holds more; a frame longer than this can never complete.
constexpr int LongestFrame = 50000;

// The Cloud frames as the link's reader finds them: the tag, a header that says the length;
// a header announcing a frame longer than LongestFrame is no frame.
FrameKind CloudFrameKind();

// Reads one whole Cloud frame into the cloud vectors, each point's distance and intensity
// limited to maxRange; true when it closed a sweep (end angle 315), which set sweepCount to
// the positions it filled and ringIndex back to 0. A frame that starts below 45 degrees, whose
// span is not positive or whose positions fall outside the vectors stores nothing.
bool ReadCloudFrame(const QByteArray& frame, ScanDataBuffers* scan, int32_t maxRange);

// Empties the cloud: zeros in the vectors, ringIndex and sweepCount 0.
void ClearCloud(ScanDataBuffers* scan);

}  // namespace CloudScan
