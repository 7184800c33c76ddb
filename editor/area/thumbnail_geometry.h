#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>

#include "area_case_data.h"

// What the area table's thumbnail of one case draws, without the widget.

struct ThumbnailLayer {
    QPainterPath path;  // drawing coordinates: area (x, y) at (x, -y)
    QColor fill;
    bool outlined = true;  // white pen around the fill; arcs are filled only
    qreal scale = 1.0;     // drawn scaled about the scanner (ratio shapes)
};

// Pixels from the thumbnail's centre to the case's farthest point.
constexpr qreal ThumbnailRadiusPixels = 50.0;

// The largest radius of any point of the case's three outputs; 0 for a blank case.
float FarthestPointRadius(const AreaCaseRecord& area);

// The case's outputs in drawing order. A derived shape is built on the area drawn for the
// output before in the same list, which is empty when that output drew nothing.
QList<ThumbnailLayer> ThumbnailLayers(const AreaCaseRecord& area, int currentOutput,
                                      qreal sceneWidth, qreal sceneHeight);
