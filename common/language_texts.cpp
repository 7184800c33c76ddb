#include "language_texts.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>
#include <QtDebug>

namespace {
// Widgets first; menu actions are not widgets but carry their text the same way. A window
// that is itself a named widget (a tab widget with its tabs) is reached by its name.
QObject* TextTarget(QWidget* window, const LanguageText& text) {
    if (text.kind == LanguageText::WindowTitle && text.object.isEmpty()) return window;
    if (text.object == window->objectName()) return window;
    if (QWidget* widget = window->findChild<QWidget*>(text.object)) return widget;
    return window->findChild<QObject*>(text.object);
}

// A table built without header items gets one, so the text does not depend on how it was built.
void SetHeaderText(QTableWidget* table, int column, const QString& value) {
    if (QTableWidgetItem* header = table->horizontalHeaderItem(column)) {
        header->setText(value);
    } else {
        table->setHorizontalHeaderItem(column, new QTableWidgetItem(value));
    }
}

void SetText(QObject* target, const LanguageText& text, const QString& value) {
    switch (text.kind) {
        case LanguageText::WindowTitle:
            static_cast<QWidget*>(target)->setWindowTitle(value);
            break;
        case LanguageText::Text:
            target->setProperty("text", value);
            break;
        case LanguageText::Title:
            target->setProperty("title", value);
            break;
        case LanguageText::TabText:
            static_cast<QTabWidget*>(target)->setTabText(text.index, value);
            break;
        case LanguageText::ItemText:
            static_cast<QComboBox*>(target)->setItemText(text.index, value);
            break;
        case LanguageText::HeaderText:
            SetHeaderText(static_cast<QTableWidget*>(target), text.index, value);
            break;
    }
}

// The widget is of the kind the row needs and holds the tab, item or column it names.
bool Fits(QObject* target, const LanguageText& text) {
    switch (text.kind) {
        case LanguageText::WindowTitle:
            return qobject_cast<QWidget*>(target);
        case LanguageText::TabText: {
            auto* tabs = qobject_cast<QTabWidget*>(target);
            return tabs && text.index < tabs->count();
        }
        case LanguageText::ItemText: {
            auto* list = qobject_cast<QComboBox*>(target);
            return list && text.index < list->count();
        }
        case LanguageText::HeaderText: {
            auto* table = qobject_cast<QTableWidget*>(target);
            return table && text.index < table->columnCount();
        }
        default:
            return target;
    }
}
}  // namespace

void ApplyLanguageTexts(QWidget* window, const LanguageTextTable& texts, DisplayLanguage language) {
    for (const LanguageText& text : texts) {
        QObject* target = TextTarget(window, text);
        if (!Fits(target, text)) {
            qWarning() << "No widget for the text of" << text.object << "in"
                       << window->objectName();
            continue;
        }
        SetText(target, text, language == LANGUAGE_ENGLISH ? text.english : text.chinese);
    }
}
