/*
 * Shows tool message boxes through ShowPrompt, resolving the title and, when given as a pair, the
 * text in the chosen language.
 */
#include "tool_prompt.h"

#include "user_prompt.h"

QMessageBox::StandardButton ToolPrompt(QMessageBox::Icon icon, QWidget* parent,
                                       const TextPair& title, const TextPair& text,
                                       DisplayLanguage language,
                                       QMessageBox::StandardButtons buttons) {
    // The text is resolved in the given language here, then passed to the QString overload, so
    // both overloads build the request the same way.
    return ToolPrompt(icon, parent, title, text.In(language), language, buttons);
}

QMessageBox::StandardButton ToolPrompt(QMessageBox::Icon icon, QWidget* parent,
                                       const TextPair& title, const QString& text,
                                       DisplayLanguage language,
                                       QMessageBox::StandardButtons buttons) {
    PromptRequest request;
    request.icon = icon;
    request.parent = parent;
    // Only the title is resolved here, because the text arrives already composed.
    request.title = title.In(language);
    request.text = text;
    request.buttons = buttons;
    // The button pressed is whatever ShowPrompt returns for this request.
    return ShowPrompt(request);
}
