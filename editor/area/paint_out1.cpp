/*
 * Output 1 at z 1, light yellow; each painted region is emitted for output 2.
 */
#include "paint_out1.h"

PAINT_OUT1::PAINT_OUT1(double width, double height, AreaCaseData* areaData)
    : PAINT_AREA(width, height, areaData, 0, QColor(255, 255, 128)) {}

void PAINT_OUT1::PassOn(const QPainterPath& path) { emit PaintOut1Path(path); }
