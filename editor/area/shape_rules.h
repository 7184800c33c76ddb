#pragma once

#include "area_case_data.h"

// How the point list of each shape kind is read, and the rules that keep a list consistent
// with its kind after one point was edited. Outputs are numbered 0..2 here.

constexpr int ArcPointCount = 2;
constexpr int RectanglePointCount = 4;
constexpr int DependentPointCount = 1;

// Rectangle corners 0 (xa, ya), 1 (xa, yb), 2 (xb, yb), 3 (xb, ya): the neighbour that shares
// a corner's x, and the one that shares its y.
constexpr int RectangleSharesX(int corner) { return corner ^ 1; }
constexpr int RectangleSharesY(int corner) { return 3 - corner; }

// Straight, fan and ratio: one point (0, value) that derives the outline from the output before.
bool IsDependentShape(int32_t shape);

// After point `row` of `output` was edited, make its partners agree: the other end of an arc
// takes the edited radius, the two neighbours of a rectangle corner take one coordinate each.
// Lists of the wrong size for their kind, polygons and derived kinds are left alone.
void KeepOutputShape(AreaCaseRecord& area, int output, int row);

// Puts the single point of a derived kind of outputs 2 and 3 back on the y axis.
void CheckDependentShapes(AreaCaseRecord& area);

// Gives an output a new shape kind with that kind's starting points (a polygon keeps the
// points it has). Returns false, changing nothing, when the output already has that kind.
bool ChangeOutputShape(AreaCaseRecord& area, int output, int32_t shape);
