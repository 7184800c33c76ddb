#pragma once

#include "language_texts.h"
#include "tool_language.h"

// A window's text table in the tool's language.
inline void ApplyToolTexts(QWidget* window, const LanguageTextTable& texts, int language) {
    ApplyLanguageTexts(window, texts,
                       language == LANGUAGE_ENGLISH ? LANGUAGE_ENGLISH : LANGUAGE_CHINESE);
}
