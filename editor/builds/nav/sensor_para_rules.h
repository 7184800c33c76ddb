#pragma once

#include <QString>

#include "dock_values.h"
#include "sensor_records.h"

// What the navigation scanner's sensor-parameter dock shows of a SENSOR_PARA record,
// without the widgets. The dock shows every value as it came and corrects none.

// Degrees between two reported points: 360 / ((frequency / turns a second) / samples).
// Plain IEEE arithmetic, no guard: 0 samples show 0, a frequency of -1 (a list without an
// item) shows inf.
double AngleResolution(const SENSOR_PARA& para);
// As the dock's AngleResult shows it: fixed point, six decimals.
QString AngleResolutionText(const SENSOR_PARA& para);
