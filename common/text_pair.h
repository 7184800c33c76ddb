#pragma once

#include <QString>

#include "display_language.h"

// One text in both languages, as the program's own UTF-8 literals.
struct TextPair {
    const char* chinese;
    const char* english;

    QString In(DisplayLanguage language) const {
        return QString::fromUtf8(language == LANGUAGE_ENGLISH ? english : chinese);
    }
};
