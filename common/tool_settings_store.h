#pragma once

#include <QByteArray>

#include "stored_language.h"

// The settings store that the gyroscope tool, the encoder tool and the launcher share, so
// each of them starts with the language and window layout the last one left behind.
// Widget-free: the window turns the byte arrays into geometry and state itself.
class ToolSettingsStore {
public:
    static constexpr const char* kOrganisation = "ConfigParameters";
    static constexpr const char* kApplication = "Save";
    static constexpr const char* kLanguageKey = "Language";
    static constexpr const char* kGeometryKey = "geometry";
    static constexpr const char* kWindowStateKey = "windowState";

    struct Values {
        int language = kStoredChinese;  // as stored (see stored_language.h)
        QByteArray geometry;
        QByteArray windowState;

        DisplayLanguage Language() const { return LanguageFromStored(language); }
    };

    // An absent key reads as 0 or as an empty byte array; an oversized store (see
    // settings_store_file.h) reads as empty, and the next write replaces it.
    static Values Read();
    static void Write(const Values& values);
};
