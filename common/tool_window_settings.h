#pragma once

#include "display_language.h"

class QMainWindow;

// A main window's side of ToolSettingsStore, shared by the parameter tools and the
// launcher: each restores the layout and language the last of them left behind.

// Restores the stored geometry, within the screens' free area, and window state (version 0)
// where they are sound; returns the stored language.
DisplayLanguage RestoreToolWindowSettings(QMainWindow* window);

// Stores the language with the window's geometry and state; returns the "Language" value
// written.
int SaveToolWindowSettings(const QMainWindow* window, DisplayLanguage language);
