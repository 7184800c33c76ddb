/*
 * The distance sweep in opaque green lines, or filled translucent green in graph mode, at z 6.
 */
#include "paint_outline.h"

PAINT_OUTLINE::PAINT_OUTLINE(double width, double height, ScanDataBuffers* scanData,
                             double* scaleSize)
    : PAINT_SCAN(width, height, scanData, scaleSize, SweepValues::Distance, QColor(0, 255, 0),
                 QColor(0, 255, 0, 80), Z) {}
