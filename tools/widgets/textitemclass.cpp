/*
 * Draws a single string in a fixed font and pen, centered horizontally on the item's origin.
 * SetText stores the string and asks for a repaint.
 */
#include "textitemclass.h"

#include <QPainter>

textItemClass::textItemClass(QGraphicsItem* parent)
    : QObject(nullptr), QGraphicsItem(parent), text(QStringLiteral("0 °")) {}

textItemClass::~textItemClass() = default;

// The bounds are a fixed 600 by 600 area, whatever the text's length.
QRectF textItemClass::boundingRect() const { return QRectF(-0.5, -0.5, 600, 600); }

void textItemClass::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setFont(QFont(QStringLiteral("Arial"), 30));
    painter->setPen(
        QPen(QBrush(QColor(255, 255, 221)), 5.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QFontMetrics metrics(painter->font());
    const int w = metrics.horizontalAdvance(text);
    const int h = metrics.height();
    // Subtracting half the width centers the text: a text 80 pixels wide starts at x = -40. The
    // baseline sits half a line height above y = 200.
    painter->drawText(QPoint(-(w / 2), 200 - h / 2), text);
}

void textItemClass::SetText(const QString& value) {
    text = value;
    // Only the fixed bounding area is marked dirty, so the new text is drawn on the next paint.
    update(boundingRect());
}
