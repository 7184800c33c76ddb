#pragma once

#include "area_case_data.h"

// Per-case undo histories of the area model: snapshots of a case taken after each recorded
// edit, at most UndoHistoryLimit per case. Undo and redo act on the current case only.

constexpr int UndoHistoryLimit = 100;

// Records the current case as its newest snapshot, dropping the steps that could be redone.
void SaveUndoStep(AreaCaseData& data);

// Starts every case's history afresh at what the case holds now, after its cases were
// replaced whole (a project opened, a read-all from the scanner): Undo goes back no further
// than what the file or the scanner gave. The modified flag is the caller's.
void RestartUndoHistories(AreaCaseData& data);

// One step back or forward in the current case's history. Both mark the model modified even
// when there is no step to take.
void UndoStep(AreaCaseData& data);
void RedoStep(AreaCaseData& data);

// Whether the current case has a step to go back or forward to.
bool CanUndo(const AreaCaseData& data);
bool CanRedo(const AreaCaseData& data);
