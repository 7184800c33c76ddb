#pragma once

#include "language_texts.h"

// The start dialog's language switch, the same in every build; the model list keeps the
// build's own entries.
const LanguageTextTable& CreateTexts();
