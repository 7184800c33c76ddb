#pragma once

#include <cstdint>
#include <optional>

#include "display_language.h"

// The link keeps its message language in a code of its own, the reverse of the windows':
// 0 English, 1 Chinese; any other code shows no messages at all.
constexpr int32_t kLinkEnglish = 0;
constexpr int32_t kLinkChinese = 1;

constexpr int32_t LinkLanguageCode(DisplayLanguage language) {
    return language == LANGUAGE_ENGLISH ? kLinkEnglish : kLinkChinese;
}

// The language of the link's messages; none for a code that keeps the link silent.
constexpr std::optional<DisplayLanguage> LinkMessageLanguage(int32_t code) {
    switch (code) {
        case kLinkEnglish:
            return LANGUAGE_ENGLISH;
        case kLinkChinese:
            return LANGUAGE_CHINESE;
        default:
            return std::nullopt;
    }
}
