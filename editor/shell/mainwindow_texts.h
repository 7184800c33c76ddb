#pragma once

#include <QStringList>

#include "language_texts.h"

// Every text the language switch sets on the main window: menus, actions, docks, the
// editing, sensor-parameter, IO-simulation, self-check and data-table docks. Widgets that
// keep the form's text in both languages (window title, tool bars, language and model
// actions, lists of numbers or units) have no row.
const LanguageTextTable& MainWindowTexts();

// Rows for the items, tabs or columns 0, 1, ... of one widget.
LanguageTextTable IndexedTexts(const QString& object, LanguageText::Kind kind,
                               const QStringList& chinese, const QStringList& english);
LanguageTextTable ItemTexts(const QString& object, const QStringList& chinese,
                            const QStringList& english);
