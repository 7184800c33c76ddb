#pragma once

#include <QByteArray>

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

    // "Language" as stored: 1 means English, any other value (or none) Chinese.
    static constexpr int kEnglishValue = 1;

    struct Values {
        int language = 0;
        QByteArray geometry;
        QByteArray windowState;

        bool english() const { return language == kEnglishValue; }
    };

    // An absent key reads as 0 or as an empty byte array.
    static Values Read();
    static void Write(const Values& values);
};
