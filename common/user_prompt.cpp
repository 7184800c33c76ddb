/*
 * Routes every message box through ShowPrompt, which hands the request to the installed answerer
 * when there is one and otherwise builds a real QMessageBox. The four shorthands fill a
 * PromptRequest with their icon and pass it along the same path, so an installed answerer sees
 * them too.
 */
#include "user_prompt.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QSpacerItem>

namespace {
// Not owned: the pointer stays until InstallPromptAnswerer replaces it, so a caller must install
// nullptr before destroying its answerer.
PromptAnswerer* installedAnswerer = nullptr;

// A window manager draws the title in a bold font beside its icon and three buttons; a
// box narrower than that shows its title as "···".
int TitleBarWidth(const QMessageBox& box) {
    QFont font = box.font();
    font.setBold(true);
    // For a title 200 pixels wide in bold, the box is kept at least 360 pixels wide.
    return QFontMetrics(font).horizontalAdvance(box.windowTitle()) + MessageBoxTitleRoom;
}

void KeepTitleReadable(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    // The spacer sits in a new row below everything else, spanning every column, so it widens the
    // box without moving any of its parts; a box whose layout is no grid is left as it is.
    grid->addItem(new QSpacerItem(TitleBarWidth(box), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

QMessageBox::StandardButton ShowReal(const PromptRequest& r) {
    QMessageBox box(r.icon, r.title, r.text, r.buttons, r.parent);
    KeepTitleReadable(box);
    if (r.defaultButton != QMessageBox::NoButton) box.setDefaultButton(r.defaultButton);
    for (auto text = r.buttonTexts.cbegin(); text != r.buttonTexts.cend(); ++text) {
        // A button the box lacks gives null, and its text is skipped.
        if (QAbstractButton* button = box.button(text.key())) button->setText(text.value());
    }
    // For standard buttons exec returns the pressed button's value, hence the cast.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QMessageBox::StandardButton Show(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                 const QString& text, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton) {
    PromptRequest r;
    r.icon = icon;
    r.parent = parent;
    r.title = title;
    r.text = text;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    // No button texts are set, so the shorthands show Qt's standard button labels.
    return ShowPrompt(r);
}
}  // namespace

void InstallPromptAnswerer(PromptAnswerer* answerer) { installedAnswerer = answerer; }

QMessageBox::StandardButton ShowPrompt(const PromptRequest& request) {
    return installedAnswerer ? installedAnswerer->answer(request) : ShowReal(request);
}

QMessageBox::StandardButton PromptWarning(QWidget* parent, const QString& title,
                                          const QString& text,
                                          QMessageBox::StandardButtons buttons) {
    return Show(QMessageBox::Warning, parent, title, text, buttons, QMessageBox::NoButton);
}

QMessageBox::StandardButton PromptInformation(QWidget* parent, const QString& title,
                                              const QString& text,
                                              QMessageBox::StandardButtons buttons) {
    return Show(QMessageBox::Information, parent, title, text, buttons, QMessageBox::NoButton);
}

QMessageBox::StandardButton PromptCritical(QWidget* parent, const QString& title,
                                           const QString& text,
                                           QMessageBox::StandardButtons buttons) {
    return Show(QMessageBox::Critical, parent, title, text, buttons, QMessageBox::NoButton);
}

QMessageBox::StandardButton PromptQuestion(QWidget* parent, const QString& title,
                                           const QString& text,
                                           QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) {
    return Show(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}
