#pragma once

#include <QPolygon>

#include "scan_data_buffers.h"

// Which values of a sweep are drawn as radii: the distances or the intensities.
enum class SweepValues { Distance, Intensity };

// One sweep in scene coordinates, from the sensor at the origin: one point per value at its
// angle. In the base build the serial scan runs from scene angle 110° in steps of 0.5°, the
// Ethernet sweep of sweepCount values spans 320° the other way round, and the polygon closes
// at the origin again; other builds place the points as their scanners measure them. An
// unknown connection type gives an empty polygon.
QPolygon ScanSweepPolygon(const ScanDataBuffers& scan, SweepValues values);

// The display mode the sweep is drawn in: the chosen one.
int SweepDisplayMode(const ScanDataBuffers& scan);

// Whether the view's background draws the scanner's axes and shades its blind zone behind
// the scan field: not for a scanner that sees all round.
bool ViewDrawsAxesAndShade();
