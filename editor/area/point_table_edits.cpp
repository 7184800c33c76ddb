/*
 * Applies edits typed into the point tables to a case record. Text is parsed, clamped and turned
 * into whole millimetres, then written into an existing point: directly for X/Y, through the polar
 * form for distance and angle. After that the arc and rectangle rules run and, for outputs 2 and
 * 3, the dependent-shape rule runs. A nonzero value in the entry row appends a point instead, and
 * Delete removes a polygon point.
 */
#include "point_table_edits.h"

#include <QLocale>
#include <cmath>

#include "coordinate_conversions.h"
#include "shape_rules.h"

namespace {

constexpr float CellValueLimit = static_cast<float>(CoordinateLimit);
// The radius of a point entered by its angle alone; at radius 0 it would sit on the sensor
// whatever the angle.
constexpr float EntryAngleRadius = 20.0f;

void ApplyShapeRules(AreaCaseRecord& area, int output, int row) {
    KeepOutputShape(area, output, row);
    // Output 0 is never re-pinned here; edits of later outputs re-pin the forward point of every
    // dependent output.
    if (output > 0) CheckDependentShapes(area);
}

bool IsExistingPoint(const AreaCaseRecord& area, int output, int row) {
    return row >= 0 && row < area.points(output).size();
}

QPoint FromPolar(float r, float th) {
    int32_t x = 0, y = 0;
    PolarToCartesian(&r, &th, &x, &y);
    return QPoint(x, y);
}

}  // namespace

float ParseCellNumber(const QString& text) {
    bool ok = false;
    const float value = QLocale::c().toFloat(text.trimmed(), &ok);
    // Text that is no number, infinity and NaN all read as 0.
    if (!ok || !std::isfinite(value)) return 0.0f;
    // Clamped to plus or minus CoordinateLimit, so an overlong value turns into the limit instead
    // of overflowing.
    return std::fmax(-CellValueLimit, std::fmin(CellValueLimit, value));
}

int32_t CellNumberToMillimetres(float value) {
    int32_t v = static_cast<int32_t>(value);
    // Example: 7.49 gives 7, because 0.49 is below 0.5.
    if (value - static_cast<float>(v) >= 0.5f) ++v;
    return v;
}

void EditXYCell(AreaCaseRecord& area, int output, int row, int column, const QString& text) {
    QList<QPoint>& points = area.points(output);
    const float value = ParseCellNumber(text);
    // A negative row passes this test but not IsExistingPoint: nothing is written, yet the shape
    // rules still run.
    if (row < points.size()) {
        if (IsExistingPoint(area, output, row)) {
            if (column == COLUMN_FIRST) points[row].setX(CellNumberToMillimetres(value));
            if (column == COLUMN_SECOND) points[row].setY(CellNumberToMillimetres(value));
        }
        ApplyShapeRules(area, output, row);
        return;
    }
    // A 0 typed into the entry row adds nothing, so an untouched entry cell never creates a point
    // at the sensor.
    if (value == 0.0f) return;
    QPoint added(0, 0);
    // The other coordinate starts at 0: typing 150 into the x cell appends (150, 0).
    if (column == COLUMN_FIRST) added.setX(CellNumberToMillimetres(value));
    if (column == COLUMN_SECOND) added.setY(CellNumberToMillimetres(value));
    points.append(added);
}

void EditPolarCell(AreaCaseRecord& area, int output, int row, int column, const QString& text) {
    QList<QPoint>& points = area.points(output);
    const float value = ParseCellNumber(text);
    if (row < points.size()) {
        if (IsExistingPoint(area, output, row)) {
            const int32_t x = points[row].x(), y = points[row].y();
            float r = 0, th = 0;
            // The unedited polar component comes from the current point, so changing the distance
            // keeps the angle and changing the angle keeps the distance.
            CartesianToPolar(&x, &y, &r, &th);
            if (column == COLUMN_FIRST) r = value;
            // The table shows degrees; the conversion works in radians.
            if (column == COLUMN_SECOND) th = value * DegToRad;
            points[row] = FromPolar(r, th);
        }
        ApplyShapeRules(area, output, row);
        return;
    }
    if (value == 0.0f) return;
    // A distance alone puts the new point at angle 0; an angle alone puts it EntryAngleRadius mm
    // out.
    if (column == COLUMN_FIRST) points.append(FromPolar(value, 0.0f));
    if (column == COLUMN_SECOND) points.append(FromPolar(EntryAngleRadius, value * DegToRad));
}

bool DeletePolygonPoint(AreaCaseRecord& area, int output, int row) {
    QList<QPoint>& points = area.points(output);
    if (area.shape(output) != SHAPE_POLYGON) return false;
    // For outputs 2 and 3 an empty list does not stop here, so with row -1 the call still returns
    // true.
    if (output == 0 && points.isEmpty()) return false;
    if (row >= points.size()) return false;
    // Row -1, meaning no current row, removes nothing but still counts as an edit.
    if (row >= 0) points.removeAt(row);
    return true;
}
