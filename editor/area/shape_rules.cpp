/*
 * Keeps a case's point lists in step with their shapes. Editing one arc end moves the other end to
 * the same radius at its own angle. Editing a rectangle corner passes its x to one corner and its
 * y to another, as RectangleSharesX and RectangleSharesY pick them. Dependent kinds keep their
 * single point at x 0, and changing a kind resets its points, except when it changes to a polygon.
 */
#include "shape_rules.h"

#include "coordinate_conversions.h"

namespace {

// Moves `partner` to the radius of `edited`, keeping the partner's own angle.
void TakeRadius(const QPoint& edited, QPoint& partner) {
    const int32_t ex = edited.x(), ey = edited.y();
    const int32_t px = partner.x(), py = partner.y();
    float editedR = 0, editedTh = 0, partnerR = 0, partnerTh = 0;
    CartesianToPolar(&ex, &ey, &editedR, &editedTh);
    CartesianToPolar(&px, &py, &partnerR, &partnerTh);
    int32_t x = 0, y = 0;
    // The edited point's radius is combined with the partner's own angle.
    PolarToCartesian(&editedR, &partnerTh, &x, &y);
    partner = QPoint(x, y);
}

void KeepArc(QList<QPoint>& points, int row) {
    // Only rows 0 and 1 move a partner; any other row changes nothing.
    if (row == 0) TakeRadius(points[0], points[1]);
    if (row == 1) TakeRadius(points[1], points[0]);
}

void KeepRectangle(QList<QPoint>& corners, int row) {
    if (row < 0 || row >= RectanglePointCount) return;
    const QPoint edited = corners[row];
    corners[RectangleSharesX(row)].setX(edited.x());
    corners[RectangleSharesY(row)].setY(edited.y());
}

QList<QPoint> StartingPoints(int32_t shape) {
    switch (shape) {
        case SHAPE_ARC:
            // The starting points all lie on one spot 20 mm out, for arc ends and rectangle
            // corners alike.
            return QList<QPoint>() << QPoint(20, 0) << QPoint(20, 0);
        case SHAPE_RECTANGLE:
            return QList<QPoint>()
                   << QPoint(20, 0) << QPoint(20, 0) << QPoint(20, 0) << QPoint(20, 0);
        default:
            // Straight, fan, ratio and any other kind except arc and rectangle start with one
            // point 20 mm forward on the axis.
            return QList<QPoint>() << QPoint(0, 20);
    }
}

}  // namespace

bool IsDependentShape(int32_t shape) {
    return shape == SHAPE_STRAIGHT || shape == SHAPE_FAN || shape == SHAPE_RATIO;
}

void KeepOutputShape(AreaCaseRecord& area, int output, int row) {
    QList<QPoint>& points = area.points(output);
    const int32_t shape = area.shape(output);
    if (shape == SHAPE_ARC && points.size() == ArcPointCount) KeepArc(points, row);
    if (shape == SHAPE_RECTANGLE && points.size() == RectanglePointCount)
        KeepRectangle(points, row);
}

void CheckDependentShapes(AreaCaseRecord& area) {
    for (int output = 1; output < AreaCaseRecord::OutputCount; ++output) {
        QList<QPoint>& points = area.points(output);
        // Only x is forced to 0; y, the value OutputAreaOf hands to the derived area, is kept.
        if (points.size() == DependentPointCount && IsDependentShape(area.shape(output)))
            points[0].setX(0);
    }
}

bool ChangeOutputShape(AreaCaseRecord& area, int output, int32_t shape) {
    // Choosing the kind the output already has returns false and keeps its points.
    if (area.shape(output) == shape) return false;
    // A change to polygon keeps the existing points: an arc's two ends become a two-vertex
    // polygon.
    if (shape != SHAPE_POLYGON) area.points(output) = StartingPoints(shape);
    area.shape(output) = shape;
    return true;
}
