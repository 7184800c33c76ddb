/*
 * Paints the pointer in its own coordinates with the tip straight up at face angle 90, so rotating
 * the item sets the indicated angle. The hub circle of radius 15 is drawn over the arrow's base.
 */
#include "pointeritemclass.h"

#include <QPainter>
#include <QPolygonF>

#include "dial_geometry.h"

PointerItemClass::PointerItemClass(QGraphicsItem* parent)
    : QObject(nullptr), QGraphicsItem(parent) {}

PointerItemClass::~PointerItemClass() = default;

QRectF PointerItemClass::boundingRect() const { return QRectF(-0.5, -0.5, 600, 600); }

void PointerItemClass::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    using DialGeometry::PolarPoint;
    // The pen is fully transparent, so the arrow is only filled.
    painter->setPen(QPen(QColor(255, 0, 0, 0), 0));
    painter->setBrush(QColor(255, 0, 0));
    // Tip, right tail, notch, left tail: an arrow with a notch cut into its tail.
    const QPolygonF arrow(
        {PolarPoint(200, 90), PolarPoint(70, 275), PolarPoint(40, 270), PolarPoint(70, 265)});
    painter->drawPolygon(arrow);

    painter->setPen(
        QPen(QBrush(QColor(255, 0, 0)), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(QColor(255, 255, 0));
    painter->drawEllipse(QRectF(-15, -15, 30, 30));
}
