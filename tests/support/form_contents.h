#pragma once

#include <QAction>
#include <QMenu>
#include <QStringList>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

// The entries of a menu or tool bar as object names: "-" for a separator, a submenu by
// the menu's name.
inline QString ActionNames(const QList<QAction*>& actions) {
    QStringList names;
    for (QAction* a : actions) {
        if (a->isSeparator())
            names << "-";
        else if (a->menu())
            names << a->menu()->objectName();
        else
            names << a->objectName();
    }
    return names.join(' ');
}

// The paragraphs of the About dialog's release notes.
inline QStringList NoteParagraphs(QWidget& about) {
    QStringList paragraphs;
    const QTextDocument* notes = about.findChild<QTextEdit*>("NoteMessage")->document();
    for (QTextBlock b = notes->begin(); b.isValid(); b = b.next()) paragraphs << b.text();
    return paragraphs;
}

// Every cell of a table, row by row.
inline QStringList CellTexts(const QTableWidget* table) {
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}
