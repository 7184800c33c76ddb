/*
 * Maps the editor's kept values to QSettings keys. Read falls back to the defaults when the store
 * is unreadable, and Write writes nothing when the store cannot be prepared.
 */
#include "editor_settings_store.h"

#include <QSettings>

#include "settings_store_file.h"

EditorSettingsStore::Values EditorSettingsStore::Normalised(Values values) {
    // The round trip through the display language turns any stored number into one that stands for
    // a language.
    values.language = StoredLanguage(LanguageFromStored(values.language));
    const bool known = values.displayMode == kCloudDisplay || values.displayMode == kLineDisplay;
    // A stored mode such as 3 or -1 becomes 0, the graph display.
    if (!known) values.displayMode = 0;
    return values;
}

EditorSettingsStore::Values EditorSettingsStore::Read() {
    Values values;
    // The member defaults stand: language kStoredChinese, mode 0 and empty layout arrays.
    if (!IsReadableSettingsStore(kOrganisation, kApplication)) return values;
    QSettings settings(kOrganisation, kApplication);
    values.language = settings.value(kLanguageKey).toInt();
    values.geometry = settings.value(kGeometryKey).toByteArray();
    values.windowState = settings.value(kWindowStateKey).toByteArray();
    values.splitter = settings.value(kSplitterKey).toByteArray();
    values.splitter2 = settings.value(kSplitter2Key).toByteArray();
    values.displayMode = settings.value(kDisplayModeKey).toInt();
    return values;
}

void EditorSettingsStore::Write(const Values& values) {
    if (!PrepareSettingsStoreForWrite(kOrganisation, kApplication)) return;
    QSettings settings(kOrganisation, kApplication);
    settings.setValue(kLanguageKey, values.language);
    settings.setValue(kGeometryKey, values.geometry);
    settings.setValue(kWindowStateKey, values.windowState);
    settings.setValue(kSplitterKey, values.splitter);
    settings.setValue(kSplitter2Key, values.splitter2);
    settings.setValue(kDisplayModeKey, values.displayMode);
}
