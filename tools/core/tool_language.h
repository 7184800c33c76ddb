#pragma once

#include <QString>

#include "display_language.h"

// One text in both languages.
struct BiText {
    const char* chinese;
    const char* english;

    QString In(int language) const {
        return QString::fromUtf8(language == LANGUAGE_ENGLISH ? english : chinese);
    }
};

// The texts of the bits set among bits 0 to count - 1, in bit order, with nothing between.
QString SetBitTexts(unsigned bits, const BiText* texts, int count, int language);
