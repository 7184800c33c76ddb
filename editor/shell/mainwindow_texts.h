#pragma once

#include "language_texts.h"

// Every text the language switch sets on the main window: menus, actions, docks, the
// editing, sensor-parameter, IO-simulation, self-check and data-table docks. Widgets that
// keep the form's text in both languages (window title, tool bars, language and model
// actions, lists of numbers or units) have no row.
const LanguageTextTable& MainWindowTexts();
