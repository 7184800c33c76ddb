#pragma once

#include <QList>
#include <QPainterPath>
#include <QPoint>

// The filled outlines of the shape kinds, in drawing coordinates: an area point (x, y) lies
// at (x, -y), with the scanner at the origin.

// A polygon or rectangle: from the scanner through the points in ascending angle and back.
// Of two points at the same angle only the later one is a vertex.
QPainterPath RadialPolygonPath(const QList<QPoint>& points);

// An arc: the sector from the scanner between the angles of the two points, at the larger
// of their radii.
QPainterPath SectorPath(const QPoint& first, const QPoint& second);

// Straight: the part of `reference` behind the line y = `value`, within the scene square.
QPainterPath StraightCutPath(const QPainterPath& reference, int value, qreal sceneWidth,
                             qreal sceneHeight);

// Fan: the part of `reference` within `value` of the scanner, outside the 90 degree wedge
// behind it.
QPainterPath FanCutPath(const QPainterPath& reference, int value);

// Ratio: the scale at which `reference` is drawn about the scanner so that it is at most
// `value` high. False when nothing is to be drawn: a value of 0 or less, or a reference that
// is empty or flat, has no meaningful scale.
bool RatioScale(const QPainterPath& reference, int value, qreal* scale);
