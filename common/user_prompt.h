#pragma once

#include <QMap>
#include <QMessageBox>
#include <QString>

class QWidget;

// Every message box of the suite goes through here, so tests can answer boxes without a
// nested modal loop. Without an installed answerer the real QMessageBox is shown.
struct PromptRequest {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Texts that replace the standard ones of some buttons ("保存" on Save, say); the answer
    // is still the standard button.
    QMap<QMessageBox::StandardButton, QString> buttonTexts;
};

class PromptAnswerer {
public:
    virtual ~PromptAnswerer() = default;
    // Returns the button the "user" pressed.
    virtual QMessageBox::StandardButton answer(const PromptRequest& request) = 0;
};

// Room a real box keeps beside its title for the window manager's icon and buttons.
constexpr int MessageBoxTitleRoom = 160;

// Installs an answerer (nullptr restores the real boxes). The caller keeps ownership.
void InstallPromptAnswerer(PromptAnswerer* answerer);

QMessageBox::StandardButton ShowPrompt(const PromptRequest& request);

// Shorthands for the static QMessageBox calls they stand for.
QMessageBox::StandardButton PromptWarning(QWidget* parent, const QString& title,
                                          const QString& text,
                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok);
QMessageBox::StandardButton PromptInformation(
    QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok);
QMessageBox::StandardButton PromptCritical(QWidget* parent, const QString& title,
                                           const QString& text,
                                           QMessageBox::StandardButtons buttons = QMessageBox::Ok);
QMessageBox::StandardButton PromptQuestion(
    QWidget* parent, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
