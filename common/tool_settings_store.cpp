/*
 * Reads and writes the three shared values through QSettings, opening the store by organisation
 * and application name after a file check; an unreadable store yields default Values, and a store
 * that cannot be prepared is left unwritten.
 */
#include "tool_settings_store.h"

#include <QSettings>

#include "settings_store_file.h"

ToolSettingsStore::Values ToolSettingsStore::Read() {
    Values values;
    if (!IsReadableSettingsStore(kOrganisation, kApplication)) return values;
    QSettings settings(kOrganisation, kApplication);
    values.language = settings.value(kLanguageKey).toInt();
    values.geometry = settings.value(kGeometryKey).toByteArray();
    values.windowState = settings.value(kWindowStateKey).toByteArray();
    return values;
}

void ToolSettingsStore::Write(const Values& values) {
    if (!PrepareSettingsStoreForWrite(kOrganisation, kApplication)) return;
    QSettings settings(kOrganisation, kApplication);
    settings.setValue(kLanguageKey, values.language);
    settings.setValue(kGeometryKey, values.geometry);
    settings.setValue(kWindowStateKey, values.windowState);
}
