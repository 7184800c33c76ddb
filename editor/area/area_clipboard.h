#pragma once

#include "area_case_data.h"

// The area table's clipboard and delete operations on the current case. None of them
// records an undo step or touches the histories.

void CopyArea(AreaCaseData& data);
void CutArea(AreaCaseData& data);
void PasteArea(AreaCaseData& data);
void DeleteArea(AreaCaseData& data);
void DeleteAllAreas(AreaCaseData& data);
