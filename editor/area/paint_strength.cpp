/*
 * The intensity sweep in opaque blue lines, or filled translucent blue in graph mode, at z 5 below
 * the distances.
 */
#include "paint_strength.h"

PAINT_STRENGTH::PAINT_STRENGTH(double width, double height, ScanDataBuffers* scanData,
                               double* scaleSize)
    : PAINT_SCAN(width, height, scanData, scaleSize, SweepValues::Intensity, QColor(0, 0, 255),
                 QColor(0, 0, 255, 50), Z) {}
