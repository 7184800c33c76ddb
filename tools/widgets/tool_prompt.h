#pragma once

#include <QMessageBox>

#include "tool_language.h"

// A message box of the tool with its title and text in the window's language.
QMessageBox::StandardButton ToolPrompt(QMessageBox::Icon icon, QWidget* parent,
                                       const TextPair& title, const TextPair& text,
                                       DisplayLanguage language,
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// The same with a text composed at run time.
QMessageBox::StandardButton ToolPrompt(QMessageBox::Icon icon, QWidget* parent,
                                       const TextPair& title, const QString& text,
                                       DisplayLanguage language,
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok);
