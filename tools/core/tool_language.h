#pragma once

#include <QString>

#include "text_pair.h"

// The texts of the bits set among bits 0 to count - 1, in bit order, with nothing between.
QString SetBitTexts(unsigned bits, const TextPair* texts, int count, DisplayLanguage language);
