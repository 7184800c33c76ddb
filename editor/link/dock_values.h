#pragma once

#include <cstdint>

// How the sensor-parameter dock's widgets turn into record values, in every build.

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

// An address word of two octets (octets 1 and 2, or octets 3 and 4).
constexpr int32_t PackAddressWord(int highOctet, int lowOctet) {
    return highOctet * 256 + lowOctet;
}
constexpr int AddressHighOctet(int32_t word) { return word >> 8; }
constexpr int AddressLowOctet(int32_t word) { return word & 0xFF; }
