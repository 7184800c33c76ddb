#pragma once

#include <QPainterPath>
#include <QPoint>
#include <QSizeF>

#include "area_case_data.h"

// The areas of the outputs as the graphics view shows them. Area points are millimetres with
// y forward; the scene uses the same millimetres with y pointing down.

// Scene position of an area point: (x, -y).
QPointF AreaToScene(const QPoint& point);
// Area point of a scene position, each coordinate cut toward zero.
QPoint SceneToArea(const QPointF& scenePos);

// What one output of a case shows.
struct OutputArea {
    bool drawn = false;    // false: the list does not fit its kind, nothing is drawn
    bool outlined = true;  // arcs are filled without an outline
    // Outline width in scene units; a ratio copy is drawn through a scaled painter, which
    // scales its outline with it.
    qreal outlineWidth = 1.0;
    QPainterPath path;      // the region to draw, scene coordinates
    QPainterPath passedOn;  // the region a dependent next output derives from
};

// The area of output (0..2) of a case. Derived kinds of outputs 2 and 3 start from the area
// of the output before in the same case, never from one drawn earlier or for another case;
// extent is the scene's size in mm.
OutputArea OutputAreaOf(const AreaCaseRecord& record, int output, const QSizeF& extent);
