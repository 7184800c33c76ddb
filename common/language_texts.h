#pragma once

#include <QString>
#include <QVector>

class QWidget;

enum class TextLanguage { Chinese, English };

// One text of a window in both languages. The language switch of a window is its table
// applied to it, so a program that differs in a text changes a row, not a routine.
struct LanguageText {
    enum Kind {
        WindowTitle,  // the window's title; object is empty
        Text,         // "text" of a label, button or action
        Title,        // "title" of a group box or menu
        TabText,      // text of tab `index` of a tab widget
        ItemText,     // text of item `index` of a combo box; its choice stays
    };
    QString object;  // object name of the widget or action (the window's own name reaches it)
    Kind kind;
    int index;
    QString chinese;
    QString english;
};
using LanguageTextTable = QVector<LanguageText>;

// Sets every text of the table on `window` and its children (widgets and actions). A row
// whose object is missing is a programming error and is reported as a warning.
void ApplyLanguageTexts(QWidget* window, const LanguageTextTable& texts, TextLanguage language);
