#include "tool_settings_store.h"

#include <QSettings>

ToolSettingsStore::Values ToolSettingsStore::Read() {
    QSettings settings(kOrganisation, kApplication);
    Values values;
    values.language = settings.value(kLanguageKey).toInt();
    values.geometry = settings.value(kGeometryKey).toByteArray();
    values.windowState = settings.value(kWindowStateKey).toByteArray();
    return values;
}

void ToolSettingsStore::Write(const Values& values) {
    QSettings settings(kOrganisation, kApplication);
    settings.setValue(kLanguageKey, values.language);
    settings.setValue(kGeometryKey, values.geometry);
    settings.setValue(kWindowStateKey, values.windowState);
}
