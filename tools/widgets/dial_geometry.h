#pragma once

#include <QPointF>

// The dial's polar rule: face angle in degrees counter-clockwise from the positive x axis,
// y growing downwards, and the dial's own value of pi.
namespace DialGeometry {

constexpr double kPi = 3.1415926;

inline double Radians(double degrees) { return degrees * kPi / 180; }

QPointF PolarPoint(double radius, double degrees);

}  // namespace DialGeometry
