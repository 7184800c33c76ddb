/*
 * Builds the filled outlines the area editor draws: radial polygons and sectors from area points,
 * and the straight, fan and ratio forms cut or scaled from a reference outline.
 */
#include "area_shape_paths.h"

#include <QMap>

#include "coordinate_conversions.h"
#include "outline_geometry.h"

namespace {

// A sector from -45 degrees sweeping 270 ends at 225, leaving out the 90 degree wedge around 270,
// the side where area y is negative.
constexpr qreal FanStartDegrees = -45.0;
constexpr qreal FanSweepDegrees = 270.0;

struct Polar {
    float r = 0;
    float th = 0;
};

Polar ToPolar(const QPoint& point) {
    const int32_t x = point.x(), y = point.y();
    Polar polar;
    CartesianToPolar(&x, &y, &polar.r, &polar.th);
    return polar;
}

QPainterPath SectorFromScanner(qreal radius, qreal startDegrees, qreal sweepDegrees) {
    QPainterPath path;
    path.moveTo(0, 0);
    path.arcTo(QRectF(-radius, -radius, 2 * radius, 2 * radius), startDegrees, sweepDegrees);
    path.closeSubpath();
    return path;
}

}  // namespace

QPainterPath RadialPolygonPath(const QList<QPoint>& points) {
    QMap<float, QPoint> byAngle;
    // The QMap keeps one point per angle and iterates in ascending angle.
    for (const QPoint& point : points) byAngle.insert(ToPolar(point).th, point);
    QPolygonF polygon;
    polygon << QPointF(0, 0);
    for (const QPoint& point : qAsConst(byAngle)) polygon << AreaToScene(point);
    polygon << QPointF(0, 0);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(polygon);
    return path;
}

QPainterPath SectorPath(const QPoint& first, const QPoint& second) {
    const Polar a = ToPolar(first), b = ToPolar(second);
    const float radius = qMax(a.r, b.r);
    const float startDegrees = qMin(a.th, b.th) * RadToDeg;
    const float endDegrees = qMax(a.th, b.th) * RadToDeg;
    return SectorFromScanner(radius, startDegrees, endDegrees - startDegrees);
}

QPainterPath StraightCutPath(const QPainterPath& reference, int value, qreal sceneWidth,
                             qreal sceneHeight) {
    const QRectF behindLine(-sceneWidth * 0.5, sceneHeight * 0.5, sceneWidth,
                            -qreal(value) - sceneHeight * 0.5);
    QPainterPath cut;
    cut.addRect(behindLine.normalized());
    return reference.intersected(cut);
}

QPainterPath FanCutPath(const QPainterPath& reference, int value) {
    return reference.intersected(SectorFromScanner(value, FanStartDegrees, FanSweepDegrees));
}

bool RatioScale(const QPainterPath& reference, int value, qreal* scale) {
    const qreal height = reference.boundingRect().height();
    if (height <= 0 || value <= 0) return false;
    *scale = value < height ? value / height : 1.0;
    return true;
}
