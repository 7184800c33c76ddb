#pragma once

#include "cloud_scan.h"
#include "frame_reader.h"

// Reads the bytes as the link's reader does: every whole Cloud frame goes into the scan record.
// Returns how many closed a sweep and leaves in `buffer` what is no whole frame yet.
inline int ReadCloudBytes(QByteArray& buffer, ScanDataBuffers* scan, int32_t maxRange) {
    FrameReader reader({CloudScan::CloudFrameKind()}, CloudScan::LongestFrame);
    reader.Append(buffer);
    int sweeps = 0;
    ReadFrame frame;
    while (reader.Next(&frame)) sweeps += CloudScan::ReadCloudFrame(frame.bytes, scan, maxRange);
    buffer = reader.Held();
    return sweeps;
}
