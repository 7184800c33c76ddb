/*
 * Output 3 at z 3, red: stores the region output 2 emits and passes nothing on.
 */
#include "paint_out3.h"

PAINT_OUT3::PAINT_OUT3(double width, double height, AreaCaseData* areaData)
    : PAINT_AREA(width, height, areaData, 2, QColor(255, 0, 0)) {}

void PAINT_OUT3::PaintOut2Path(QPainterPath path) { prevPath = path; }
