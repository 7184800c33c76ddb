#pragma once

#include <QString>

#include "area_case_data.h"

// What an edit of one cell of the point tables does to the case, without the widgets.
// Columns: 0 the point number, 1 and 2 the values (x and y, or distance and angle in
// degrees). A row at or past the output's point count is the entry row of a polygon.

enum PointTableColumn { COLUMN_NUMBER = 0, COLUMN_FIRST = 1, COLUMN_SECOND = 2 };

// A number typed into a cell, read in the C locale; text that is no number counts as 0.
// Values are bounded so that every coordinate derived from them fits an int32.
float ParseCellNumber(const QString& text);

// Millimetres kept for a typed value: truncated toward zero, then up by one when the dropped
// fraction is 0.5 or more (12.5 gives 13, -12.5 and -12.7 give -12).
int32_t CellNumberToMillimetres(float value);

// Edit of the X/Y table of `output`: an existing point takes the value and the shape rules
// run; typing a value other than 0 into the entry row appends a point.
void EditXYCell(AreaCaseRecord& area, int output, int row, int column, const QString& text);

// Edit of the distance/angle table of `output`: the point is rewritten through the polar form.
void EditPolarCell(AreaCaseRecord& area, int output, int row, int column, const QString& text);

// Delete key on a table of `output` whose current row is `row` (-1 for none). Returns true
// when the key counts as an edit (the point, if any, was removed from a polygon).
bool DeletePolygonPoint(AreaCaseRecord& area, int output, int row);
