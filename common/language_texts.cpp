#include "language_texts.h"

#include <QComboBox>
#include <QTabWidget>
#include <QWidget>
#include <QtDebug>

namespace {
// Widgets first; menu actions are not widgets but carry their text the same way. A window
// that is itself a named widget (a tab widget with its tabs) is reached by its name.
QObject* TextTarget(QWidget* window, const LanguageText& text) {
    if (text.kind == LanguageText::WindowTitle || text.object == window->objectName()) {
        return window;
    }
    if (QWidget* widget = window->findChild<QWidget*>(text.object)) return widget;
    return window->findChild<QObject*>(text.object);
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
    }
}

bool Fits(QObject* target, const LanguageText& text) {
    switch (text.kind) {
        case LanguageText::TabText:
            return qobject_cast<QTabWidget*>(target);
        case LanguageText::ItemText:
            return qobject_cast<QComboBox*>(target);
        default:
            return target;
    }
}
}  // namespace

void ApplyLanguageTexts(QWidget* window, const LanguageTextTable& texts, TextLanguage language) {
    for (const LanguageText& text : texts) {
        QObject* target = TextTarget(window, text);
        if (!Fits(target, text)) {
            qWarning() << "No widget for the text of" << text.object << "in"
                       << window->objectName();
            continue;
        }
        SetText(target, text, language == TextLanguage::English ? text.english : text.chinese);
    }
}
