/*
 * Draws the sweep the buffers hold on every repaint, in the style of the current display mode. A
 * mode other than graph, cloud or line draws nothing, and so does an empty sweep.
 */
#include "paint_scan.h"

#include <QPainter>

PAINT_SCAN::PAINT_SCAN(double width, double height, ScanDataBuffers* scanData, double* scaleSize,
                       SweepValues values, QColor lineColor, QColor fillColor, int z)
    : SceneSquareItem(width, height, z),
      scaleSize(scaleSize),
      scanData(scanData),
      values(values),
      lineColor(lineColor),
      fillColor(fillColor) {}

void PAINT_SCAN::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const int mode = SweepDisplayMode(*scanData);
    if (mode != DISPLAY_GRAPH && mode != DISPLAY_CLOUD && mode != DISPLAY_LINE) return;
    const QPolygon sweep = ScanSweepPolygon(*scanData, values);
    if (sweep.isEmpty()) return;
    if (mode == DISPLAY_GRAPH) {
        painter->setPen(QPen(Qt::gray, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        painter->setBrush(QBrush(fillColor));
        // Winding fill keeps regions where the sweep crosses itself filled.
        painter->drawPolygon(sweep, Qt::WindingFill);
        return;
    }
    // Two screen pixels wide at every zoom.
    painter->setPen(QPen(lineColor, 2.0 / *scaleSize, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    if (mode == DISPLAY_CLOUD) {
        painter->drawPoints(sweep);
    } else {
        // No brush is set, so only the closed outline shows.
        painter->drawPolygon(sweep, Qt::OddEvenFill);
    }
}
