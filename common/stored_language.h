#pragma once

#include "display_language.h"

// "Language" as every settings store keeps it: 1 is English; any other value, or none,
// Chinese. What is written back is only ever 1 or 0.
constexpr int kStoredEnglish = 1;
constexpr int kStoredChinese = 0;

constexpr DisplayLanguage LanguageFromStored(int stored) {
    return stored == kStoredEnglish ? LANGUAGE_ENGLISH : LANGUAGE_CHINESE;
}

constexpr int StoredLanguage(DisplayLanguage language) {
    return language == LANGUAGE_ENGLISH ? kStoredEnglish : kStoredChinese;
}
