#include "tool_language.h"

QString SetBitTexts(unsigned bits, const BiText* texts, int count, int language) {
    QString text;
    for (int bit = 0; bit < count; ++bit) {
        if (bits & (1u << bit)) text += texts[bit].In(language);
    }
    return text;
}
