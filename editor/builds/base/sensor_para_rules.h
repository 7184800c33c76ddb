#pragma once

#include <array>
#include <cstdint>

#include "dock_values.h"
#include <sensor_records.h>

// What the sensor-parameter dock can show of a SENSOR_PARA record, without the widgets.

// Number of items in the dock's list of each field; 0 for the fields a number box shows.
constexpr std::array<int, SENSOR_PARA::Count> SensorParaListSizes = {6, 5, 3, 3, 0, 5, 3, 3, 0, 4,
                                                                     2, 2, 5, 4, 2, 2, 6, 2, 0, 0};

// Fields the dock shows and reads only on an Ethernet connection (the angle resolution,
// the Ethernet mode and the address).
constexpr bool IsEthernetOnlyField(int field) { return field == 12 || field >= 17; }

// Replaces every list value the dock cannot show with the list's fallback entry (0; 1,
// that is 0.050 degrees, for the angle resolution), so that a later write sends a value the
// scanner accepts rather than a leftover. The Ethernet-only fields are corrected only on an
// Ethernet connection; otherwise the dock does not read them and they are kept as they are.
void CorrectSensorParaForDock(SENSOR_PARA& para, bool ethernet);
