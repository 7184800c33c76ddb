/*
 * Drives EDIT_CONTROL through the widgets of AreaEditingFixture and checks how it writes the
 * current area case. Combo choices, spin box edits and shape buttons write fields of f.data.areas,
 * record undo steps and emit EditControlParaChangeSignal or EditControlShapeChangeSignal.
 * EditControlUpdateEditData only shows a case, and it must neither write nor record anything.
 * Every output has six shape buttons, which ShapeButtons picks by output and the tests index by
 * SHAPE_* value. The current case index is clamped to 63 both by the refresh and by the slots
 * before any write.
 */
#include <QtTest>

#include "area_editing_fixture.h"

using Points = QList<QPoint>;

namespace {
// Lists six buttons per output in the order polygon, arc, rectangle, straight, fan, ratio.
// mid(output * 6, 6) gives buttons 6 to 11 for output 1, so the SHAPE_* values index within a
// group.
QList<QToolButton*> ShapeButtons(const Ui::AreaTestForm& ui, int output) {
    const QList<QToolButton*> all = {
        ui.ButtonPolygonOut1,  ui.ButtonArcOut1, ui.ButtonRectangleOut1,
        ui.ButtonStraightOut1, ui.ButtonFanOut1, ui.ButtonRatioOut1,
        ui.ButtonPolygonOut2,  ui.ButtonArcOut2, ui.ButtonRectangleOut2,
        ui.ButtonStraightOut2, ui.ButtonFanOut2, ui.ButtonRatioOut2,
        ui.ButtonPolygonOut3,  ui.ButtonArcOut3, ui.ButtonRectangleOut3,
        ui.ButtonStraightOut3, ui.ButtonFanOut3, ui.ButtonRatioOut3};
    return all.mid(output * 6, 6);
}

// Collects the checked state of one output's six buttons in the ShapeButtons order.
QList<bool> CheckStates(const Ui::AreaTestForm& ui, int output) {
    QList<bool> states;
    for (const QToolButton* button : ShapeButtons(ui, output)) states << button->isChecked();
    return states;
}

// Selecting all first makes the typed text replace the value. The keys arrive one by one, so the
// spin box can refuse a single key, and Return commits the edit.
void TypeIntoSpinBox(QSpinBox* spin, const QString& text) {
    spin->setFocus();
    spin->selectAll();
    QTest::keyClicks(spin, text);
    QTest::keyClick(spin, Qt::Key_Return);
}
}  // namespace

class TestEditControl : public QObject {
    Q_OBJECT
private slots:
    void setUp() {
        AreaEditingFixture f;
        QCOMPARE(f.ui.SteerMinDgree->minimum(), -180);
        QCOMPARE(f.ui.VehicleMaxSpeed->maximum(), 300);
        // Straight and fan buttons are usable only on outputs 2 and 3 (output > 0); the ratio
        // button starts disabled everywhere, and polygon is checked on all three outputs.
        for (int output = 0; output < 3; ++output) {
            const auto buttons = ShapeButtons(f.ui, output);
            QVERIFY(buttons[SHAPE_POLYGON]->isChecked());
            QVERIFY(buttons[SHAPE_ARC]->isCheckable() && buttons[SHAPE_RECTANGLE]->isCheckable());
            QVERIFY(!buttons[SHAPE_RATIO]->isEnabled());
            QCOMPARE(buttons[SHAPE_STRAIGHT]->isEnabled(), output > 0);
            QCOMPARE(buttons[SHAPE_FAN]->isCheckable(), output > 0);
        }
    }

    void setUpMakesTheCurrentCasePolygons() {
        // The lambda edits the data before the fixture sets up the editor.
        AreaEditingFixture f([](AreaCaseData& data) {
            data.areas[0].Out2Shape = SHAPE_FAN;
            data.areas[0].Out2Points = Points() << QPoint(0, 50);
        });
        // Setup turns the shape back into a polygon but keeps the stored points.
        QCOMPARE(f.data.areas[0].Out2Shape, int(SHAPE_POLYGON));
        QCOMPARE(f.data.areas[0].Out2Points, Points() << QPoint(0, 50));
    }

    // Choosing a list item writes the index and records a step, also when it is the same.
    void comboChoiceWritesTheCase_data() {
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("field");
        QTest::newRow("open delay") << "Area_OpenDelay" << 0;
        QTest::newRow("close delay") << "Area_CloseDelay" << 1;
        QTest::newRow("hysteresis") << "Area_Hysteresis" << 2;
        QTest::newRow("detection size") << "Area_DetectionSize" << 3;
        QTest::newRow("option mode") << "VehicleOptionMode" << 8;
    }
    void comboChoiceWritesTheCase() {
        QFETCH(QString, combo);
        QFETCH(int, field);
        AreaEditingFixture f;
        // Case 6 is made current and shown, so that the combos reflect case 6 before any key is
        // pressed.
        f.data.currentArea = 6;
        f.editControl->EditControlUpdateEditData();
        QSignalSpy changes(f.editControl.get(), &EDIT_CONTROL::EditControlParaChangeSignal);
        auto* box = f.window.findChild<QComboBox*>(combo);
        const int before = box->currentIndex();
        // Down on a closed combo moves one item and emits activated, which is the path that
        // writes.
        QTest::keyClick(box, Qt::Key_Down);
        // Reads the record as consecutive int32_t fields starting at OpenDelay. The field column
        // counts fields after it: 0 to 3 for the four area combos, 8 for the option mode.
        const int32_t* fields = &f.data.areas[6].OpenDelay;
        QCOMPARE(fields[field], before + 1);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(f.data.undoHistory[6].size(), 2);
        emit box->activated(box->currentIndex());  // the same item chosen again
        QCOMPARE(changes.count(), 2);
        QCOMPARE(f.data.undoHistory[6].size(), 3);
    }

    void rangesAreWrittenTogether() {
        AreaEditingFixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // Set from code, the combo's index is shown only; activated is not emitted, so nothing is
        // written.
        f.ui.VehicleOptionMode->setCurrentIndex(4);  // shown, not chosen: not written yet
        QCOMPARE(f.data.areas[0].VehicleOptionMode, 0);
        QSignalSpy changes(f.editControl.get(), &EDIT_CONTROL::EditControlParaChangeSignal);
        // After "-20", the next 0 would make -200, below the minimum of -180, so that key is
        // refused and -20 is committed.
        TypeIntoSpinBox(f.ui.SteerMinDgree, "-200");  // refused beyond -180
        TypeIntoSpinBox(f.ui.VehicleMaxSpeed, "250");
        const AreaCaseRecord& area = f.data.areas[0];
        QCOMPARE(area.SteerMinDegree, -20);
        QCOMPARE(area.VehicleMaxSpeed, 250);
        // The option mode shown above is written along with the spin box edits, although its combo
        // was never activated.
        QCOMPARE(area.VehicleOptionMode, 4);
        QVERIFY(changes.count() >= 2);
    }

    void shapeButtons_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<Points>("after");
        const Points five = Points() << QPoint(1, 2) << QPoint(3, 4) << QPoint(5, 6) << QPoint(7, 8)
                                     << QPoint(9, 10);
        QTest::newRow("arc on a five-point polygon")
            << 0 << int(SHAPE_POLYGON) << int(SHAPE_ARC)
            << (Points() << QPoint(20, 0) << QPoint(20, 0));
        QTest::newRow("rectangle")
            << 2 << int(SHAPE_POLYGON) << int(SHAPE_RECTANGLE)
            << (Points() << QPoint(20, 0) << QPoint(20, 0) << QPoint(20, 0) << QPoint(20, 0));
        QTest::newRow("polygon keeps a rectangle's points")
            << 1 << int(SHAPE_RECTANGLE) << int(SHAPE_POLYGON) << five;
        QTest::newRow("straight") << 1 << int(SHAPE_POLYGON) << int(SHAPE_STRAIGHT)
                                  << (Points() << QPoint(0, 20));
        QTest::newRow("fan") << 2 << int(SHAPE_ARC) << int(SHAPE_FAN)
                             << (Points() << QPoint(0, 20));
    }
    void shapeButtons() {
        QFETCH(int, output);
        QFETCH(int, from);
        QFETCH(int, clicked);
        QFETCH(Points, after);
        AreaEditingFixture f;
        // shape(output) and points(output) pick the Out1, Out2 or Out3 fields of the record.
        f.data.areas[0].shape(output) = from;
        f.data.areas[0].points(output) = Points() << QPoint(1, 2) << QPoint(3, 4) << QPoint(5, 6)
                                                  << QPoint(7, 8) << QPoint(9, 10);
        QSignalSpy changes(f.editControl.get(), &EDIT_CONTROL::EditControlShapeChangeSignal);
        // Only the rows above are used, and in each of them the clicked kind differs from the
        // starting kind, so every click is a change.
        QToolButton* button = ShapeButtons(f.ui, output)[clicked];
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(f.data.areas[0].shape(output), clicked);
        QCOMPARE(f.data.areas[0].points(output), after);
        QCOMPARE(changes.count(), 1);
        QList<bool> checked = {false, false, false, false, false, false};
        checked[clicked] = true;
        QCOMPARE(CheckStates(f.ui, output), checked);
        QCOMPARE(f.data.undoHistory[0].size(), 2);
        // A polygon's point table has one row beyond its points; the other kinds list exactly
        // their points.
        QCOMPARE(f.pointTable(output, false)->rowCount(),
                 after.size() + (clicked == SHAPE_POLYGON ? 1 : 0));

        QTest::mouseClick(button, Qt::LeftButton);  // same kind again: nothing
        QCOMPARE(changes.count(), 1);
        QVERIFY(button->isChecked());
        QCOMPARE(f.data.areas[0].points(output), after);
    }

    void refreshShowsTheCaseWithoutWriting() {
        AreaEditingFixture f;
        // Case 63 is filled while the current index is 70, so the refresh must clamp to 63 to show
        // these values.
        AreaCaseRecord& area = f.data.areas[63];
        area.OpenDelay = 25;
        area.CloseDelay = 1;
        area.Hysteresis = 10;
        area.DetectionSize = 9;
        area.SteerMinDegree = -180;
        area.VehicleMaxSpeed = 300;
        area.VehicleOptionMode = 3;
        area.Out1Shape = SHAPE_FAN;  // no button of output 1: left as it was
        area.Out2Shape = SHAPE_RATIO;
        area.Out3Shape = SHAPE_RECTANGLE;
        f.data.currentArea = 70;
        const AreaCaseRecord before = area;
        QSignalSpy para(f.editControl.get(), &EDIT_CONTROL::EditControlParaChangeSignal);
        QSignalSpy shape(f.editControl.get(), &EDIT_CONTROL::EditControlShapeChangeSignal);
        const int steps = f.recordedSteps();
        f.editControl->EditControlUpdateEditData();

        QCOMPARE(f.data.currentArea, 63);
        QCOMPARE(f.ui.Area_OpenDelay->currentText(), QString("500ms"));
        QCOMPARE(f.ui.Area_CloseDelay->currentText(), QString("20ms"));
        QCOMPARE(f.ui.Area_Hysteresis->currentText(), QString("10%"));
        QCOMPARE(f.ui.Area_DetectionSize->currentText(), QString("5.0°"));
        QCOMPARE(f.ui.SteerMinDgree->value(), -180);
        QCOMPARE(f.ui.VehicleMaxSpeed->value(), 300);
        QCOMPARE(f.ui.VehicleOptionMode->currentText(), QString("操作模式4"));
        QCOMPARE(CheckStates(f.ui, 0), QList<bool>({true, false, false, false, false, false}));
        // Output 2 shows ratio as checked even though its button stays disabled.
        QCOMPARE(CheckStates(f.ui, 1), QList<bool>({false, false, false, false, false, true}));
        QVERIFY(!f.ui.ButtonRatioOut2->isEnabled());
        QCOMPARE(CheckStates(f.ui, 2), QList<bool>({false, false, true, false, false, false}));
        // The whole record still equals its copy: showing a case writes no field, emits no signal
        // and records no step.
        QCOMPARE(area, before);
        QCOMPARE(para.count() + shape.count(), 0);
        QCOMPARE(f.recordedSteps(), steps);
    }

    void tabBarChoosesTheOutput() {
        AreaEditingFixture f;
        emit f.ui.AreaEditTab->tabBarClicked(2);
        QCOMPARE(f.data.currentOutput, 2);
        // -1, which a click outside any tab gives, leaves the current output unchanged.
        emit f.ui.AreaEditTab->tabBarClicked(-1);
        QCOMPARE(f.data.currentOutput, 2);
    }

    void slotsLimitTheCurrentCase() {
        AreaEditingFixture f;
        f.data.currentArea = 70;
        // A slot called directly with an out-of-range case clamps it to 63 first and then writes
        // that case.
        f.editControl->HysteresisIndexChange(4);
        QCOMPARE(f.data.currentArea, 63);
        QCOMPARE(f.data.areas[63].Hysteresis, 4);
        f.data.currentArea = 99;
        f.editControl->FanOut3ClickedChange();
        QCOMPARE(f.data.currentArea, 63);
        QCOMPARE(f.data.areas[63].Out3Shape, int(SHAPE_FAN));
    }
};

QTEST_MAIN(TestEditControl)
#include "tst_edit_control.moc"
