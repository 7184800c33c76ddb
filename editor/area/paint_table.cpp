/*
 * Draws one case's thumbnail for the area table. It draws dotted gray axes through the widget's
 * centre, then scales by the farthest point's radius and paints each layer from ThumbnailLayers in
 * turn, each with its own extra scale, fill and optional white outline.
 */
#include "paint_table.h"

#include <QPainter>

#include "thumbnail_geometry.h"

namespace {

void DrawAxes(QPainter& painter, int halfWidth, int halfHeight) {
    painter.setPen(QPen(QColor(128, 128, 128, 128), 1, Qt::DotLine));
    painter.drawLine(-halfWidth, 0, halfWidth, 0);
    painter.drawLine(0, -halfHeight, 0, halfHeight);
}

void DrawLayer(QPainter& painter, const ThumbnailLayer& layer) {
    static const QPen whitePen(QBrush(Qt::white), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    painter.save();
    // The layer's own scale is applied between save and restore, so it does not build up onto the
    // layers after it.
    painter.scale(layer.scale, layer.scale);
    painter.setPen(layer.outlined ? whitePen : QPen(Qt::NoPen));
    painter.setBrush(QBrush(layer.fill, Qt::SolidPattern));
    painter.drawPath(layer.path);
    painter.restore();
}

}  // namespace

PAINT_TABLE::PAINT_TABLE(int index, AreaCaseData* areaData, QWidget* parent)
    : QWidget(parent), index(index), areaData(areaData) {
    // The widget starts at 40 x 100 pixels at its parent's origin.
    setGeometry(0, 0, 40, 100);
}

void PAINT_TABLE::paintEvent(QPaintEvent*) {
    const AreaCaseRecord& area = areaData->areas[index];
    QPainter painter(this);
    const int halfWidth = width() / 2, halfHeight = height() / 2;
    painter.translate(halfWidth, halfHeight);
    DrawAxes(painter, halfWidth, halfHeight);
    const float farthest = FarthestPointRadius(area);
    // A farthest radius of 0 or less draws the axes alone and keeps the scale below from dividing
    // by zero.
    if (farthest <= 0) return;
    // Example: with a farthest point twice as far in mm as ThumbnailRadiusPixels, each pixel
    // covers 2 mm.
    painter.scale(ThumbnailRadiusPixels / farthest, ThumbnailRadiusPixels / farthest);
    const auto layers =
        ThumbnailLayers(area, areaData->currentOutput, areaData->sceneWidth, areaData->sceneHeight);
    for (const ThumbnailLayer& layer : layers) DrawLayer(painter, layer);
}
