/*
 * Turns a case record's point lists into the painter paths the view fills. Polygons and rectangles
 * become one path through their points, and a two-point arc becomes a sector drawn without
 * outline. A straight, fan or ratio kind with exactly one point is derived from the region the
 * output before passes on, computed again by recursing into the same record. Any other list leaves
 * the area undrawn. The two point conversions flip y between area and scene.
 */
#include "outline_geometry.h"

#include <QTransform>
#include <cmath>

#include "area_shape_paths.h"
#include "shape_rules.h"

namespace {

OutputArea DerivedArea(int32_t shape, int value, const QPainterPath& source, const QSizeF& extent) {
    OutputArea area;
    area.drawn = true;
    if (shape == SHAPE_RATIO) {
        // Drawn scaled about the sensor; the next output derives from the unscaled source.
        qreal scale = 1.0;
        // When RatioScale fails, the path stays empty but drawn is still true, and the source
        // still goes to the next output unscaled.
        if (RatioScale(source, value, &scale)) {
            area.path = QTransform::fromScale(scale, scale).map(source);
            area.outlineWidth = scale;
        }
        area.passedOn = source;
        return area;
    }
    area.path = shape == SHAPE_STRAIGHT
                    ? StraightCutPath(source, value, extent.width(), extent.height())
                    : FanCutPath(source, value);
    area.passedOn = area.path;
    return area;
}

}  // namespace

QPointF AreaToScene(const QPoint& point) { return QPointF(point.x(), -qreal(point.y())); }

QPoint SceneToArea(const QPointF& scenePos) {
    // Truncation, not rounding: scene (12.7, -3.9) gives area point (12, 3).
    return QPoint(static_cast<int>(std::trunc(scenePos.x())),
                  static_cast<int>(std::trunc(-scenePos.y())));
}

OutputArea OutputAreaOf(const AreaCaseRecord& record, int output, const QSizeF& extent) {
    OutputArea area;
    if (output < 0 || output >= AreaCaseRecord::OutputCount) return area;
    const int32_t shape = record.shape(output);
    const QList<QPoint>& points = record.points(output);
    if (shape == SHAPE_POLYGON || shape == SHAPE_RECTANGLE) {
        area.path = RadialPolygonPath(points);
    } else if (shape == SHAPE_ARC && points.size() == ArcPointCount) {
        area.path = SectorPath(points[0], points[1]);
        area.outlined = false;
    } else if (output > 0 && IsDependentShape(shape) && points.size() == DependentPointCount) {
        // The recursion always ends, because output 0 never enters this branch.
        const QPainterPath source = OutputAreaOf(record, output - 1, extent).passedOn;
        return DerivedArea(shape, points[0].y(), source, extent);
    } else {
        return area;
    }
    area.drawn = true;
    area.passedOn = area.path;
    return area;
}
