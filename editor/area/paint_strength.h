#pragma once

#include "paint_scan.h"

// The reflection intensities of the latest sweep, in blue, each drawn as a radius in mm.
class PAINT_STRENGTH : public PAINT_SCAN {
public:
    static constexpr int Z = 5;
    PAINT_STRENGTH(double width, double height, ScanDataBuffers* scanData, double* scaleSize);
};
