/*
 * Drives the IO simulation panel through the real main-window form and reads back the shared area
 * state that the simulation writes into. The first test builds the widgets bare and wires the
 * simulation to them by hand; the others use DockFixture. The tests click group boxes, buttons,
 * spin boxes, sliders and the combo box as a user would. The checks cover how the input and output
 * masks mirror their buttons, which lamp picture each button shows, how case and input simulation
 * exclude each other, and when the fault value reaches the state. They also cover the clamping of
 * angle and speed, and the values left in place once every flag is off.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

#include "dock_fixture.h"
#include "io_lamps.h"
#include "lamp_pictures.h"

namespace {

// A user's click on a checkable group box's title check box.
void ClickBox(QGroupBox* box) { QTest::keyClick(box, Qt::Key_Space); }

// Renders both icons at the button's own icon size and compares the pixels, so the check depends
// only on what is drawn, not on how the icon was built.
bool ShowsPicture(const QPushButton* button, const QString& picture) {
    const QSize size = button->iconSize();
    return button->icon().pixmap(size).toImage() == QIcon(picture).pixmap(size).toImage();
}

// Collects isChecked in list order, so a QVector<bool> literal can state the expected pattern with
// the first button first.
QVector<bool> Checked(const std::initializer_list<QPushButton*>& buttons) {
    QVector<bool> states;
    for (const QPushButton* button : buttons) states << button->isChecked();
    return states;
}

}  // namespace

class TestIoSimulation : public QObject {
    Q_OBJECT

private slots:
    // Builds the form bare instead of through the fixture, so the state's values can be set before
    // the simulation exists.
    void constructorSetsRangesButWritesNoState() {
        AreaCaseData data;
        data.io.SteerDegree = 12;
        data.io.InputMask = 9;
        data.io.FaultValue = 1;
        QMainWindow window;
        Ui::MainWindow ui;
        ui.setupUi(&window);
        // The ranges are first shrunk to 0..1, so the checks of ±180 and ±300 below can only pass
        // if the constructor set those ranges.
        ui.SimDgreeSlider->setRange(0, 1);
        ui.SimSpeedSpinBox->setRange(0, 1);
        IO_SIMULATION simulation(
            &data, ui.InportGrouptBox, ui.OutportGrouptBox, ui.FaultGroupBox, ui.InputButton1,
            ui.InputButton2, ui.InputButton3, ui.InputButton4, ui.InputButton5, ui.InputButton6,
            ui.OutputButton1, ui.OutputButton2, ui.OutputButton3, ui.FaultSimuButton,
            ui.InputspinBox, ui.OutputspinBox, ui.CaseSimulationBox, ui.SimDgreeSpinBox,
            ui.SimDgreeSlider, ui.SimSpeedSpinBox, ui.SimSpeedSlider, ui.SimOptionMode);
        // The values stored before construction survive, so building the simulation writes nothing
        // into the state.
        QCOMPARE(data.io.SteerDegree, 12);
        QCOMPARE(data.io.InputMask, 9);
        QCOMPARE(data.io.FaultValue, uint8_t(1));
        QCOMPARE(ui.SimDgreeSlider->minimum(), -180);
        QCOMPARE(ui.SimDgreeSlider->maximum(), 180);
        QCOMPARE(ui.SimSpeedSpinBox->minimum(), -300);
        QCOMPARE(ui.SimSpeedSpinBox->maximum(), 300);
    }

    // The buttons sit in their group box, which enables them only while it is checked; the
    // mask reaches the state whether or not input simulation is on.
    void inputButtonsBuildTheMaskEvenWithSimulationOff() {
        DockFixture f;
        // Space on the title check box checks it and enables the buttons. Clicking buttons 1 and 3
        // sets bits 0 and 2, so the spin box and the mask both read 1 + 4 = 5.
        ClickBox(f.ui.InportGrouptBox);
        f.ui.InputButton1->click();
        f.ui.InputButton3->click();
        QCOMPARE(f.ui.InputspinBox->value(), 5);
        QCOMPARE(f.areaData.io.InputMask, 5);
        QVERIFY(f.areaData.io.InputSimulation);
        // A second Space unchecks the box: the flag drops but the mask stays 5.
        ClickBox(f.ui.InportGrouptBox);
        QVERIFY(!f.areaData.io.InputSimulation);
        QCOMPARE(f.areaData.io.InputMask, 5);
        // The value 4 is bit 2 alone, so button 1 is unchecked and button 3 stays checked,
        // although the unchecked box has disabled both.
        f.ui.InputspinBox->setValue(4);
        QCOMPARE(f.areaData.io.InputMask, 4);
        QCOMPARE(Checked({f.ui.InputButton1, f.ui.InputButton3}), QVector<bool>({false, true}));
    }

    void maskSpinBoxesSetTheButtons_data() {
        QTest::addColumn<bool>("output");
        QTest::addColumn<int>("mask");
        // In the rows, 34 = 2 + 32 sets bits 1 and 5, which are buttons 2 and 6. The output mask 6
        // sets bits 1 and 2, which are buttons 2 and 3.
        QTest::newRow("all inputs") << false << 63;
        QTest::newRow("no input") << false << 0;
        QTest::newRow("inputs 2 and 6") << false << 34;
        QTest::newRow("outputs 2 and 3") << true << 6;
        QTest::newRow("all outputs") << true << 7;
    }
    void maskSpinBoxesSetTheButtons() {
        QFETCH(bool, output);
        QFETCH(int, mask);
        DockFixture f;
        const auto& ui = f.ui;
        const std::initializer_list<QPushButton*> inputs = {ui.InputButton1, ui.InputButton2,
                                                            ui.InputButton3, ui.InputButton4,
                                                            ui.InputButton5, ui.InputButton6};
        const std::initializer_list<QPushButton*> outputs = {ui.OutputButton1, ui.OutputButton2,
                                                             ui.OutputButton3};
        (output ? ui.OutputspinBox : ui.InputspinBox)->setValue(63);
        (output ? ui.OutputspinBox : ui.InputspinBox)->setValue(mask);
        // The spin box was set to 63 before the row's mask, so clear bits in the mask must switch
        // buttons off rather than leave them where they started. Button k is expected checked
        // exactly when bit k is set: mask 34 gives false, true, false, false, false, true.
        QVector<bool> expected;
        for (int bit = 0; bit < (output ? OutputLampCount : InputLampCount); ++bit)
            expected << bool(mask & (1 << bit));
        QCOMPARE(Checked(output ? outputs : inputs), expected);
        // The mask reaches the state with no simulation group checked.
        QCOMPARE(output ? f.areaData.io.OutputMask : f.areaData.io.InputMask, mask);
    }

    void lampsFollowTheMasks() {
        DockFixture f;
        // All three groups are checked so every button is enabled. Input bits 0 and 2 must show
        // the lit picture and the rest the unlit one.
        ClickBox(f.ui.InportGrouptBox);
        ClickBox(f.ui.OutportGrouptBox);
        ClickBox(f.ui.FaultGroupBox);
        f.ui.InputButton1->click();
        f.ui.InputButton3->click();
        const QPushButton* inputs[] = {f.ui.InputButton1, f.ui.InputButton2, f.ui.InputButton3,
                                       f.ui.InputButton4, f.ui.InputButton5, f.ui.InputButton6};
        for (int bit = 0; bit < InputLampCount; ++bit)
            QVERIFY(ShowsPicture(inputs[bit], ExpectedInputLamp(bit, bit == 0 || bit == 2)));
        // This negative check keeps the loop honest: if lit and unlit pictures rendered alike, the
        // loop would pass whatever the buttons showed.
        QVERIFY(!ShowsPicture(f.ui.InputButton2, ExpectedInputLamp(1, true)));

        // Mask 6 is bits 1 and 2, so the first output shows its unlit picture and the second and
        // third show their lit ones.
        f.ui.OutputspinBox->setValue(6);
        QVERIFY(ShowsPicture(f.ui.OutputButton1, ":/images/Gray1.png"));
        QVERIFY(ShowsPicture(f.ui.OutputButton2, ":/images/Orange2.png"));
        QVERIFY(ShowsPicture(f.ui.OutputButton3, ":/images/Red3.png"));

        // Each click toggles the fault button between its lit and unlit picture.
        f.ui.FaultSimuButton->click();
        QVERIFY(ShowsPicture(f.ui.FaultSimuButton, ":/images/GreenFault.png"));
        f.ui.FaultSimuButton->click();
        QVERIFY(ShowsPicture(f.ui.FaultSimuButton, ":/images/GrayFault.png"));
    }

    void inputAndCaseSimulationExcludeEachOther() {
        DockFixture f;
        const IoSimulationState& io = f.areaData.io;
        ClickBox(f.ui.InportGrouptBox);
        QVERIFY(io.InputSimulation);
        // Output is switched on first, so the checks below show that the exclusion touches only
        // input and case, while output stays on through both switches.
        ClickBox(f.ui.OutportGrouptBox);
        // Checking case simulation unchecks the input box and clears InputSimulation.
        ClickBox(f.ui.CaseSimulationBox);
        QVERIFY(!f.ui.InportGrouptBox->isChecked());
        QVERIFY(!io.InputSimulation);
        QVERIFY(io.CaseSimulation);
        QVERIFY(io.OutputSimulation);
        // In the other direction, checking input again unchecks the case box.
        ClickBox(f.ui.InportGrouptBox);
        QVERIFY(!f.ui.CaseSimulationBox->isChecked());
        QVERIFY(io.InputSimulation);
        QVERIFY(!io.CaseSimulation);
        QVERIFY(io.OutputSimulation);
        ClickBox(f.ui.OutportGrouptBox);
        QVERIFY(!io.OutputSimulation);
    }

    void faultReachesTheStateOnlyWhileFaultSimulationIsOn() {
        DockFixture f;
        ClickBox(f.ui.FaultGroupBox);
        QVERIFY(f.areaData.io.FaultSimulation);
        QCOMPARE(f.areaData.io.FaultValue, uint8_t(0));
        // The clicks alternate FaultValue between 1 and 0; the third click leaves the button
        // checked.
        f.ui.FaultSimuButton->click();
        QCOMPARE(f.areaData.io.FaultValue, uint8_t(1));
        f.ui.FaultSimuButton->click();
        QCOMPARE(f.areaData.io.FaultValue, uint8_t(0));
        f.ui.FaultSimuButton->click();
        // Unchecking the group forces FaultValue to 0 although the button is still checked.
        // Checking the group again restores 1 from the button's state.
        ClickBox(f.ui.FaultGroupBox);
        QVERIFY(!f.areaData.io.FaultSimulation);
        QCOMPARE(f.areaData.io.FaultValue, uint8_t(0));
        ClickBox(f.ui.FaultGroupBox);
        QCOMPARE(f.areaData.io.FaultValue, uint8_t(1));
    }

    void vehicleValuesFollowBothWidgets_data() {
        QTest::addColumn<bool>("speed");
        QTest::addColumn<bool>("bySlider");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        // Out-of-range values are clamped whichever widget takes them: -500 on the angle box gives
        // -180, and -1000 on the speed slider gives -300.
        QTest::newRow("angle slider") << false << true << -45 << -45;
        QTest::newRow("angle box") << false << false << 90 << 90;
        QTest::newRow("angle box below range") << false << false << -500 << -180;
        QTest::newRow("angle slider above range") << false << true << 181 << 180;
        QTest::newRow("speed slider") << true << true << 250 << 250;
        QTest::newRow("speed box") << true << false << -120 << -120;
        QTest::newRow("speed box above range") << true << false << 301 << 300;
        QTest::newRow("speed slider below range") << true << true << -1000 << -300;
    }
    void vehicleValuesFollowBothWidgets() {
        QFETCH(bool, speed);
        QFETCH(bool, bySlider);
        QFETCH(int, value);
        QFETCH(int, expected);
        DockFixture f;
        QSpinBox* box = speed ? f.ui.SimSpeedSpinBox : f.ui.SimDgreeSpinBox;
        QSlider* slider = speed ? f.ui.SimSpeedSlider : f.ui.SimDgreeSlider;
        // Setting one widget must carry the same clamped value to its partner and into the state.
        if (bySlider)
            slider->setValue(value);
        else
            box->setValue(value);
        QCOMPARE(box->value(), expected);
        QCOMPARE(slider->value(), expected);
        QCOMPARE(speed ? f.areaData.io.VehicleSpeed : f.areaData.io.SteerDegree, expected);
    }

    void optionModeIsTheListIndex() {
        DockFixture f;
        // The state takes the combo box's index as it is, here 3 and then back to 0.
        f.ui.SimOptionMode->setCurrentIndex(3);
        QCOMPARE(f.areaData.io.OptionMode, 3);
        f.ui.SimOptionMode->setCurrentIndex(0);
        QCOMPARE(f.areaData.io.OptionMode, 0);
    }

    // What the main window does before it hides the dock: every flag off, the values kept.
    void switchingEverythingOffKeepsTheValues() {
        DockFixture f;
        // Case, output and fault simulation are on, and the fault button is clicked, so FaultValue
        // is 1 before everything is switched off.
        ClickBox(f.ui.CaseSimulationBox);
        ClickBox(f.ui.OutportGrouptBox);
        ClickBox(f.ui.FaultGroupBox);
        f.ui.FaultSimuButton->click();
        QCOMPARE(f.areaData.io.FaultValue, uint8_t(1));
        // 12 is bits 2 and 3, accepted even though the input box stays unchecked while case
        // simulation is on.
        f.ui.InputspinBox->setValue(12);
        f.ui.OutputspinBox->setValue(3);
        f.ui.SimDgreeSlider->setValue(30);
        f.ui.SimOptionMode->setCurrentIndex(2);
        // The boxes are unchecked in code rather than clicked, and both slots are then called
        // directly to bring the state in line with the unchecked boxes.
        for (QGroupBox* box : {f.ui.InportGrouptBox, f.ui.OutportGrouptBox, f.ui.FaultGroupBox,
                               f.ui.CaseSimulationBox})
            box->setChecked(false);
        f.ioSimulation->SimulationSignalSlots();
        f.ioSimulation->SimulationCaseSlots();
        const IoSimulationState& io = f.areaData.io;
        QVERIFY(!io.InputSimulation && !io.OutputSimulation && !io.FaultSimulation &&
                !io.CaseSimulation);
        // FaultValue drops to 0 with fault simulation off, while the masks, the angle and the
        // option mode keep what was entered.
        QCOMPARE(io.FaultValue, uint8_t(0));
        QCOMPARE(io.InputMask, 12);
        QCOMPARE(io.OutputMask, 3);
        QCOMPARE(io.SteerDegree, 30);
        QCOMPARE(io.OptionMode, 2);
    }
};

// QTEST_MAIN creates the QApplication that the form's widgets need.
QTEST_MAIN(TestIoSimulation)
#include "tst_io_simulation.moc"
