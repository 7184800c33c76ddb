#pragma once

#include <QPolygon>

#include "scan_data_buffers.h"

// Which values of a sweep are drawn as radii: the distances or the intensities.
enum class SweepValues { Distance, Intensity };

// One sweep in scene coordinates, closed through the sensor: the origin, one point per
// value at its angle, the origin again. The serial scan runs from scene angle 110° in steps
// of 0.5°; the Ethernet sweep of sweepCount values spans 320° the other way round. An
// unknown connection type gives an empty polygon.
QPolygon ScanSweepPolygon(const ScanDataBuffers& scan, SweepValues values);

// The display mode the sweep is drawn in: the chosen one.
int SweepDisplayMode(const ScanDataBuffers& scan);
