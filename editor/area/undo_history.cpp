/*
 * Keeps a list of snapshots per case and a position into that list. Saving trims everything after
 * the position and appends the case. Undo and redo move the position and copy the snapshot found
 * there back into the case. The changing calls first limit currentArea through LimitCurrentArea,
 * while CanUndo and CanRedo only clamp a copy.
 */
#include "undo_history.h"

namespace {

// currentArea limited without writing it back, for the read-only questions.
int CurrentCase(const AreaCaseData& data) {
    return qBound(0, data.currentArea, AreaCaseData::LastCase);
}

void RecordCase(AreaCaseData& data, int area) {
    QList<AreaCaseRecord>& history = data.undoHistory[area];
    const int position = data.undoPos[area];
    while (position < history.size() - 1) history.removeLast();
    // At 100 entries the oldest is dropped before appending, so the list never exceeds
    // UndoHistoryLimit.
    if (history.size() > UndoHistoryLimit - 1) history.removeFirst();
    history.append(data.areas[area]);
    data.undoPos[area] = history.size() - 1;
}

}  // namespace

void SaveUndoStep(AreaCaseData& data) {
    const int area = data.LimitCurrentArea();
    data.modified = true;
    RecordCase(data, area);
}

void RestartUndoHistories(AreaCaseData& data) {
    for (int area = 0; area < AreaCaseData::CaseCount; ++area) {
        // One entry at position 0, so neither undo nor redo has a step until the next save.
        data.undoHistory[area] = {data.areas[area]};
        data.undoPos[area] = 0;
    }
}

void UndoStep(AreaCaseData& data) {
    const int area = data.LimitCurrentArea();
    data.modified = true;
    const int position = data.undoPos[area];
    const QList<AreaCaseRecord>& history = data.undoHistory[area];
    // Position 0 is the oldest snapshot. A position outside the list, such as on an empty history,
    // changes nothing.
    if (position <= 0 || position >= history.size()) return;
    data.undoPos[area] = position - 1;
    data.areas[area] = history[position - 1];
}

void RedoStep(AreaCaseData& data) {
    const int area = data.LimitCurrentArea();
    data.modified = true;
    const int position = data.undoPos[area];
    const QList<AreaCaseRecord>& history = data.undoHistory[area];
    if (position + 1 >= history.size()) return;
    data.undoPos[area] = position + 1;
    data.areas[area] = history[position + 1];
}

bool CanUndo(const AreaCaseData& data) {
    const int area = CurrentCase(data);
    const int position = data.undoPos[area];
    return position > 0 && position < data.undoHistory[area].size();
}

bool CanRedo(const AreaCaseData& data) {
    const int area = CurrentCase(data);
    return data.undoPos[area] + 1 < data.undoHistory[area].size();
}
