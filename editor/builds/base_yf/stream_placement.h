#pragma once

#include <QByteArray>
#include <cstdint>

#include <scan_data_buffers.h>
#include "scanner_frames.h"

// Where the frames of the Ethernet scan stream land in the rings. The base line's frames
// carry their angles only; the decoder follows the sweep from frame to frame.
struct StreamPlacement {
    int32_t restart = 0;  // the sweep under way is discarded when it ends
    int32_t ratio = 0;    // points per degree of the last frame
};

// Stores the frame's points (each limited to maxRange) and says whether the frame
// completed a sweep that the link announces.
bool PlaceStreamFrame(const QByteArray& frame, const StreamFrameHeader& header, int32_t maxRange,
                      ScanDataBuffers* scan, StreamPlacement* placement);
