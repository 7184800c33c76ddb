#pragma once

#include "language_texts.h"
#include "search_state_label.h"

// The start dialog's language switch, the same in every build; the model list keeps the
// build's own entries.
const LanguageTextTable& CreateTexts();

// A connect with no scanner chosen: this dialog searches again with its refresh button.
extern const NothingChosenTexts kCreateNothingChosen;
