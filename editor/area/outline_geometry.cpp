#include "outline_geometry.h"

#include <QMap>
#include <QTransform>
#include <cmath>

#include "coordinate_conversions.h"

namespace {

struct Polar {
    float r = 0;
    float th = 0;
};

Polar PolarOf(const QPoint& point) {
    const int32_t x = point.x();
    const int32_t y = point.y();
    Polar polar;
    PointToPolar(&x, &y, &polar.r, &polar.th);
    return polar;
}

float AngleOf(const QPoint& point) { return PolarOf(point).th; }

float RadiusOf(const QPoint& point) { return PolarOf(point).r; }

QPoint AtRadius(float radius, const QPoint& direction) {
    float th = AngleOf(direction);
    QPoint result;
    PolarToCartesian(&radius, &th, &result.rx(), &result.ry());
    return result;
}

OutputArea PolygonArea(const QList<QPoint>& points) {
    OutputArea area;
    area.drawn = true;
    area.path.addPolygon(RadialPolygon(points));
    area.path.setFillRule(Qt::WindingFill);
    area.passedOn = area.path;
    return area;
}

OutputArea ArcArea(const QList<QPoint>& points) {
    OutputArea area;
    if (points.size() != 2) return area;
    area.drawn = true;
    area.outlined = false;
    const float th0 = AngleOf(points[0]);
    const float th1 = AngleOf(points[1]);
    const qreal r = qMax(RadiusOf(points[0]), RadiusOf(points[1]));
    if (r <= 0) return area;
    const float from = qMin(th0, th1);
    const float to = qMax(th0, th1);
    area.path.moveTo(0, 0);
    area.path.arcTo(QRectF(-r, -r, 2 * r, 2 * r), from * RadToDeg, (to - from) * RadToDeg);
    area.path.closeSubpath();
    area.passedOn = area.path;
    return area;
}

OutputArea DerivedArea(int32_t shape, const QPoint& point, const QPainterPath& source,
                       const QSizeF& extent) {
    OutputArea area;
    area.drawn = true;
    const qreal limit = point.y();
    if (shape == SHAPE_STRAIGHT) {
        const qreal w = extent.width();
        const qreal h = extent.height();
        QPainterPath cut;
        cut.addRect(QRectF(-w / 2, h / 2, w, -limit - h / 2).normalized());
        area.path = source.intersected(cut);
        area.passedOn = area.path;
    } else if (shape == SHAPE_FAN) {
        QPainterPath fan;
        fan.moveTo(0, 0);
        fan.arcTo(QRectF(-limit, -limit, 2 * limit, 2 * limit), -45, 270);
        fan.closeSubpath();
        area.path = source.intersected(fan);
        area.passedOn = area.path;
    } else {
        const qreal height = source.boundingRect().height();
        const qreal factor = height > 0 && limit < height ? limit / height : 1.0;
        area.path = QTransform::fromScale(factor, factor).map(source);
        area.passedOn = source;
    }
    return area;
}

bool IsDerived(int32_t shape) {
    return shape == SHAPE_STRAIGHT || shape == SHAPE_FAN || shape == SHAPE_RATIO;
}

}  // namespace

QPointF AreaToScene(const QPoint& point) { return QPointF(point.x(), -point.y()); }

QPoint SceneToArea(const QPointF& scenePos) {
    return QPoint(static_cast<int>(std::trunc(scenePos.x())),
                  static_cast<int>(std::trunc(-scenePos.y())));
}

QPolygonF RadialPolygon(const QList<QPoint>& points) {
    QMap<float, QPoint> byAngle;
    for (const QPoint& p : points) byAngle.insert(AngleOf(p), p);
    QPolygonF polygon;
    polygon.reserve(byAngle.size() + 2);
    polygon << QPointF(0, 0);
    for (const QPoint& p : byAngle) polygon << AreaToScene(p);
    polygon << QPointF(0, 0);
    return polygon;
}

OutputArea OutputAreaOf(const AreaCaseRecord& record, int output, const QSizeF& extent) {
    if (output < 0 || output >= AreaCaseRecord::OutputCount) return OutputArea();
    const int32_t shape = record.shape(output);
    const QList<QPoint>& points = record.points(output);
    if (shape == SHAPE_POLYGON || shape == SHAPE_RECTANGLE) return PolygonArea(points);
    if (shape == SHAPE_ARC) return ArcArea(points);
    if (output == 0 || !IsDerived(shape) || points.size() != 1) return OutputArea();
    // The source is rebuilt from this very case, so a derived area never shows an
    // outline left over from another case or an earlier paint.
    const QPainterPath source = OutputAreaOf(record, output - 1, extent).passedOn;
    return DerivedArea(shape, points.first(), source, extent);
}

bool KeepShapePartners(QList<QPoint>* points, int32_t shape, int edited) {
    if (shape == SHAPE_ARC && points->size() == 2) {
        if (edited == 0 || edited == 1) {
            const int partner = 1 - edited;
            (*points)[partner] = AtRadius(RadiusOf(points->at(edited)), points->at(partner));
        }
        return true;
    }
    if (shape == SHAPE_RECTANGLE && points->size() == 4) {
        // Corners 0/1 and 2/3 share x, corners 1/2 and 3/0 share y.
        static const int takesX[4] = {1, 0, 3, 2};
        static const int takesY[4] = {3, 2, 1, 0};
        if (edited >= 0 && edited < 4) {
            const QPoint corner = points->at(edited);
            (*points)[takesX[edited]].setX(corner.x());
            (*points)[takesY[edited]].setY(corner.y());
        }
        return true;
    }
    return false;
}
