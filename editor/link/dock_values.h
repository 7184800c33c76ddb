#pragma once

#include <cstdint>

// How the sensor-parameter dock's widgets turn into record values, in every build.

// The value a list contributes to its field: its index, or the field's current value while
// the list has no current item (-1), so that a blank list never writes -1.
constexpr int32_t ListValueOrKept(int index, int32_t kept) { return index >= 0 ? index : kept; }

// An address word of two octets (octets 1 and 2, or octets 3 and 4).
constexpr int32_t PackAddressWord(int highOctet, int lowOctet) {
    return highOctet * 256 + lowOctet;
}
constexpr int AddressHighOctet(int32_t word) { return word >> 8; }
constexpr int AddressLowOctet(int32_t word) { return word & 0xFF; }
