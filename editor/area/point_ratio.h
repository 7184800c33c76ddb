#pragma once

#include "point_handle.h"

// A 50 x 5 pixel bar: the single point of a derived shape. It slides only along the
// forward axis and stays on the forward side of the sensor.
class POINT_RATIO : public POINT_HANDLE {
public:
    POINT_RATIO(QColor color, int x, int y, double* scaleSize);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
};
