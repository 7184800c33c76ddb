/*
 * Drives a fully built main window through a MainWindowFixture and checks how its mode switches
 * change shared state: the link type and Ethernet mode in scanDataBuffers; the cases, undo history
 * and modified flag in areaCaseData; the enabled state of actions and form widgets; dock
 * visibility, zoom, scene, lamps and status-bar text. Each test builds its own fixture, calls the
 * window's slots directly or triggers its named actions, and reads the results back through the
 * fixture's Form, Action, SceneItem and Status helpers. Message boxes are recorded in f.prompts
 * instead of being shown, and f.prompts.reply sets the answer a question receives. Each
 * data-driven test has a _data slot that adds columns and rows, which the test then fetches in the
 * same order.
 */
#include <QComboBox>
#include <QDesktopServices>
#include <QDockWidget>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "io_lamps.h"
#include "lamp_pictures.h"
#include "mainwindow_fixture.h"
#include "paint_outline.h"
#include "paint_strength.h"
#include "refusing_document_opener.h"
#include "viewwindow.h"

// Registers ConnectType with the meta-type system so QTest::addColumn<ConnectType> and QFETCH can
// carry it as a data column.
Q_DECLARE_METATYPE(ConnectType)

namespace {

// Widgets that a serial link enables and an Ethernet link disables; linkModeSetsTheDockWidgets
// expects each of them to be the opposite of the Ethernet-side list.
const QStringList SerialSideWidgets = {
    "Para_ControlMode",    "Para_RS232BaudRate", "Para_RS232CommVerify", "Para_RS232StopBit",
    "Para_RS485IDAddress", "Para_RS485BaudRate", "Para_RS485CommVerify", "Para_RS485StopBit",
    "Para_CANBaudRate",    "Para_CANIDAddress"};
// Widgets enabled only under an Ethernet link, including the scan group box and the cross-filter
// combo itself; Para_CrossFilterNumber is left out because it also depends on that combo's index.
const QStringList EthernetSideWidgets = {
    "Para_SensorEtherMode",  "Para_SensorIPAddress1", "Para_SensorIPAddress2",
    "Para_SensorIPAddress3", "Para_SensorIPAddress4", "Para_ScanSensorAngle",
    "Para_ScanMotorSpeed",   "Set_ScanFilterLevel",   "Set_ScanMotorSpeed",
    "Set_ScanSensorAngle",   "Set_SensorSleepMode",   "ScanGroupBox",
    "Para_CrossFilterEnable"};

// Builds a case whose numbers encode its index, so tests can tell cases apart after a switch or a
// clear. The second Out1 point is (100+index, 1000+index), and the vehicle fields are -index,
// index and index mod 5. For index 4 the point is (104, 1004) and the option mode is 4; for 63 the
// point is (163, 1063) and the mode is 3.
AreaCaseRecord NumberedCase(int caseIndex) {
    AreaCaseRecord area;
    area.Out1Points = {QPoint(0, 0), QPoint(100 + caseIndex, 1000 + caseIndex)};
    // Delay, detection size and the Out2 fan shape are nonzero and non-polygon, so a cleared
    // project shows up as 0, 0 and SHAPE_POLYGON in newProjectClearsCasesAndParameters.
    area.OpenDelay = 3;
    area.DetectionSize = 4;
    area.Out2Shape = SHAPE_FAN;
    area.Out2Points = {QPoint(0, 10)};
    // The steering and vehicle fields vary with the index, and a new project is expected to leave
    // them unchanged.
    area.SteerMinDegree = -caseIndex;
    area.VehicleMaxSpeed = caseIndex;
    area.VehicleOptionMode = caseIndex % 5;
    return area;
}

// The widget's own enabled state (an unchecked group box disables the widgets in it).
bool Enabled(const MainWindowFixture& f, const QString& name) {
    // Reads Qt::WA_ForceDisabled, which only the widget's own setEnabled(false) sets; isEnabled()
    // would also report false when an ancestor is disabled.
    return !f.Form<QWidget>(qPrintable(name))->testAttribute(Qt::WA_ForceDisabled);
}

// Opens the URLs the desktop would open, for the test to read.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL handed to open, in arrival order; the manual test expects exactly one when the
    // file exists and none otherwise.
    QList<QUrl> urls;
public slots:
    // Slot named in QDesktopServices::setUrlHandler; receiving the URL here keeps the desktop from
    // launching a viewer during the test.
    void open(const QUrl& url) { urls << url; }
};

}  // namespace

// Test class run by QTEST_MAIN. Each private slot is one test, and a slot ending in _data supplies
// the rows for the slot of the same name without that suffix.
class TestMainWindowModes : public QObject {
    Q_OBJECT

private slots:
    // The rows cover the serial link and both cross-filter settings under Ethernet, since the
    // cross-filter count widget depends on both.
    void linkModeSetsTheDockWidgets_data() {
        QTest::addColumn<ConnectType>("mode");
        QTest::addColumn<int>("crossFilter");
        QTest::newRow("serial") << CONNECT_SERIAL << 1;
        QTest::newRow("ethernet, cross filter on") << CONNECT_ETHERNET << 1;
        QTest::newRow("ethernet, cross filter off") << CONNECT_ETHERNET << 0;
    }
    void linkModeSetsTheDockWidgets() {
        QFETCH(ConnectType, mode);
        QFETCH(int, crossFilter);
        MainWindowFixture f;
        // The cross-filter index is set before the link changes; the count widget is then expected
        // to be enabled only for Ethernet with a nonzero index.
        f.Form<QComboBox>("Para_CrossFilterEnable")->setCurrentIndex(crossFilter);
        // Triggers the other link first so the wanted link's action really changes state; for the
        // serial row that means Ethernet, then serial.
        f.Action(mode == CONNECT_SERIAL ? "EthernetConnection" : "SerialConnection")->trigger();
        f.Action(mode == CONNECT_SERIAL ? "SerialConnection" : "EthernetConnection")->trigger();
        const bool ethernet = mode == CONNECT_ETHERNET;
        // The chosen link is written into the shared scanDataBuffers, not only into the check
        // marks of the actions.
        QCOMPARE(scanDataBuffers.connType, int32_t(mode));
        QCOMPARE(f.Action("SerialConnection")->isChecked(), !ethernet);
        QCOMPARE(f.Action("EthernetConnection")->isChecked(), ethernet);
        QCOMPARE(f.Action("SerialSetting")->isEnabled(), !ethernet);
        QCOMPARE(f.Action("EthnernetSetting")->isEnabled(), ethernet);
        for (const QString& name : SerialSideWidgets)
            QVERIFY2(Enabled(f, name) == !ethernet, qPrintable(name));
        for (const QString& name : EthernetSideWidgets)
            QVERIFY2(Enabled(f, name) == ethernet, qPrintable(name));
        // Worked cases: serial gives false at any index, Ethernet with index 1 gives true, and
        // Ethernet with index 0 gives false.
        QCOMPARE(Enabled(f, "Para_CrossFilterNumber"), ethernet && crossFilter != 0);
        // Output logic stays enabled under both links, and install direction stays disabled under
        // both.
        QVERIFY(Enabled(f, "Para_SensorOutputLogic"));
        QVERIFY(!Enabled(f, "Para_SensorInstallDir"));
    }

    void connectTypeAndModeTexts() {
        MainWindowFixture f;
        f.window->CreatConnectTypeSignalSlot(CONNECT_ETHERNET);
        QCOMPARE(scanDataBuffers.connType, int32_t(CONNECT_ETHERNET));
        // A value that is not a known link type (2 here) leaves connType at its last value and the
        // Ethernet action checked.
        f.window->CreatConnectTypeSignalSlot(2);
        QCOMPARE(scanDataBuffers.connType, int32_t(CONNECT_ETHERNET));
        QVERIFY(f.Action("EthernetConnection")->isChecked());
        // The Ethernet mode is parsed from this text; "MODE: UDP" gives ETHERNET_UDP.
        f.window->CreatEthnertModeSignalSlot("MODE: UDP");
        QCOMPARE(scanDataBuffers.ethMode, int32_t(ETHERNET_UDP));
        // Lower-case "tcp" is not recognized and leaves the mode at UDP.
        f.window->CreatEthnertModeSignalSlot("MODE: tcp");
        QCOMPARE(scanDataBuffers.ethMode, int32_t(ETHERNET_UDP));
        f.window->CreatConnectTypeSignalSlot(CONNECT_SERIAL);
        QCOMPARE(scanDataBuffers.connType, int32_t(CONNECT_SERIAL));
    }

    // A failed open says so, starts nothing and leaves the mode's settings action usable
    // for another try.
    void failedOpenLeavesTheWindowReadyForAnotherTry_data() {
        // Serial rows give a missing device path or an empty port name; Ethernet rows give an
        // empty address, a bare host name and an address with an octet above 255.
        QTest::addColumn<bool>("ethernet");
        QTest::addColumn<QString>("target");
        QTest::newRow("missing serial device") << false << "/nonexistent/ttyScanner";
        QTest::newRow("no serial port") << false << "";
        QTest::newRow("empty address") << true << "";
        QTest::newRow("no address") << true << "scanner";
        QTest::newRow("octet too large") << true << "192.168.1.300";
    }
    void failedOpenLeavesTheWindowReadyForAnotherTry() {
        QFETCH(bool, ethernet);
        QFETCH(QString, target);
        MainWindowFixture f;
        if (ethernet)
            f.window->CreatEthernetPort(target);
        else
            f.window->CreatOpenSerialPort(target);
        // Exactly one critical box is recorded; its text names the serial target, but it does not
        // name an Ethernet target.
        QCOMPARE(f.prompts.requests.size(), 1);
        const PromptRequest& box = f.prompts.requests.first();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.title, QString::fromUtf8("错误"));
        QCOMPARE(box.text, ethernet ? QString::fromUtf8("以太网连接失败")
                                    : QString::fromUtf8("串口打开失败：\n") + target);
        QCOMPARE(f.Status(), QString::fromUtf8("打开错误"));
        // Only the tried link's settings action stays enabled, along with the connect actions, so
        // the user can correct the target and retry.
        QCOMPARE(f.Action("SerialSetting")->isEnabled(), !ethernet);
        QCOMPARE(f.Action("EthnernetSetting")->isEnabled(), ethernet);
        for (const char* name : {"Connection", "SerialConnection", "EthernetConnection"})
            QVERIFY2(f.Action(name)->isEnabled(), name);
        // Every action that needs a live link stays disabled.
        for (const char* name : {"DisConnection", "ReadAllSetting", "WriteAllSetting", "SoftReboot",
                                 "SensorInformation", "IOSimulation", "SelfCheck"})
            QVERIFY2(!f.Action(name)->isEnabled(), name);
        // Waiting 100 ms lets timed or queued work run; the count staying at 1 shows that no
        // second prompt followed the failure.
        QTest::qWait(100);
        QCOMPARE(f.prompts.requests.size(), 1);
    }

    void closingWithoutALinkGivesTheClosedState() {
        MainWindowFixture f;
        // Lamps are set to input word 5 first, so the close can be seen resetting the LCD to 0 and
        // the first input lamp to off.
        f.window->IOPortDisplayer(5, 1);
        // Called with no link open, the close must still reset the view, hide the simulation and
        // self-check docks and ask nothing.
        f.window->CloseSerialPort();
        QCOMPARE(f.Status(), QString("Disconnected"));
        QCOMPARE(f.Form<QLCDNumber>("InputlcdNum")->intValue(), 0);
        QVERIFY(ShowsPicture(f.Form<QLabel>("InputPort1"), ExpectedInputLamp(0, false)));
        QVERIFY(!f.Action("IOSimulation")->isChecked());
        QVERIFY(f.Form<QDockWidget>("IOSimulationDock")->isHidden());
        QVERIFY(f.Form<QDockWidget>("SelfCheckDock")->isHidden());
        QVERIFY(!f.SceneItem(PAINT_OUTLINE::Z)->isVisible());
        QVERIFY(!f.SceneItem(PAINT_STRENGTH::Z)->isVisible());
        QVERIFY(f.prompts.requests.isEmpty());
    }

    // Each model index maps to a scene half-width and a minimum zoom: model 0 gives 6000 and 70,
    // and model 4 gives 60000 and -90. The maximum stays 350 for every row.
    void deviceTypeSetsZoomAndScene_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("zoom");
        QTest::newRow("5 m") << 0 << 6000 << 70;
        QTest::newRow("10 m") << 1 << 12000 << 30;
        QTest::newRow("20 m") << 2 << 24000 << -20;
        QTest::newRow("30 m") << 3 << 36000 << -55;
        QTest::newRow("50 m") << 4 << 60000 << -90;
    }
    void deviceTypeSetsZoomAndScene() {
        QFETCH(int, model);
        QFETCH(int, range);
        QFETCH(int, zoom);
        MainWindowFixture f;
        auto* slider = f.Form<QSlider>("ZoomSlider");
        // The slider starts at 200, above every row's minimum, so finding its value at the minimum
        // shows it was moved there rather than left alone.
        slider->setValue(200);
        // Marked as modified beforehand, to check that changing the device type keeps the edit
        // flag and asks no question.
        areaCaseData.modified = true;
        DEVICETYPE type = model;
        // CreateDeviceType takes a pointer to the model number.
        f.window->CreateDeviceType(&type);
        QCOMPARE(slider->minimum(), zoom);
        QCOMPARE(slider->value(), zoom);
        QCOMPARE(slider->maximum(), 350);
        // For the 10 m row the scene rect is (-12000, -12000, 24000, 24000), centred on the
        // origin.
        QCOMPARE(f.Form<QGraphicsView>("graphicsView")->scene()->sceneRect(),
                 QRectF(-range, -range, 2 * range, 2 * range));
        QVERIFY(areaCaseData.modified);
        QVERIFY(f.prompts.requests.isEmpty());
    }

    // Each row pairs the modified flag with the recorded answer. A project is cleared when nothing
    // was modified or when the warning is answered Ok, and kept on Cancel or when the box is
    // closed (NoButton).
    void newProjectClearsCasesAndParameters_data() {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("unmodified") << false << int(QMessageBox::Ok) << true;
        QTest::newRow("modified, discarded") << true << int(QMessageBox::Ok) << true;
        QTest::newRow("modified, kept") << true << int(QMessageBox::Cancel) << false;
        QTest::newRow("modified, box closed") << true << int(QMessageBox::NoButton) << false;
    }
    void newProjectClearsCasesAndParameters() {
        QFETCH(bool, modified);
        QFETCH(int, answer);
        QFETCH(bool, cleared);
        MainWindowFixture f;
        // Fills every case with index-coded values, so kept and cleared cases can be checked field
        // by field.
        for (int i = 0; i < AreaCaseData::CaseCount; ++i) areaCaseData.areas[i] = NumberedCase(i);
        // Copies taken before the action; the undo history must come out equal whether the project
        // is cleared or not.
        const QList<QList<AreaCaseRecord>> histories = areaCaseData.undoHistory;
        const QList<AreaCaseRecord> before = areaCaseData.areas;
        areaCaseData.modified = modified;
        // Control mode index 3 is a parameter that a cleared project resets to 0.
        f.Form<QComboBox>("Para_ControlMode")->setCurrentIndex(3);
        f.prompts.reply = QMessageBox::StandardButton(answer);

        // Laser50 starts a new project; cleared rows expect the 50 m zoom minimum of -90, while
        // kept rows still show -55.
        f.Action("Laser50")->trigger();

        QCOMPARE(f.prompts.requests.size(), modified ? 1 : 0);
        if (modified) {
            const PromptRequest& question = f.prompts.requests.first();
            QCOMPARE(question.icon, QMessageBox::Warning);
            QCOMPARE(question.parent, f.window.get());
            QCOMPARE(question.title, QString::fromUtf8("警告"));
            QCOMPARE(question.text,
                     QString::fromUtf8("关于应用程序\n您修改了数据直接改变而不保存？"));
            QCOMPARE(question.defaultButton, QMessageBox::Ok);
            QCOMPARE(question.buttonTexts.value(QMessageBox::Ok), QString::fromUtf8("确定"));
            QCOMPARE(question.buttonTexts.value(QMessageBox::Cancel), QString::fromUtf8("取消"));
        }
        QCOMPARE(f.Form<QSlider>("ZoomSlider")->minimum(), cleared ? -90 : -55);
        QCOMPARE(f.Form<QComboBox>("Para_ControlMode")->currentIndex(), cleared ? 0 : 3);
        // Clearing resets the modified flag; a refused clear leaves the flag as it was.
        QCOMPARE(areaCaseData.modified, cleared ? false : modified);
        QCOMPARE(areaCaseData.undoHistory, histories);
        for (int i = 0; i < AreaCaseData::CaseCount; ++i) {
            const AreaCaseRecord& area = areaCaseData.areas[i];
            if (!cleared) {
                QCOMPARE(area, before[i]);
                continue;
            }
            // A cleared case has empty points and a polygon shape for every output, plus zero
            // delay and detection size, but keeps its steering and vehicle fields; case 4 still
            // reads -4, 4 and 4.
            for (int output = 0; output < AreaCaseRecord::OutputCount; ++output) {
                QVERIFY(area.points(output).isEmpty());
                QCOMPARE(area.shape(output), int32_t(SHAPE_POLYGON));
            }
            QCOMPARE(area.OpenDelay, 0);
            QCOMPARE(area.DetectionSize, 0);
            QCOMPARE(area.SteerMinDegree, -i);
            QCOMPARE(area.VehicleMaxSpeed, i);
            QCOMPARE(area.VehicleOptionMode, i % 5);
        }
        // The detection-size combo follows the cleared current case.
        if (cleared) QCOMPARE(f.Form<QComboBox>("Area_DetectionSize")->currentIndex(), 0);
    }

    void monitoringModeShowsTheDocksOfMonitoring() {
        MainWindowFixture f;
        // Enabled by hand so the trigger acts whatever state the fixture starts in.
        f.Action("DataTable")->setEnabled(true);
        f.Action("DataTable")->trigger();
        QVERIFY(!f.Form<QDockWidget>("DataTableDock")->isHidden());
        // Triggering SensorSetting here hides its dock, so Monitoring can be seen showing it
        // again.
        f.Action("SensorSetting")->trigger();
        QVERIFY(f.Form<QDockWidget>("SensorSettingDock")->isHidden());
        // Monitoring hides the data-table and edition docks and unchecks their actions, then shows
        // and checks sensor settings.
        f.Action("Monitoring")->trigger();
        QVERIFY(f.Form<QDockWidget>("DataTableDock")->isHidden());
        QVERIFY(f.Form<QDockWidget>("EditionControlDock")->isHidden());
        QVERIFY(!f.Form<QDockWidget>("SensorSettingDock")->isHidden());
        QVERIFY(!f.Action("DataTable")->isChecked());
        QVERIFY(!f.Action("Edition")->isChecked());
        QVERIFY(f.Action("SensorSetting")->isChecked());
        // Edition still works after Monitoring and brings its dock back.
        f.Action("Edition")->trigger();
        QVERIFY(!f.Form<QDockWidget>("EditionControlDock")->isHidden());
    }

    // In monitoring mode the reported input word picks the case, and every view of the
    // current case follows it, so that an edit lands in the case shown.
    void monitoringFollowsTheReportedCase() {
        MainWindowFixture f;
        for (int i = 0; i < AreaCaseData::CaseCount; ++i) areaCaseData.areas[i] = NumberedCase(i);
        auto* table = f.Form<QTableWidget>("AreaTableWidget");
        auto* points = f.Form<QTableWidget>("CoordTableWidgetOut1");
        auto* link = f.window.get();
        // Starts on case 7, so an ignored word can be seen leaving the current case there.
        areaCaseData.currentArea = 7;

        link->MonitorGraphicDisplay(4, 0);  // editing mode: ignored, and not remembered
        QCOMPARE(areaCaseData.currentArea, 7);
        f.Action("Edition")->trigger();     // monitoring mode
        link->MonitorGraphicDisplay(0, 0);  // the word last applied (none yet: 0)
        QCOMPARE(areaCaseData.currentArea, 7);
        // Word 4 selects case 4, and every view follows: the table row, the Out1 table's cell at
        // row 1, column 1 showing 104, and the detection-size combo at index 4.
        link->MonitorGraphicDisplay(4, 0);
        QCOMPARE(areaCaseData.currentArea, 4);
        QCOMPARE(table->currentRow(), 4);
        QCOMPARE(points->item(1, 1)->text(), QString("104"));
        QCOMPARE(f.Form<QComboBox>("Area_DetectionSize")->currentIndex(), 4);

        // Moves the case by hand, then resends word 4; nothing changes, which shows that only a
        // new word selects a case.
        areaCaseData.currentArea = 9;
        link->MonitorGraphicDisplay(4, 0);  // the same word again changes nothing
        QCOMPARE(areaCaseData.currentArea, 9);
        // Word 70 selects case 63, whose Out1 cell at row 1, column 2 shows 1063.
        link->MonitorGraphicDisplay(70, 0);
        QCOMPARE(areaCaseData.currentArea, 63);
        QCOMPARE(table->currentRow(), 63);
        QCOMPARE(points->item(1, 2)->text(), QString("1063"));
        // Word 64 is a new word but also gives 63, so the current case stays put.
        link->MonitorGraphicDisplay(64, 0);
        QCOMPARE(areaCaseData.currentArea, 63);
    }

    void hiddenSimulationDockSimulatesNothing() {
        MainWindowFixture f;
        auto* caseBox = f.Form<QGroupBox>("CaseSimulationBox");
        auto* outputs = f.Form<QGroupBox>("OutportGrouptBox");
        // Opens the dock, checks both simulation group boxes with a Space key press as a user
        // would, and sets output mask 5.
        f.window->OpenCloseIOSimulationDock(true);
        QVERIFY(!f.Form<QDockWidget>("IOSimulationDock")->isHidden());
        QTest::keyClick(caseBox, Qt::Key_Space);
        QTest::keyClick(outputs, Qt::Key_Space);
        f.Form<QSpinBox>("OutputspinBox")->setValue(5);
        QVERIFY(areaCaseData.io.CaseSimulation && areaCaseData.io.OutputSimulation);
        // Hiding the dock unchecks the boxes and clears every simulation flag but keeps OutputMask
        // at 5; reopening the dock does not recheck the boxes.
        f.window->OpenCloseIOSimulationDock(false);
        QVERIFY(f.Form<QDockWidget>("IOSimulationDock")->isHidden());
        QVERIFY(!caseBox->isChecked() && !outputs->isChecked());
        const IoSimulationState& io = areaCaseData.io;
        QVERIFY(!io.InputSimulation && !io.OutputSimulation && !io.FaultSimulation &&
                !io.CaseSimulation);
        QCOMPARE(io.OutputMask, 5);
        f.window->OpenCloseIOSimulationDock(true);
        QVERIFY(!caseBox->isChecked());
    }

    // Mode numbers 0, 1 and 2 follow the order graph, cloud, line.
    void displayModeChecksOneAction_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("mode");
        QTest::newRow("graph") << "DispGraph" << 0;
        QTest::newRow("cloud") << "DispCloud" << 1;
        QTest::newRow("line") << "DispLine" << 2;
    }
    void displayModeChecksOneAction() {
        QFETCH(QString, action);
        QFETCH(int, mode);
        MainWindowFixture f;
        // Triggers another display action first (line for the cloud row, cloud otherwise), so the
        // wanted action really switches.
        f.Action(mode == 1 ? "DispLine" : "DispCloud")->trigger();
        f.Action(qPrintable(action))->trigger();
        QCOMPARE(scanDataBuffers.displayMode, mode);
        for (const char* name : {"DispGraph", "DispCloud", "DispLine"}) {
            QAction* each = f.Action(name);
            // Exactly one of the three actions is checkable and checked: the one triggered last.
            QCOMPARE(each->isCheckable() && each->isChecked(), action == name);
        }
    }

    // The manual of the language opens from the working folder; a missing one is named.
    void manualOpensFromTheWorkingFolder_data() {
        // Present rows expect no prompt. Missing rows expect the given title and lead text, and
        // the test appends the manual's full path to that text.
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("said");
        QTest::newRow("Chinese") << false << true << ""
                                 << "";
        QTest::newRow("English") << true << true << ""
                                 << "";
        QTest::newRow("Chinese, missing") << false << false << "指南"
                                          << "未找到用户指南：\n";
        QTest::newRow("English, missing") << true << false << "Manual"
                                          << "The manual was not found:\n";
    }
    void manualOpensFromTheWorkingFolder() {
        QFETCH(bool, english);
        QFETCH(bool, present);
        QFETCH(QString, title);
        QFETCH(QString, said);
        // A temporary folder becomes the working folder so the manual is looked up there; the
        // previous folder is restored right after the trigger, before any check can fail.
        QTemporaryDir folder;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        const QString manual =
            folder.filePath(english ? "manual/manual_en.pdf" : "manual/manual_cn.pdf");
        if (present) {
            QDir(folder.path()).mkdir("manual");
            // Opening for writing creates an empty file; only its existence matters.
            QFile(manual).open(QIODevice::WriteOnly);
        }
        MainWindowFixture f;
        // English switches the window language and, with it, the manual file name to
        // manual_en.pdf.
        if (english) f.Action("English")->trigger();
        UrlCatcher catcher;
        // File URLs go to the catcher until the handler is unset, so triggering Manual records the
        // URL instead of launching a viewer.
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        f.Action("Manual")->trigger();
        QDesktopServices::unsetUrlHandler("file");
        QDir::setCurrent(previous);

        QCOMPARE(catcher.urls.size(), present ? 1 : 0);
        QCOMPARE(f.prompts.requests.size(), present ? 0 : 1);
        if (present) {
            QCOMPARE(catcher.urls[0], QUrl::fromLocalFile(manual));
        } else {
            QCOMPARE(f.prompts.requests[0].title, title);
            QCOMPARE(f.prompts.requests[0].text, said + manual);
        }
    }

    // A manual that no viewer opens is named, in the window's language.
    void manualThatNoViewerOpensIsNamed_data() {
        // Each row gives the title and text joined by " | " as f.prompts.Shown() reports them,
        // before the manual path is appended.
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Chinese") << false
                                 << QString::fromUtf8(
                                        "指南 | 没有程序能打开用户指南，请安装PDF阅读器：\n");
        QTest::newRow("English")
            << true << "Manual | No program opened the manual; install a PDF viewer:\n";
    }
    void manualThatNoViewerOpensIsNamed() {
        QFETCH(bool, english);
        QFETCH(QString, shown);
        QTemporaryDir folder;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        const QString manual =
            folder.filePath(english ? "manual/manual_en.pdf" : "manual/manual_cn.pdf");
        QDir(folder.path()).mkdir("manual");
        QFile(manual).open(QIODevice::WriteOnly);
        MainWindowFixture f;
        if (english) f.Action("English")->trigger();
        // The opener refuses the file but records it in handed, which shows the manual was offered
        // before the warning appeared.
        RefusingDocumentOpener noViewer;
        f.window->SetDocumentOpener(&noViewer);
        f.Action("Manual")->trigger();
        QDir::setCurrent(previous);

        QCOMPARE(noViewer.handed, QStringList{manual});
        QCOMPARE(f.prompts.Shown(), QStringList{shown + manual});
        QCOMPARE(f.prompts.requests[0].icon, QMessageBox::Warning);
    }

    // Qt's own buttons and dialogs follow the language actions.
    void qtTextsFollowTheLanguage() {
        MainWindowFixture f;
        // Qt's own translations start in Chinese, switch to English with the English action and
        // switch back with Chinese; QPlatformTheme's Cancel stands for Qt's standard button texts.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("取消"));
        f.Action("English")->trigger();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
        f.Action("Chinese")->trigger();
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("取消"));
    }

    // The editor has no settings of its own beyond its menus, so the entry is greyed.
    void appSettingsIsDisabled() {
        MainWindowFixture f;
        QVERIFY(!f.Action("AppSettings")->isEnabled());
        // SaveAs is checked alongside it, to show that only the settings entry is greyed.
        QVERIFY(f.Action("SaveAs")->isEnabled());
    }

    void cursorPositionGoesToTheStatusBar() {
        MainWindowFixture f;
        // Point (-1000, 0) lies on the negative X axis: R = sqrt(1000² + 0²) = 1000 and the angle
        // is 180 degrees.
        emit f.Form<ViewWindow>("graphicsView")->CurrentCoordSignal(QPoint(-1000, 0));
        QCOMPARE(f.Status(), QString("X: -1000 [mm], Y: 0 [mm] | R: 1000 [mm], Th: 180 [deg]"));
    }

    // Without a link, switching the scan reading on keeps the mark and polls nothing.
    void readingWaitsForALink() {
        MainWindowFixture f;
        // Two triggers switch reading off and on again, ending checked; the outline item stays
        // hidden because no link is open.
        f.Action("Distance")->trigger();
        f.Action("Distance")->trigger();
        QVERIFY(f.Action("Distance")->isChecked());
        QVERIFY(!f.SceneItem(PAINT_OUTLINE::Z)->isVisible());
        // Intensity reading requested with no link also shows nothing.
        f.window->OpenCloseReadIntensity(true);
        QVERIFY(!f.SceneItem(PAINT_STRENGTH::Z)->isVisible());
    }

    // Input lamps read the low 6 bits and output lamps the low 3. Words 63 and 7 light every lamp,
    // 5 lights inputs 1 and 3, and 64+2 adds a bit above the input lamps.
    void lampsShowTheReportedWords_data() {
        QTest::addColumn<uint>("in");
        QTest::addColumn<uint>("out");
        QTest::newRow("all off") << 0u << 0u;
        QTest::newRow("all on") << 63u << 7u;
        QTest::newRow("inputs 1 and 3, output 2") << 5u << 2u;
        QTest::newRow("high bits") << 64u + 2u << 8u;
    }
    void lampsShowTheReportedWords() {
        QFETCH(uint, in);
        QFETCH(uint, out);
        MainWindowFixture f;
        // Shows each word's complement within its lamp bits first, so every lamp must change for
        // the second call to pass; for in 5 the complement is 58, and for out 2 it is 5.
        f.window->IOPortDisplayer(~in & 63, ~out & 7);
        f.window->IOPortDisplayer(in, out);
        // The LCD shows the whole input word, 66 for the high-bits row, while each lamp reads only
        // its own bit.
        QCOMPARE(f.Form<QLCDNumber>("InputlcdNum")->intValue(), int(in));
        for (int bit = 0; bit < InputLampCount; ++bit) {
            const QString label = QString("InputPort%1").arg(bit + 1);
            QVERIFY2(ShowsPicture(f.Form<QLabel>(qPrintable(label)),
                                  ExpectedInputLamp(bit, (in >> bit) & 1)),
                     qPrintable(label));
        }
        for (int bit = 0; bit < OutputLampCount; ++bit) {
            const QString label = QString("OutputPort%1").arg(bit + 1);
            QVERIFY2(ShowsPicture(f.Form<QLabel>(qPrintable(label)),
                                  ExpectedOutputLamp(bit, (out >> bit) & 1)),
                     qPrintable(label));
        }
    }

    void selfCheckValuesWithUnits() {
        MainWindowFixture f;
        // Raw values are scaled per field: temperature -150 shows as -1.50 with a degree sign,
        // speed 600 shows as is, and voltages are divided by 100, so 1250 becomes 12.50V and 65535
        // becomes 655.35V.
        f.window->SelfCheckDisp(-150, 600, 1250, 65535, 0);
        QCOMPARE(f.Form<QLineEdit>("SensorTemper")->text(), QString::fromUtf8("-1.50°"));
        QCOMPARE(f.Form<QLineEdit>("RotateSpeed")->text(), QString("600r/min"));
        QCOMPARE(f.Form<QLineEdit>("DriveVoltage")->text(), QString("12.50V"));
        QCOMPARE(f.Form<QLineEdit>("SendVoltage")->text(), QString("655.35V"));
        QCOMPARE(f.Form<QLineEdit>("ReceiveVoltage")->text(), QString("0.00V"));
        // Closing the link does not clear the last self-check readings.
        f.window->CloseSerialPort();
        QCOMPARE(f.Form<QLineEdit>("RotateSpeed")->text(), QString("600r/min"));
    }
};

// Creates the application the widgets need and runs every private slot of the test class.
QTEST_MAIN(TestMainWindowModes)
#include "tst_mainwindow_modes.moc"
