/*
 * Drives the form's case table for AreaCaseData: it fills the rows, paints one thumbnail per case
 * and forwards the clipboard and undo calls to the shared free functions. After each cut, paste,
 * delete, undo or redo it emits EditAreaDataSignal, which is connected back to repaint every
 * thumbnail. Changing the current case, by a click or by RefreshCurrentAreaSlots, repaints all
 * rows, reports the history steps of the new case and emits AreaTableIndexChange.
 */
#include "area_table.h"

#include <QCursor>
#include <QHeaderView>
#include <QMenu>

#include "area_clipboard.h"
#include "paint_table.h"
#include "undo_history.h"

namespace {
constexpr int RowHeight = 100;
constexpr int NumberColumn = 0;
constexpr int MarkColumn = 1;
constexpr int ThumbnailColumn = 2;
}  // namespace

AREA_TABLE::AREA_TABLE(AreaCaseData* areaData, QTableWidget* tableWidget, QAction* copyAction,
                       QAction* cutAction, QAction* pasteAction, QAction* deleteAction)
    : QTableWidget(nullptr),
      areaData(areaData),
      tableWidget(tableWidget),
      copyAction(copyAction),
      cutAction(cutAction),
      pasteAction(pasteAction),
      deleteAction(deleteAction) {
    // The rows must exist before the display at the end puts the thumbnails into their cells.
    InitAreaTable();
    contextMenu = new QMenu(this);
    tableWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tableWidget, &QWidget::customContextMenuRequested, this,
            &AREA_TABLE::AreaTableMenuEvent);
    for (int area = 0; area < AreaCaseData::CaseCount; ++area)
        thumbnails.append(new PAINT_TABLE(area, areaData));
    // Every cut, paste, delete, undo and redo thus repaints all thumbnails, not only the current
    // one.
    connect(this, &AREA_TABLE::EditAreaDataSignal, this, &AREA_TABLE::AreaTableWidgetAllDisplay);
    AreaTableWidgetAllDisplay();
}

void AREA_TABLE::InitAreaTable() {
    tableWidget->setRowCount(AreaCaseData::CaseCount);
    tableWidget->setColumnCount(3);
    tableWidget->horizontalHeader()->setDefaultAlignment(Qt::AlignJustify);
    for (int row = 0; row < AreaCaseData::CaseCount; ++row) {
        tableWidget->setRowHeight(row, RowHeight);
        auto* item = new QTableWidgetItem(QString::number(row));
        item->setForeground(Qt::blue);
        item->setFont(QFont("times", 18, 10, false));
        tableWidget->setItem(row, NumberColumn, item);
    }
    // The last column, the thumbnails, takes whatever width the number and mark columns leave.
    tableWidget->horizontalHeader()->setStretchLastSection(true);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->verticalHeader()->setVisible(false);
    tableWidget->horizontalHeader()->setVisible(false);
    tableWidget->setColumnWidth(NumberColumn, 40);
    tableWidget->setColumnWidth(MarkColumn, 10);
    connect(tableWidget, &QTableWidget::cellClicked, this, &AREA_TABLE::AreaTableClickChangeSlots);
}

void AREA_TABLE::MarkCurrentRow(const QColor& colour) {
    auto* mark = new QTableWidgetItem;
    mark->setBackground(colour);
    // setItem discards the cell's previous mark, so a new item each time does not pile up.
    tableWidget->setItem(areaData->LimitCurrentArea(), MarkColumn, mark);
}

void AREA_TABLE::ShowThumbnail(int area) {
    thumbnails[area]->update();
    tableWidget->setCellWidget(area, ThumbnailColumn, thumbnails[area]);
}

void AREA_TABLE::SetEditAreaTableDisplay() { MarkCurrentRow(Qt::green); }

void AREA_TABLE::ResetEditAreaTableDisplay() { MarkCurrentRow(Qt::white); }

void AREA_TABLE::AreaTableWidgetAllDisplay() {
    for (int area = 0; area < AreaCaseData::CaseCount; ++area) ShowThumbnail(area);
}

void AREA_TABLE::AreaTableWidgetCurDisplay() { ShowThumbnail(areaData->LimitCurrentArea()); }

// Copying leaves the cases as they are, so no EditAreaDataSignal is emitted.
void AREA_TABLE::CopyAreaTableData() { CopyArea(*areaData); }

void AREA_TABLE::CutAreaTableData() {
    CutArea(*areaData);
    emit EditAreaDataSignal();
}

void AREA_TABLE::PasteAreaTableData() {
    PasteArea(*areaData);
    emit EditAreaDataSignal();
}

void AREA_TABLE::DeleteAreaTableData() {
    DeleteArea(*areaData);
    emit EditAreaDataSignal();
}

void AREA_TABLE::DeleteAllAreaTableData() {
    DeleteAllAreas(*areaData);
    emit EditAreaDataSignal();
}

void AREA_TABLE::UndoAreaTableData() {
    UndoStep(*areaData);
    ReportHistorySteps();
    emit EditAreaDataSignal();
}

void AREA_TABLE::RedoAreaTableData() {
    RedoStep(*areaData);
    ReportHistorySteps();
    emit EditAreaDataSignal();
}

// Only the history changes here, so no repaint is triggered.
void AREA_TABLE::SaveUndoAreaTableData() {
    SaveUndoStep(*areaData);
    ReportHistorySteps();
}

void AREA_TABLE::RestartUndoAreaTableData() {
    RestartUndoHistories(*areaData);
    ReportHistorySteps();
}

void AREA_TABLE::ReportHistorySteps() {
    // Both signals follow the current case, so every change of case must report them again.
    emit UndoAvailable(CanUndo(*areaData));
    emit RedoAvailable(CanRedo(*areaData));
}

void AREA_TABLE::AreaTableMenuEvent(QPoint) {
    // Adding an action the menu already has does not add it twice, so repeated requests keep four
    // entries.
    contextMenu->addAction(copyAction);
    contextMenu->addAction(cutAction);
    contextMenu->addAction(pasteAction);
    contextMenu->addAction(deleteAction);
    contextMenu->exec(QCursor::pos());
}

void AREA_TABLE::AreaTableClickChangeSlots(int row, int) {
    // A click on the current row changes nothing: no repaint and no signals.
    if (row == areaData->currentArea) return;
    areaData->currentArea = row;
    areaData->LimitCurrentArea();
    AreaTableWidgetAllDisplay();
    ReportHistorySteps();
    emit AreaTableIndexChange();
}

void AREA_TABLE::RefreshCurrentAreaSlots() {
    // Unlike a click, this runs even when the row did not change, since the cases themselves may
    // have been replaced.
    tableWidget->selectRow(areaData->LimitCurrentArea());
    AreaTableWidgetAllDisplay();
    ReportHistorySteps();
    emit AreaTableIndexChange();
}
