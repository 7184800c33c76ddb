/*
 * Clipboard and delete operations that work on AreaCaseData in place: cut, paste and both deletes
 * mark the data modified, while copy only fills the clipboard.
 */
#include "area_clipboard.h"

void CopyArea(AreaCaseData& data) { data.clipboard = data.current(); }

void CutArea(AreaCaseData& data) {
    AreaCaseRecord& area = data.current();
    data.modified = true;
    // The clipboard takes the case before it is blanked.
    data.clipboard = area;
    area = data.blankRecord;
}

void PasteArea(AreaCaseData& data) {
    AreaCaseRecord& area = data.current();
    data.modified = true;
    area = data.clipboard;
}

void DeleteArea(AreaCaseData& data) {
    AreaCaseRecord& area = data.current();
    data.modified = true;
    area = data.blankRecord;
}

void DeleteAllAreas(AreaCaseData& data) {
    data.LimitCurrentArea();
    data.modified = true;
    for (AreaCaseRecord& area : data.areas) area = data.blankRecord;
}
