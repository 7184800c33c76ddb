#pragma once

#include <QTableWidget>
#include <QVector>

#include "area_case_data.h"

class PAINT_TABLE;
class QAction;
class QMenu;

// The list of the 64 cases with their thumbnails, the clipboard with its context menu, and
// the per-case undo history. Never shown itself: it drives the form's table widget.
class AREA_TABLE : public QTableWidget {
    Q_OBJECT
public:
    AREA_TABLE(AreaCaseData* areaData, QTableWidget* tableWidget, QAction* copyAction,
               QAction* cutAction, QAction* pasteAction, QAction* deleteAction);

signals:
    void EditAreaDataSignal();
    void AreaTableIndexChange();
    // Whether the current case has a step to undo or redo, after every change of its history
    // or of the current case; the window's Undo and Redo follow them.
    void UndoAvailable(bool available);
    void RedoAvailable(bool available);

public slots:
    void SetEditAreaTableDisplay();
    void ResetEditAreaTableDisplay();
    void AreaTableWidgetAllDisplay();
    void AreaTableWidgetCurDisplay();
    void CopyAreaTableData();
    void CutAreaTableData();
    void PasteAreaTableData();
    void DeleteAreaTableData();
    void DeleteAllAreaTableData();
    void UndoAreaTableData();
    void RedoAreaTableData();
    void SaveUndoAreaTableData();
    // The cases were replaced whole (a project opened, a read-all): every history starts
    // afresh at them.
    void RestartUndoAreaTableData();
    void AreaTableMenuEvent(QPoint pos);
    void AreaTableClickChangeSlots(int row, int column);
    // To call after currentArea or the cases were changed elsewhere (monitoring, opening or
    // clearing a project): selects the current row, repaints the thumbnails and tells every
    // view of the current case through AreaTableIndexChange.
    void RefreshCurrentAreaSlots();
    // Emits UndoAvailable and RedoAvailable for the current case.
    void ReportHistorySteps();

private:
    void InitAreaTable();
    void MarkCurrentRow(const QColor& colour);
    void ShowThumbnail(int area);

    AreaCaseData* areaData;
    QTableWidget* tableWidget;
    QVector<PAINT_TABLE*> thumbnails;
    QMenu* contextMenu;
    QAction* copyAction;
    QAction* cutAction;
    QAction* pasteAction;
    QAction* deleteAction;
};
