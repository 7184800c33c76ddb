/*
 * Turns an area case's three outputs into the coloured paths that the table thumbnail draws.
 * ThumbnailLayers walks the outputs in order. Each output gets a colour from OutputColour, then
 * goes to AddOutputLayer together with the path the previous output left, so a derived kind
 * (straight, fan, ratio) cuts or scales what was built before it. FarthestPointRadius measures the
 * case on its own, from the polar radius of every point.
 */
#include "thumbnail_geometry.h"

#include "area_shape_paths.h"
#include "coordinate_conversions.h"
#include "shape_rules.h"

namespace {

constexpr int OpaqueAlpha = 200;
constexpr int DimmedAlpha = 125;
constexpr int LastOutput = AreaCaseRecord::OutputCount - 1;

// Each output has one fixed colour. Only the last output is ever dimmed, and only while it holds a
// derived kind and another output is selected: output 2 as a fan with currentOutput 0 gets alpha
// 125, otherwise 200.
QColor OutputColour(int output, int32_t shape, int currentOutput) {
    static const QColor colours[AreaCaseRecord::OutputCount] = {
        QColor(255, 255, 128), QColor(255, 128, 0), QColor(255, 0, 0)};
    QColor colour = colours[output];
    const bool dimmed =
        output == LastOutput && IsDependentShape(shape) && currentOutput != LastOutput;
    colour.setAlpha(dimmed ? DimmedAlpha : OpaqueAlpha);
    return colour;
}

// Builds the layer of one output on `reference`; returns the area the next output builds on.
QPainterPath AddOutputLayer(const AreaCaseRecord& area, int output, const QPainterPath& reference,
                            const QSizeF& scene, ThumbnailLayer layer,
                            QList<ThumbnailLayer>& layers) {
    const int32_t shape = area.shape(output);
    const QList<QPoint>& points = area.points(output);
    // A rectangle's four corners are drawn as a polygon through its points, like any polygon.
    if (shape == SHAPE_POLYGON || shape == SHAPE_RECTANGLE) {
        layer.path = RadialPolygonPath(points);
    } else if (shape == SHAPE_ARC && points.size() == ArcPointCount) {
        layer.path = SectorPath(points[0], points[1]);
        layer.outlined = false;
    } else if (output > 0 && IsDependentShape(shape) && points.size() == DependentPointCount) {
        const int value = points[0].y();
        if (shape == SHAPE_RATIO) {
            // A ratio draws the reference itself under a scale, and only when RatioScale accepts
            // the value. Either way it passes the unscaled reference on, so the next output builds
            // on the same area.
            if (RatioScale(reference, value, &layer.scale)) {
                layer.path = reference;
                layers.append(layer);
            }
            return reference;
        }
        layer.path = shape == SHAPE_STRAIGHT
                         ? StraightCutPath(reference, value, scene.width(), scene.height())
                         : FanCutPath(reference, value);
    } else {
        // A wrong point count or an unknown kind draws nothing.
        return QPainterPath();
    }
    layers.append(layer);
    return layer.path;
}

}  // namespace

float FarthestPointRadius(const AreaCaseRecord& area) {
    float farthest = 0;
    for (int output = 0; output < AreaCaseRecord::OutputCount; ++output) {
        for (const QPoint& point : area.points(output)) {
            const int32_t x = point.x(), y = point.y();
            float r = 0, th = 0;
            // Only the radius is kept; the angle is discarded.
            CartesianToPolar(&x, &y, &r, &th);
            farthest = qMax(farthest, r);
        }
    }
    return farthest;
}

QList<ThumbnailLayer> ThumbnailLayers(const AreaCaseRecord& area, int currentOutput,
                                      qreal sceneWidth, qreal sceneHeight) {
    QList<ThumbnailLayer> layers;
    // Starts empty, so output 0 never has an area to build on.
    QPainterPath reference;
    for (int output = 0; output < AreaCaseRecord::OutputCount; ++output) {
        ThumbnailLayer layer;
        layer.fill = OutputColour(output, area.shape(output), currentOutput);
        reference =
            AddOutputLayer(area, output, reference, QSizeF(sceneWidth, sceneHeight), layer, layers);
    }
    return layers;
}
