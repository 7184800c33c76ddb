#include "paint_scan.h"

#include <QPainter>

PAINT_SCAN::PAINT_SCAN(double width, double height, ScanDataBuffers* scanData, double* scaleSize,
                       SweepValues values, QColor lineColor, QColor fillColor, int z)
    : width(width),
      height(height),
      scaleSize(scaleSize),
      scanData(scanData),
      values(values),
      lineColor(lineColor),
      fillColor(fillColor) {
    setZValue(z);
    setAcceptDrops(true);
    setAcceptHoverEvents(true);
    setFlag(ItemIsSelectable);
}

QRectF PAINT_SCAN::boundingRect() const { return QRectF(-width / 2, -height / 2, width, height); }

QPainterPath PAINT_SCAN::shape() const {
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void PAINT_SCAN::SetExtent(double w, double h) {
    prepareGeometryChange();
    width = w;
    height = h;
}

void PAINT_SCAN::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const int mode = scanData->displayMode;
    if (mode != DISPLAY_GRAPH && mode != DISPLAY_CLOUD && mode != DISPLAY_LINE) return;
    const QPolygon sweep = ScanSweepPolygon(*scanData, values);
    if (sweep.isEmpty()) return;
    if (mode == DISPLAY_GRAPH) {
        painter->setPen(QPen(Qt::gray, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter->setBrush(QBrush(fillColor));
        painter->drawPolygon(sweep, Qt::WindingFill);
        return;
    }
    // Two screen pixels wide at every zoom.
    painter->setPen(QPen(lineColor, 2.0 / *scaleSize, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    if (mode == DISPLAY_CLOUD) {
        painter->drawPoints(sweep);
    } else {
        painter->drawPolygon(sweep, Qt::OddEvenFill);
    }
}
