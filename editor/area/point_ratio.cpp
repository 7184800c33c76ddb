#include "point_ratio.h"

#include <QGraphicsSceneMouseEvent>

POINT_RATIO::POINT_RATIO(QColor color, int x, int y, double* scaleSize)
    : POINT_HANDLE(color, x, y, scaleSize, 50.0, 5.0, Qt::SizeVerCursor) {}

// The default handling moves the item by the distance between the event's scene position
// and the press position the scene records from the press event; pinning both to x = 0
// keeps the bar on the axis.
void POINT_RATIO::mousePressEvent(QGraphicsSceneMouseEvent* event) {
    event->setScenePos(QPointF(0, event->scenePos().y()));
    QGraphicsItem::mousePressEvent(event);
    update();
}

void POINT_RATIO::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (HeldByShift(event)) return;
    const qreal y = event->scenePos().y();
    event->setScenePos(QPointF(0, y > 0 ? 0 : y));
    QGraphicsItem::mouseMoveEvent(event);
}

void POINT_RATIO::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
    event->setScenePos(QPointF(0, event->scenePos().y()));
    QGraphicsItem::mouseReleaseEvent(event);
}
