#pragma once

#include <QString>
#include <QVector>

#include "display_language.h"

class QWidget;

// One text of a window in both languages. The language switch of a window is its table
// applied to it, so a program that differs in a text changes a row, not a routine.
struct LanguageText {
    enum Kind {
        WindowTitle,  // the window's title, or with an object that widget's (a dock's)
        Text,         // "text" of a label, button, line edit or action
        Title,        // "title" of a group box or menu
        TabText,      // text of tab `index` of a tab widget
        ItemText,     // text of item `index` of a list box, replaced in place
        HeaderText,   // text of column header `index` of a table
    };
    QString object;  // object name of the widget or action (the window's own name reaches it)
    Kind kind;
    int index;
    QString chinese;
    QString english;
};
using LanguageTextTable = QVector<LanguageText>;

// Sets every text of the table on `window` and its children (widgets and actions). A list box keeps
// its items, their data and its current index, so no index-change signal fires. A row whose widget
// is missing is a programming error and is reported as a warning.
void ApplyLanguageTexts(QWidget* window, const LanguageTextTable& texts, DisplayLanguage language);
