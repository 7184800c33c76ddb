#pragma once

#include "paint_scan.h"

// The measured distances of the latest sweep, in green, over the intensities.
class PAINT_OUTLINE : public PAINT_SCAN {
public:
    static constexpr int Z = 6;
    PAINT_OUTLINE(double width, double height, ScanDataBuffers* scanData, double* scaleSize);
};
