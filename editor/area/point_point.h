#pragma once

#include "point_handle.h"

// A 15 x 15 pixel square: a vertex of a polygon, an arc end or a rectangle corner, and the
// spare handle at the sensor.
class POINT_POINT : public POINT_HANDLE {
public:
    POINT_POINT(QColor color, int x, int y, double* scaleSize);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
};
