#pragma once

#include "wire_profile.h"

// Every value that differs between the editor's builds, for the navigation scanner line. Where the
// lines differ in behaviour, each defines a function that a shared header declares.
namespace EditorBuild {

inline constexpr const WireProfile& Wire = WireProfiles::Nav;
constexpr int ScanPoints = Wire.scanPoints;  // points of one serial scan
constexpr int ReplyTimeoutMs = 1000;         // link reply time-out
constexpr int DefaultDeviceType = 4;         // 50 m model

// The link's starting state. The line has a sensor-control record, which the link's
// constructor takes (the one signature that differs between the lines).
#define EDITOR_SENSOR_CONTROL 1
constexpr int InitialMaxRange = 60000;  // mm, until a model is chosen

// Project files: header "TQA_RVU_50", extension ".RVU50".
constexpr const char* ProjectHeaderPrefix = "TQA_RVU_";
constexpr const char* ProjectExtensionPrefix = ".RVU";

// Organisation of the settings store that keeps language and layout between runs.
constexpr const char* SettingsOrganisation = "DorozIdiDivuro";

// Shown in the About dialog.
constexpr const char* Version = "1.2.1";
constexpr const char* ReleaseDate = "2021-06-05";

}  // namespace EditorBuild
