#pragma once

#include "wire_profile.h"

// Every value that differs between the editor's builds, for the YF scanner line. Where the lines
// differ in behaviour, each defines a function that a shared header declares.
namespace EditorBuild {

inline constexpr const WireProfile& Wire = WireProfiles::Yf;
constexpr int ScanPoints = Wire.scanPoints;  // points of one serial scan
constexpr int ReplyTimeoutMs = 2000;         // link reply time-out
constexpr int DefaultDeviceType = 0;         // 5 m model

// The link's starting state. The line has no sensor-control record, so the link's
// constructor takes none (the one signature that differs between the lines).
#define EDITOR_SENSOR_CONTROL 0
constexpr int InitialMaxRange = 6000;  // mm, until a model is chosen

// Project files: header "TQA_LASER_05", extension ".QJ05".
constexpr const char* ProjectHeaderPrefix = "TQA_LASER_";
constexpr const char* ProjectExtensionPrefix = ".QJ";

// Organisation of the settings store that keeps language and layout between runs. The launcher
// writes "Language" there too.
constexpr const char* SettingsOrganisation = "VarevIdirav";

// Shown in the About dialog.
constexpr const char* Version = "1.3.0";
constexpr const char* ReleaseDate = "2021-06-05";

}  // namespace EditorBuild
