#pragma once

#include "area_case_data.h"

// Per-case undo histories of the area model: snapshots of a case taken after each recorded
// edit, at most UndoHistoryLimit per case. Undo and redo act on the current case only.

constexpr int UndoHistoryLimit = 100;

// Records the current case as its newest snapshot, dropping the steps that could be redone.
void SaveUndoStep(AreaCaseData& data);

// Records every case, as after opening a project.
void SaveAllUndoSteps(AreaCaseData& data);

// Records every case as read from the scanner, so one Undo after the first edit returns to
// what the scanner gave. The model is not marked modified: reading edits nothing of the user's.
void SaveReadUndoSteps(AreaCaseData& data);

// One step back or forward in the current case's history. Both mark the model modified even
// when there is no step to take.
void UndoStep(AreaCaseData& data);
void RedoStep(AreaCaseData& data);
