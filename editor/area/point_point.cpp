/*
 * A 15-pixel square handle that the default item handling moves freely, except while Shift is
 * held.
 */
#include "point_point.h"

POINT_POINT::POINT_POINT(QColor color, int x, int y, double* scaleSize)
    : POINT_HANDLE(color, x, y, scaleSize, 15.0, 15.0, Qt::SizeAllCursor) {}

void POINT_POINT::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    QGraphicsItem::mousePressEvent(event);
    // Repaints after the press so the pressed shade shows at once.
    update();
}

void POINT_POINT::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (HeldByShift(event)) return;
    QGraphicsItem::mouseMoveEvent(event);
}
