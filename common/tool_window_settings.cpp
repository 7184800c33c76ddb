/*
 * Links a QMainWindow and ToolSettingsStore. Restoring reads all values once, hands the geometry
 * to RestoreGeometryOnScreen and applies the state only after IsSoundWindowState passes; saving
 * captures geometry and state and writes them with the language.
 */
#include "tool_window_settings.h"

#include <QMainWindow>

#include "frame_on_screen.h"
#include "stored_layout.h"
#include "tool_settings_store.h"

// A damaged layout is skipped: the window keeps the layout it was built with.
DisplayLanguage RestoreToolWindowSettings(QMainWindow* window) {
    const ToolSettingsStore::Values stored = ToolSettingsStore::Read();
    RestoreGeometryOnScreen(window, stored.geometry);
    // Version 0 here must match the saveState(0) used when saving.
    if (StoredLayout::IsSoundWindowState(stored.windowState, 0))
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
