#pragma once

#include <QByteArray>
#include <cstdint>
#include <limits>

#include "scan_data_buffers.h"

// The Ethernet scan of the YF line: "Cloud" frames whose points the link turns into scene
// coordinates at once, at the sweep positions their start angle gives.
namespace CloudScan {

// The receive buffer never holds more; a frame longer than this can never complete.
constexpr int LongestFrame = 50000;

// Takes every complete Cloud frame from the buffer (bytes ahead of a frame stay) into the
// cloud vectors, each point's distance and intensity limited to maxRange. A frame that
// starts below 45 degrees, whose span is not positive or whose positions fall outside the
// vectors is taken out whole and stores nothing; a header announcing a frame longer than
// LongestFrame is taken out at once. Only the frames that start within the last `window`
// bytes are read; older ones are taken out unread (StreamPass). Returns how many frames
// closed a sweep (end angle 315): each one set sweepCount to the positions it filled and
// ringIndex back to 0.
int TakeCloudFrames(QByteArray& buffer, ScanDataBuffers* scan, int32_t maxRange,
                    int window = std::numeric_limits<int>::max());

// Empties the cloud: zeros in the vectors, ringIndex and sweepCount 0.
void ClearCloud(ScanDataBuffers* scan);

}  // namespace CloudScan
