#pragma once

#include <array>
#include <cstdint>

#include "sensor_records.h"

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

// The value a list contributes to its field: its index, or the field's current value while
// the list has no current item (-1), so that a blank list never writes -1.
constexpr int32_t ListValueOrKept(int index, int32_t kept) { return index >= 0 ? index : kept; }

// A list value its list holds; otherwise `held`, the value kept so far, where the list holds
// that, and `fallback` where it does not.
constexpr int32_t FitListValue(int32_t value, int32_t held, int32_t fallback, int listSize) {
    if (value >= 0 && value < listSize) return value;
    return held >= 0 && held < listSize ? held : fallback;
}

// The stored byte an octet box stands for after the box was edited: the box's value when
// it differs from what the box showed of `stored` (clamped to its range), else `stored`, so
// a byte the box cannot show (10 in a box from 192) survives edits of the other boxes.
constexpr int EditedOctet(int stored, int shown, int minimum, int maximum) {
    const int showing = stored < minimum ? minimum : (stored > maximum ? maximum : stored);
    return shown == showing ? stored : shown;
}

// An address word of two octets (field 18: octets 1 and 2; field 19: octets 3 and 4).
constexpr int32_t PackAddressWord(int highOctet, int lowOctet) {
    return highOctet * 256 + lowOctet;
}
constexpr int AddressHighOctet(int32_t word) { return word >> 8; }
constexpr int AddressLowOctet(int32_t word) { return word & 0xFF; }
