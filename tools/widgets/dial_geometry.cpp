/*
 * Converts dial polar positions to scene points, e.g. PolarPoint(200, 90) gives roughly (0, -200).
 */
#include "dial_geometry.h"

#include <cmath>

QPointF DialGeometry::PolarPoint(double radius, double degrees) {
    const double a = Radians(degrees);
    return QPointF(radius * std::cos(a), -radius * std::sin(a));
}
