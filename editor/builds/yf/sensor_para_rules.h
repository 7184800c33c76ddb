#pragma once

#include "dock_values.h"
#include "sensor_records.h"

// What the YF scanner's sensor-parameter dock does with a SENSOR_PARA record, without the
// widgets.

// Record fields the dock shows and reads only on an Ethernet connection: the Ethernet mode,
// the angle resolution and the two address words. On a serial link they keep their values.
constexpr bool IsEthernetOnlyField(int field) { return field == 16 || field == 18 || field >= 20; }

// The dock's defaults: the interfaces at their first entries, both bus addresses 127, motor
// speed 1200, zero value 1780 and the address 192.168.1.88. The Ethernet mode, the scan
// frequency, the angle resolution and the filter level are left as they are.
void SetSensorParaDefaults(SENSOR_PARA& para);

// A scan frequency above 1 and a filter level above 3 become 0 before the dock shows them,
// so the next write sends what the dock shows. No other field is corrected.
void CorrectSensorParaForDock(SENSOR_PARA& para);
