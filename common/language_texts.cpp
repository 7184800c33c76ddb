#include "language_texts.h"

#include <QTabWidget>
#include <QWidget>
#include <QtDebug>

namespace {
QWidget* TextTarget(QWidget* window, const LanguageText& text) {
    if (text.kind == LanguageText::WindowTitle) return window;
    return window->findChild<QWidget*>(text.object);
}

void SetText(QWidget* target, const LanguageText& text, const QString& value) {
    switch (text.kind) {
        case LanguageText::WindowTitle:
            target->setWindowTitle(value);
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
    }
}

bool Fits(QWidget* target, const LanguageText& text) {
    return target && (text.kind != LanguageText::TabText || qobject_cast<QTabWidget*>(target));
}
}  // namespace

void ApplyLanguageTexts(QWidget* window, const LanguageTextTable& texts, TextLanguage language) {
    for (const LanguageText& text : texts) {
        QWidget* target = TextTarget(window, text);
        if (!Fits(target, text)) {
            qWarning() << "No widget for the text of" << text.object << "in"
                       << window->objectName();
            continue;
        }
        SetText(target, text, language == TextLanguage::English ? text.english : text.chinese);
    }
}
