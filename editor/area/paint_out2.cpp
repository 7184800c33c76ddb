/*
 * Output 2 at z 2, orange: stores the region output 1 emits and emits its own painted region for
 * output 3.
 */
#include "paint_out2.h"

PAINT_OUT2::PAINT_OUT2(double width, double height, AreaCaseData* areaData)
    : PAINT_AREA(width, height, areaData, 1, QColor(255, 128, 0)) {}

void PAINT_OUT2::PaintOut1Path(QPainterPath path) { prevPath = path; }

void PAINT_OUT2::PassOn(const QPainterPath& path) { emit PaintOut2Path(path); }
