/*
 * Drives EditorView with mouse input and checks that edits reach the area and coordinate tables
 * and the undo history. The edits travel through the same signal connections the main window
 * makes. ViewEditing builds those connections once: table and coordinate edits redraw the outline
 * and the handles, and a handle drag updates the coordinate table. Releasing a handle saves an
 * undo step, and the area table then refreshes its display.
 */
#include <QTableWidget>
#include <QtTest>

#include "area_editing_fixture.h"
#include "outline_geometry.h"
#include "scene_test_support.h"

// The view and the scene controller together with the real tables and undo history, wired
// as the main window wires them.
struct ViewEditing {
    AreaEditingFixture editing;
    // The view takes the fixture's AreaCaseData, so the scene and the tables edit one model; zoom
    // 250 is scale 1.0, one pixel per millimetre.
    EditorView view{LASER05, 250, &editing.data};

    ViewEditing() {
        AREA_TABLE* table = editing.areaTable.get();
        COORD_TABLE* coords = editing.coordTable.get();
        OPTION_SCENE* scene = view.controller;
        // Both a case switch and an area data edit redraw the outline and rebuild the handles.
        for (auto signal : {&AREA_TABLE::AreaTableIndexChange, &AREA_TABLE::EditAreaDataSignal}) {
            QObject::connect(table, signal, scene, &OPTION_SCENE::UpdataPaintOutline);
            QObject::connect(table, signal, scene, &OPTION_SCENE::CoordTableUpdatePointItem);
        }
        QObject::connect(coords, &COORD_TABLE::CoordTableEditSignal, scene,
                         &OPTION_SCENE::UpdataPaintOutline);
        QObject::connect(coords, &COORD_TABLE::CoordTableEditSignal, scene,
                         &OPTION_SCENE::CoordTableUpdatePointItem);
        QObject::connect(scene, &OPTION_SCENE::PointItemChannelSignal, coords,
                         &COORD_TABLE::CoordTableWidgeUpdate);
        QObject::connect(&view.view, &ViewWindow::MouseReleaseSignal, table,
                         &AREA_TABLE::AreaTableWidgetCurDisplay);
        // Releasing a dragged handle records the undo step, so each drag adds exactly one.
        QObject::connect(&view.view, &ViewWindow::ReleasePointItem, table,
                         &AREA_TABLE::SaveUndoAreaTableData);
    }

    QPoint TableRow(int row) const {
        QTableWidget* t = editing.ui.CoordTableWidgetOut1;
        // Columns 1 and 2 hold the x and y of an Out1 row, read as integers.
        return QPoint(t->item(row, 1)->text().toInt(), t->item(row, 2)->text().toInt());
    }
};

class TestViewEditing : public QObject {
    Q_OBJECT
private slots:
    void dragUpdatesTablesAndRecordsOneUndoStep() {
        ViewEditing e;
        e.view.SetOutput(0, SHAPE_POLYGON, {{100, 100}, {-100, 100}});
        // Seed the history, the table and the handles with the starting points so the step count
        // and the undo below have a base.
        e.editing.areaTable->SaveUndoAreaTableData();
        e.editing.coordTable->CoordTableWidgeUpdate();
        e.view.controller->CoordTableUpdatePointItem();
        QVERIFY(e.view.Show());
        const int steps = e.editing.recordedSteps();

        // Scene y is the negated area y, so scene (100, -100) is the vertex at area (100, 100).
        Drag(&e.view.view, {100, -100}, {{130, -120}, {160, -140}, {200, -150}});

        const QList<QPoint> points = e.view.Points();
        QCOMPARE(points.size(), 2);
        const QPoint dropped = points.first();
        // Allow one unit of rounding between the drop position and the stored point.
        QVERIFY(qAbs(dropped.x() - 200) <= 1 && qAbs(dropped.y() - 150) <= 1);
        QCOMPARE(e.TableRow(0), dropped);
        QCOMPARE(e.editing.recordedSteps(), steps + 1);
        const auto& history = e.editing.data.undoHistory[0];
        // The newest snapshot holds the moved points.
        QCOMPARE(history.last().Out1Points, points);

        // Undo puts the vertex, its handle and its row back.
        e.editing.areaTable->UndoAreaTableData();
        QCOMPARE(e.view.Points().first(), QPoint(100, 100));
        QVERIFY(e.view.HandleAt(AreaToScene({100, 100})));
        QCOMPARE(e.TableRow(0), QPoint(100, 100));
    }

    void tableEditMovesTheHandle() {
        ViewEditing e;
        e.view.SetOutput(0, SHAPE_POLYGON, {{100, 100}});
        e.editing.coordTable->CoordTableWidgeUpdate();
        e.view.controller->CoordTableUpdatePointItem();
        // Typing into the x cell is the only input; the handle must follow it to (250, 100).
        e.editing.ui.CoordTableWidgetOut1->item(0, 1)->setText("250");
        QVERIFY(e.view.HandleAt(AreaToScene({250, 100})));
        QVERIFY(!e.view.HandleAt(AreaToScene({100, 100})));
    }

    void caseSwitchShowsTheNewCasesHandles() {
        ViewEditing e;
        e.editing.data.areas[5].Out1Points = {{300, 300}, {-300, 300}};
        e.editing.data.currentArea = 5;
        // The signal is emitted by hand, as a case switch in the table would emit it.
        emit e.editing.areaTable->AreaTableIndexChange();
        // The two vertices of case 5 give three point items.
        QCOMPARE(e.view.controller->PointItems().size(), 3);
        QVERIFY(e.view.HandleAt(AreaToScene({-300, 300})));
    }
};

QTEST_MAIN(TestViewEditing)
#include "tst_view_editing.moc"
