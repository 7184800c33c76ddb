#pragma once

#include <QColor>
#include <QGraphicsItem>

#include "scan_sweep_geometry.h"
#include "scene_square_item.h"

struct ScanDataBuffers;

// The latest sweep of the scanner as one item over the whole scene: a filled area, a cloud
// of dots or a closed line, by the display mode. It keeps no data: every paint reads the
// scan buffers as they are.
class PAINT_SCAN : public SceneSquareItem<QGraphicsItem> {
public:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    PAINT_SCAN(double width, double height, ScanDataBuffers* scanData, double* scaleSize,
               SweepValues values, QColor lineColor, QColor fillColor, int z);

private:
    double* scaleSize;
    ScanDataBuffers* scanData;
    SweepValues values;
    QColor lineColor;
    QColor fillColor;
};
