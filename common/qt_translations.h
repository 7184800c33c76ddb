#pragma once

#include "display_language.h"

// Qt's own texts (the standard buttons of message boxes, the file dialogs, the context
// menus of input fields) in the program's language. Debian ships Qt's Chinese catalogue in
// qttranslations5-l10n; without it Qt's English texts stay. False when the catalogue for
// Chinese could not be loaded.
bool UseQtTranslations(DisplayLanguage language);
