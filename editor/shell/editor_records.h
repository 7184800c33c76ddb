#pragma once

#include "area_case_data.h"
#include "scan_data_buffers.h"

// The editor's two shared records, one of each for the whole run, built before main runs.
// The main window hands their addresses to the components; nothing else names them.
extern AreaCaseData areaCaseData;
extern ScanDataBuffers scanDataBuffers;
