/*
 * Defines the two shared records declared extern in editor_records.h.
 */
#include "editor_records.h"

AreaCaseData areaCaseData;
ScanDataBuffers scanDataBuffers;
