#include "tool_window_settings.h"

#include <QMainWindow>

#include "tool_settings_store.h"

DisplayLanguage RestoreToolWindowSettings(QMainWindow* window) {
    const ToolSettingsStore::Values stored = ToolSettingsStore::Read();
    window->restoreGeometry(stored.geometry);
    window->restoreState(stored.windowState, 0);
    return LanguageFromStored(stored.language);
}

int SaveToolWindowSettings(const QMainWindow* window, DisplayLanguage language) {
    ToolSettingsStore::Values values;
    values.language = StoredLanguage(language);
    values.geometry = window->saveGeometry();
    values.windowState = window->saveState(0);
    ToolSettingsStore::Write(values);
    return values.language;
}
