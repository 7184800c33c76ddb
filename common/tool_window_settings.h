#pragma once

class QMainWindow;

// A main window's side of ToolSettingsStore, shared by the parameter tools and the
// launcher: each restores the layout and language the last of them left behind.

// Restores the stored geometry and window state (version 0); true when the store asks for
// English.
bool RestoreToolWindowSettings(QMainWindow* window);

// Stores the language (1 for English, else 0) with the window's geometry and state;
// returns the language value written.
int SaveToolWindowSettings(const QMainWindow* window, bool english);
