#include "tool_prompt.h"

#include "user_prompt.h"

QMessageBox::StandardButton ToolPrompt(QMessageBox::Icon icon, QWidget* parent, const BiText& title,
                                       const BiText& text, int language,
                                       QMessageBox::StandardButtons buttons) {
    return ToolPrompt(icon, parent, title, text.In(language), language, buttons);
}

QMessageBox::StandardButton ToolPrompt(QMessageBox::Icon icon, QWidget* parent, const BiText& title,
                                       const QString& text, int language,
                                       QMessageBox::StandardButtons buttons) {
    PromptRequest request;
    request.icon = icon;
    request.parent = parent;
    request.title = title.In(language);
    request.text = text;
    request.buttons = buttons;
    return ShowPrompt(request);
}
