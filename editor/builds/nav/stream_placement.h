#pragma once

#include <QByteArray>
#include <cstdint>

#include "scan_data_buffers.h"
#include "scanner_frames.h"

// Where the frames of the navigation scanner's Ethernet stream land in the rings. Each
// frame says where its points belong: a turn is 15 segments of 24 degrees, and the words
// give the segment's start angle, its size and how much of it has come so far. Nothing is
// remembered between frames.
struct StreamPlacement {};

namespace NavStream {
constexpr int SegmentsPerTurn = 15;
constexpr int SegmentDegrees = 24;
}  // namespace NavStream

// The ring index of the frame's first point: start angle x segment points / 24 + points
// delivered so far - points in this frame. Negative when the frame claims fewer points
// delivered than it carries.
int64_t StreamFrameStart(const StreamFrameHeader& header);

// Stores the frame's points (each limited to maxRange) from its own start index, wrapping
// at the ring's end, and says whether it closed a turn that the link announces. A frame
// whose start index lies outside the ring stores nothing; a turn is announced only when all
// of its points fit the ring.
bool PlaceStreamFrame(const QByteArray& frame, const StreamFrameHeader& header, int32_t maxRange,
                      ScanDataBuffers* scan, StreamPlacement* placement);
