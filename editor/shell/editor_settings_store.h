#pragma once

#include <QByteArray>

#include "editor_build.h"
#include "stored_language.h"

// What the area editor keeps between runs: language, window layout, the two splitters of
// the edition dock and the scan display mode. Widget-free: the window turns the byte arrays
// into geometry, state and splitter sizes itself.
class EditorSettingsStore {
public:
    static constexpr const char* kOrganisation = EditorBuild::SettingsOrganisation;
    static constexpr const char* kApplication = "Parameters";
    static constexpr const char* kLanguageKey = "Language";
    static constexpr const char* kGeometryKey = "geometry";
    static constexpr const char* kWindowStateKey = "windowState";
    static constexpr const char* kSplitterKey = "splitterSizes";
    static constexpr const char* kSplitter2Key = "splitterSizes2";
    static constexpr const char* kDisplayModeKey = "SaveDispMpde";  // spelled so in every store

    static constexpr int kCloudDisplay = 1;
    static constexpr int kLineDisplay = 2;

    struct Values {
        int language = kStoredChinese;  // as stored (see stored_language.h)
        QByteArray geometry;
        QByteArray windowState;
        QByteArray splitter;
        QByteArray splitter2;
        int displayMode = 0;  // 1 cloud, 2 line, anything else graph

        DisplayLanguage Language() const { return LanguageFromStored(language); }
    };

    // The values to store: language and display mode limited to the ones they stand for.
    static Values Normalised(Values values);

    // An absent key reads as 0 or as an empty byte array; an oversized store (see
    // settings_store_file.h) reads as empty, and the next write replaces it.
    static Values Read();
    // Writes the six keys in the order Language, geometry, windowState, splitterSizes,
    // splitterSizes2, SaveDispMpde.
    static void Write(const Values& values);
};
