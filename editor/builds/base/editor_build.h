#pragma once

#include "wire_profile.h"

// Every value that differs between the editor's builds, for the base scanner line. Where the lines
// differ in behaviour, each defines a function that a shared header declares.
// The other builds carry a header of the same name in their own folder.
namespace EditorBuild {

inline constexpr const WireProfile& Wire = WireProfiles::Base;
constexpr int ScanPoints = Wire.scanPoints;  // points of one serial scan
constexpr int ReplyTimeoutMs = 2000;         // link reply time-out
constexpr int DefaultDeviceType = 3;         // 30 m model

// The link's starting state. The line has a sensor-control record, which the link's
// constructor takes (the one signature that differs between the lines).
#define EDITOR_SENSOR_CONTROL 1
constexpr int InitialMaxRange = 60000;  // mm, until a model is chosen

// Project files: the header line is the prefix and the model ("TQA_VR_30"), the extension
// and the file-dialog filter the prefix and the model (".VR30", "(*.VR30)").
constexpr const char* ProjectHeaderPrefix = "TQA_VR_";
constexpr const char* ProjectExtensionPrefix = ".VR";

// Organisation of the settings store that keeps language and layout between runs.
constexpr const char* SettingsOrganisation = "DorozIdiDivuro";

// Shown in the About dialog.
constexpr const char* Version = "1.1.0";
constexpr const char* ReleaseDate = "2022-01-12";

}  // namespace EditorBuild
