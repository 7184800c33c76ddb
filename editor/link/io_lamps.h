#pragma once

#include <QString>

// The lamp pictures of the scanner's six inputs, three outputs and fault, shared by the
// IO-simulation dock's buttons and the live lamps below the view.

constexpr int InputLampCount = 6;
constexpr int OutputLampCount = 3;

// Picture of input `bit` (0..5) or output `bit` (0..2) when the bit is `set`.
QString InputLampPicture(int bit, bool set);
QString OutputLampPicture(int bit, bool set);
QString FaultLampPicture(bool set);
