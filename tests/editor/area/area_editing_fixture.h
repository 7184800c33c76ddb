/*
 * Builds the case table, the point tables and the edit panel on a test form and connects them as
 * the main window does. All three share one `AreaCaseData`. The form is set up first because each
 * component is handed widget pointers from it, and the `prepare` callback runs before any
 * component is built, so each component sees the prepared model. Selection and case changes in the
 * table refill the point tables and the panel. Edits from the point tables and the panel record
 * undo steps in the table.
 */
#pragma once

#include <QSignalSpy>
#include <QWidget>
#include <functional>
#include <memory>

#include "area_table.h"
#include "coord_table.h"
#include "edit_control.h"
#include "ui_area_test_form.h"

// The editing dock's components on a small form with the main window's widget names, wired
// to one another as the main window wires them.
struct AreaEditingFixture {
    // Declared before the components, so it is destroyed after them: members go in reverse order,
    // and no component outlives the model or the widgets it points at.
    AreaCaseData data;
    QWidget window;
    Ui::AreaTestForm ui;
    std::unique_ptr<AREA_TABLE> areaTable;
    std::unique_ptr<COORD_TABLE> coordTable;
    std::unique_ptr<EDIT_CONTROL> editControl;

    // `prepare` sets up the model before the components are built.
    explicit AreaEditingFixture(const std::function<void(AreaCaseData&)>& prepare = {}) {
        ui.setupUi(&window);
        // Every case gets detection size 1 before `prepare` runs, so a callback can still set its
        // own value. A test can then tell a case that Cut cleared (detection size 0) from one left
        // alone.
        for (AreaCaseRecord& area : data.areas) area.DetectionSize = 1;
        if (prepare) prepare(data);
        areaTable.reset(
            new AREA_TABLE(&data, ui.AreaTableWidget, ui.Copy, ui.Cut, ui.Paste, ui.Delete));
        coordTable.reset(new COORD_TABLE(&data, ui.CoordTableWidgetOut1, ui.CoordTableWidgetOut2,
                                         ui.CoordTableWidgetOut3, ui.PolarTableWidgeOut1,
                                         ui.PolarTableWidgeOut2, ui.PolarTableWidgeOut3));
        editControl.reset(new EDIT_CONTROL(
            &data, ui.AreaEditTab, ui.Area_OpenDelay, ui.Area_CloseDelay, ui.Area_Hysteresis,
            ui.Area_DetectionSize, ui.SteerMinDgree, ui.SteerMaxDgree, ui.VehicleMinSpeed,
            ui.VehicleMaxSpeed, ui.VehicleOptionMode, ui.ButtonPolygonOut1, ui.ButtonArcOut1,
            ui.ButtonRectangleOut1, ui.ButtonStraightOut1, ui.ButtonFanOut1, ui.ButtonRatioOut1,
            ui.ButtonPolygonOut2, ui.ButtonArcOut2, ui.ButtonRectangleOut2, ui.ButtonStraightOut2,
            ui.ButtonFanOut2, ui.ButtonRatioOut2, ui.ButtonPolygonOut3, ui.ButtonArcOut3,
            ui.ButtonRectangleOut3, ui.ButtonStraightOut3, ui.ButtonFanOut3, ui.ButtonRatioOut3));
        Wire();
    }

    // `polar` selects the row of the array (0 is x/y, 1 is polar) and `output` must be 0 to 2. For
    // example, pointTable(1, true) is PolarTableWidgeOut2; nothing checks the range.
    QTableWidget* pointTable(int output, bool polar) const {
        QTableWidget* const tables[2][3] = {
            {ui.CoordTableWidgetOut1, ui.CoordTableWidgetOut2, ui.CoordTableWidgetOut3},
            {ui.PolarTableWidgeOut1, ui.PolarTableWidgeOut2, ui.PolarTableWidgeOut3}};
        return tables[polar][output];
    }

    // Number of snapshots in the histories of all cases: any recorded step changes it.
    int recordedSteps() const {
        int steps = 0;
        for (const auto& history : data.undoHistory) steps += history.size();
        return steps;
    }

private:
    // Slots on one signal run in the order they were connected. A point-table edit therefore
    // records its undo step before the table marks the row and refreshes, and a shape change
    // refills the point tables before its step is recorded.
    void Wire() {
        AREA_TABLE* table = areaTable.get();
        COORD_TABLE* coords = coordTable.get();
        EDIT_CONTROL* panel = editControl.get();
        QObject::connect(ui.Copy, &QAction::triggered, table, &AREA_TABLE::CopyAreaTableData);
        QObject::connect(ui.Cut, &QAction::triggered, table, &AREA_TABLE::CutAreaTableData);
        QObject::connect(ui.Paste, &QAction::triggered, table, &AREA_TABLE::PasteAreaTableData);
        QObject::connect(ui.Delete, &QAction::triggered, table, &AREA_TABLE::DeleteAreaTableData);
        QObject::connect(ui.DeleteAll, &QAction::triggered, table,
                         &AREA_TABLE::DeleteAllAreaTableData);
        QObject::connect(ui.Undo, &QAction::triggered, table, &AREA_TABLE::UndoAreaTableData);
        QObject::connect(ui.Redo, &QAction::triggered, table, &AREA_TABLE::RedoAreaTableData);
        // A change of the current case and a whole-case edit both refill the point tables and the
        // panel from the model. Neither connection records an undo step.
        QObject::connect(table, &AREA_TABLE::AreaTableIndexChange, coords,
                         &COORD_TABLE::CoordTableWidgeUpdate);
        QObject::connect(table, &AREA_TABLE::AreaTableIndexChange, panel,
                         &EDIT_CONTROL::EditControlUpdateEditData);
        QObject::connect(table, &AREA_TABLE::EditAreaDataSignal, coords,
                         &COORD_TABLE::CoordTableWidgeUpdate);
        QObject::connect(table, &AREA_TABLE::EditAreaDataSignal, panel,
                         &EDIT_CONTROL::EditControlUpdateEditData);
        QObject::connect(panel, &EDIT_CONTROL::EditControlShapeChangeSignal, coords,
                         &COORD_TABLE::CoordTableWidgeUpdate);
        // These three connections are what an undo step comes from: a cell edit, a shape change
        // and a parameter change.
        QObject::connect(coords, &COORD_TABLE::CoordTableEditSignal, table,
                         &AREA_TABLE::SaveUndoAreaTableData);
        QObject::connect(panel, &EDIT_CONTROL::EditControlShapeChangeSignal, table,
                         &AREA_TABLE::SaveUndoAreaTableData);
        QObject::connect(panel, &EDIT_CONTROL::EditControlParaChangeSignal, table,
                         &AREA_TABLE::SaveUndoAreaTableData);
        QObject::connect(coords, &COORD_TABLE::CoordTableEditSignal, table,
                         &AREA_TABLE::SetEditAreaTableDisplay);
        QObject::connect(coords, &COORD_TABLE::CoordTableEditSignal, table,
                         &AREA_TABLE::AreaTableWidgetCurDisplay);
    }
};
