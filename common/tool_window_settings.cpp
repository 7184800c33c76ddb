#include "tool_window_settings.h"

#include <QMainWindow>

#include "tool_settings_store.h"

bool RestoreToolWindowSettings(QMainWindow* window) {
    const ToolSettingsStore::Values stored = ToolSettingsStore::Read();
    window->restoreGeometry(stored.geometry);
    window->restoreState(stored.windowState, 0);
    return stored.english();
}

int SaveToolWindowSettings(const QMainWindow* window, bool english) {
    ToolSettingsStore::Values values;
    values.language = english ? ToolSettingsStore::kEnglishValue : 0;
    values.geometry = window->saveGeometry();
    values.windowState = window->saveState(0);
    ToolSettingsStore::Write(values);
    return values.language;
}
