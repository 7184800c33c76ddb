/*
 * Joins the texts of set bits, lowest first: bits 5 give texts[0] then texts[2].
 */
#include "tool_language.h"

QString SetBitTexts(unsigned bits, const TextPair* texts, int count, DisplayLanguage language) {
    QString text;
    for (int bit = 0; bit < count; ++bit) {
        if (bits & (1u << bit)) text += texts[bit].In(language);
    }
    return text;
}
