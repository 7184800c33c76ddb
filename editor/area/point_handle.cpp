/*
 * Base of the draggable point handles. Its scene extent is its fixed pixel size divided by the
 * current view scale, read through the pointer at every call, so it looks the same at every zoom.
 * It paints a filled square whose shade shows selection, hover and press. Subclasses call
 * HeldByShift from their move handlers to drop Shift-drags.
 */
#include "point_handle.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>

POINT_HANDLE::POINT_HANDLE(QColor color, int x, int y, double* scaleSize, double pixelWidth,
                           double pixelHeight, Qt::CursorShape hoverCursor)
    : width(pixelWidth), height(pixelHeight), scaleSize(scaleSize), color(color) {
    // Z 7 puts the handle above the output areas (z 1 to 3) and the scan items (z 5 and 6), so it
    // gets the clicks first.
    setZValue(Z);
    setFlags(ItemIsMovable | ItemIsSelectable);
    setAcceptHoverEvents(true);
    setCursor(hoverCursor);
    setPos(x, y);
}

QRectF POINT_HANDLE::boundingRect() const {
    const double s = *scaleSize;
    // Example: 15 pixels at scale 2 gives a 7.5 mm square centred on the point, from -3.75 to
    // 3.75.
    return QRectF(-width / 2 / s, -height / 2 / s, width / s, height / s);
}

QPainterPath POINT_HANDLE::shape() const {
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

QRect POINT_HANDLE::DrawnRect() const {
    const double s = *scaleSize;
    // Each value is truncated separately: 15 pixels at scale 2 gives left -3 and width 7, so the
    // drawn square can differ slightly from boundingRect.
    return QRect(static_cast<int>(std::trunc(-width / 2 / s)),
                 static_cast<int>(std::trunc(-height / 2 / s)),
                 static_cast<int>(std::trunc(width / s)), static_cast<int>(std::trunc(height / s)));
}

void POINT_HANDLE::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) {
    QColor fill = option->state & QStyle::State_Selected ? color.darker(150) : color;
    // Hover overrides the selection shade.
    if (option->state & QStyle::State_MouseOver) fill = QColor(255, 0, 0).lighter(125);
    const bool pressed = option->state & QStyle::State_Sunken;
    // The view does not save the painter state between items: set an outline of our own
    // instead of inheriting whatever the item painted before left behind.
    painter->setPen(QPen(Qt::black, 0));
    // darker(100) leaves the colour unchanged; only a pressed handle darkens.
    painter->setBrush(QBrush(fill.darker(pressed ? 120 : 100)));
    painter->drawRect(DrawnRect());
}

// The scene caches item bounds; it must be told before boundingRect changes with the scale, or the
// old extent would still be used for drawing and hits.
void POINT_HANDLE::ScaleChanged() { prepareGeometryChange(); }

bool POINT_HANDLE::HeldByShift(QGraphicsSceneMouseEvent* event) {
    if (!(event->modifiers() & Qt::ShiftModifier)) return false;
    // The move is dropped, but the handle still repaints so its shade follows the current state.
    update();
    return true;
}
