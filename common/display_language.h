#pragma once

#include <cstdint>

// The language a program shows its texts in, with the values its main window holds. The
// scanner link and the settings stores code it their own way and convert at that edge.
enum DisplayLanguage : int32_t { LANGUAGE_CHINESE = 0, LANGUAGE_ENGLISH = 1 };
