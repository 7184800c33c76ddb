#pragma once

#include "wire_profile.h"

// Everything that differs between the editor's builds, for the navigation scanner line.
namespace EditorBuild {

inline constexpr const WireProfile& Wire = WireProfiles::Nav;
constexpr int ScanPoints = Wire.scanPoints;  // points of one serial scan
constexpr int ReplyTimeoutMs = 1000;         // link reply time-out
constexpr int DefaultDeviceType = 4;         // 50 m model
constexpr int SensorParaCount = 18;          // values of SENSOR_PARA
constexpr bool HasLedDisplay = true;         // "WLedp" goes out with write-all

// The link's starting state. The line has a sensor-control record, which the link's
// constructor takes (the one signature that differs between the lines).
#define EDITOR_SENSOR_CONTROL 1
constexpr int InitialMaxRange = 60000;             // mm, until a model is chosen
constexpr bool StopOverTimerKeepsRetries = false;  // StopOverTimer also ends the retry count

// Project files: header "TQA_RVU_50", extension ".RVU50".
constexpr const char* ProjectHeaderPrefix = "TQA_RVU_";
constexpr const char* ProjectExtensionPrefix = ".RVU";

// The data-table dock opens only on request; monitoring shows the parameter dock.
constexpr bool DataTableOpen = false;

// The view's background draws only grid and rings: the navigation scanner sees all round.
constexpr bool ViewAxesAndShade = false;

// Organisation of the settings store that keeps language and layout between runs.
constexpr const char* SettingsOrganisation = "DorozIdiDivuro";

// Shown in the About dialog.
constexpr const char* Version = "1.2.1";
constexpr const char* ReleaseDate = "2021-06-05";

}  // namespace EditorBuild
