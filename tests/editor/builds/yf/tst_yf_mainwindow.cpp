// The YF program's main window without a scanner: its start state, monitoring mode, link
// modes, failed opens, project files, settings store and screenshots.
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "create.h"
#include "editor_settings_store.h"
#include "mainwindow_fixture.h"
#include "suite_dirs.h"

namespace {

// Reads the whole file as UTF-8 and splits on '\n', so a file ending in a newline gives a last
// empty element; a file that cannot be opened gives an empty list, which makes the callers'
// comparisons fail instead of throwing.
QStringList FileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(file.readAll()).split('\n');
}

// Joins the lines with '\n' and adds one final newline; a file that cannot be opened for writing
// stops the whole test run through qFatal rather than failing one test.
void WriteFile(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) qFatal("no file");
    file.write(lines.join('\n').toUtf8() + '\n');
}

// The 24 widgets of the parameter dock, in file order.
const char* const DockWidgets[] = {
    "Para_ControlMode",      "Para_RS232BaudRate",       "Para_RS232CommVerify",
    "Para_RS232StopBit",     "Para_RS485IDAddress",      "Para_RS485BaudRate",
    "Para_RS485CommVerify",  "Para_RS485StopBit",        "Para_CANIDAddress",
    "Para_CANBaudRate",      "Para_SensorOutputLogic",   "Para_ScanfMotorSpeed",
    "Para_ScanfMotorSyncMode", "Para_ScanfMotorSyncAngle", "Para_SensorInstallDir",
    "Para_SensorZeroValue",  "SensorEtherMode",          "SensorScanFerq",
    "SensorScanAngle",       "ScanFilterLevel",          "Para_SensorIPAddress1",
    "Para_SensorIPAddress2", "Para_SensorIPAddress3",    "Para_SensorIPAddress4"};

// The widgets the link-mode slots enable on the serial link, and those on Ethernet.
const QStringList SerialOnly = {"Para_ControlMode",     "Para_RS232BaudRate",
                                "Para_RS232CommVerify", "Para_RS232StopBit",
                                "Para_RS485IDAddress",  "Para_RS485BaudRate",
                                "Para_RS485CommVerify", "Para_RS485StopBit"};
// The eight serial names and these seven make the fifteen widgets the link-mode test flips; the
// other nine of the 24 dock widgets, the two CAN ones among them, are not touched by either mode.
const QStringList EthernetOnly = {"SensorEtherMode",       "SensorScanFerq",
                                  "SensorScanAngle",       "Para_SensorIPAddress1",
                                  "Para_SensorIPAddress2", "Para_SensorIPAddress3",
                                  "Para_SensorIPAddress4"};

}  // namespace

// Tests the YF window with no scanner attached, reading the shared globals areaCaseData and
// scanDataBuffers directly next to the widgets and actions the fixture finds by object name.
class TestYfMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;

    template <typename T>
    T* Form(const char* name) const {
        return f->Form<T>(name);
    }

    // What a dock widget shows: a list's index or a number box's value.
    int Shown(const char* name) const {
        // A combo box is looked for first, and any other name is taken to be a spin box, so both
        // kinds of widget reduce to one int each.
        if (auto* list = f->window->findChild<QComboBox*>(name)) return list->currentIndex();
        return Form<QSpinBox>(name)->value();
    }
    // Gives 24 values in DockWidgets order, a snapshot that is compared before and after an open
    // to show the dock did not change.
    QVector<int> DockValues() const {
        QVector<int> values;
        for (const char* name : DockWidgets) values << Shown(name);
        return values;
    }

    // The model the window holds, read from the filter its save dialog offers.
    QString SaveFilter() {
        // No file name is queued, so the dialog gets no answer and nothing is written; only the
        // filter of the first request is read, and value(0) yields an empty filter if no dialog
        // was asked for.
        RecordingFileNames fileNames;
        f->Action("Save")->trigger();
        return fileNames.asked.value(0).filter;
    }

    // The name is queued without an extension and the file is read back with ".QJ05" added, so
    // this only finds the file while the window holds the model whose filter is (*.QJ05).
    QStringList SavedLines(const QTemporaryDir& dir, const QString& name) {
        RecordingFileNames fileNames;
        fileNames.names.enqueue(dir.filePath(name));
        f->Action("Save")->trigger();
        return FileLines(dir.filePath(name + ".QJ05"));
    }

private slots:
    // Each test gets a new fixture, and cleanup drops it, so no window carries over from one test
    // to the next.
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    void newWindowStartsOnTheSmallestModelWithTheDataTableOpen() {
        // The save filter is the only sign of the model here: (*.QJ05) is the one a new window
        // starts with.
        QCOMPARE(SaveFilter(), QString("(*.QJ05)"));
        for (const char* dock : {"DataTableDock", "SensorSettingDock", "EditionControlDock"})
            QVERIFY2(!Form<QDockWidget>(dock)->isHidden(), dock);
        QVERIFY(Form<QDockWidget>("IOSimulationDock")->isHidden());
        QVERIFY(Form<QLabel>("label_Timestamp")->isHidden());  // no scanner reports one
        for (const char* action : {"DataTable", "Edition", "SensorSetting", "Distance", "Intensity"})
            QVERIFY2(f->Action(action)->isChecked(), action);
        // The data table action stays usable without a link, while each action in the next list
        // needs a connected scanner.
        QVERIFY(f->Action("DataTable")->isEnabled());
        for (const char* action :
             {"ReadAllSetting", "WriteAllSetting", "DisConnection", "SoftReboot",
              "SensorInformation", "IOSimulation"})
            QVERIFY2(!f->Action(action)->isEnabled(), action);
        for (const char* teach : {"ButtonTeachOut1", "ButtonTeachOut2", "ButtonTeachOut3"})
            QVERIFY(!Form<QPushButton>(teach)->isEnabled());
        QCOMPARE(f->window->windowTitle(), QString::fromUtf8("柯沃克斯机器人科技 Korvex"));
        // The YF window is expected to have no self-check dock at all, not merely a hidden one.
        QVERIFY(!f->window->findChild<QObject*>("SelfCheckDock"));
    }

    // Monitoring watches the live data table; editing needs neither editing dock there.
    void monitoringShowsTheDataTableAndFollowsTheReportedCase() {
        // Before monitoring is on, a reported case is ignored: case 7 leaves the current case at
        // 0, and the same call after the Monitoring action makes 7 current.
        f->window->MonitorGraphicDisplay(7, 0);
        QCOMPARE(areaCaseData.currentArea, 0);
        f->Action("Monitoring")->trigger();
        QVERIFY(!Form<QDockWidget>("DataTableDock")->isHidden());
        QVERIFY(Form<QDockWidget>("SensorSettingDock")->isHidden());
        QVERIFY(Form<QDockWidget>("EditionControlDock")->isHidden());
        QVERIFY(f->Action("DataTable")->isChecked());
        QVERIFY(!f->Action("Edition")->isChecked());
        QVERIFY(!f->Action("SensorSetting")->isChecked());
        f->window->MonitorGraphicDisplay(7, 0);
        QCOMPARE(areaCaseData.currentArea, 7);
    }

    // The CAN widgets are disabled first so that the check at the end shows neither link mode
    // enables them again.
    void linkModeFlipsItsFifteenWidgetsAndLeavesTheRest() {
        for (const char* can : {"Para_CANIDAddress", "Para_CANBaudRate"})
            f->window->findChild<QWidget*>(can)->setEnabled(false);
        f->Action("EthernetConnection")->trigger();
        QCOMPARE(scanDataBuffers.connType, int32_t(CONNECT_ETHERNET));
        for (const QString& name : SerialOnly)
            QVERIFY2(!f->window->findChild<QWidget*>(name)->isEnabled(), qPrintable(name));
        for (const QString& name : EthernetOnly)
            QVERIFY2(f->window->findChild<QWidget*>(name)->isEnabled(), qPrintable(name));
        // On an Ethernet link only the Ethernet settings action is enabled; the serial one is
        // disabled, and the serial link below reverses both.
        QVERIFY(f->Action("EthnernetSetting")->isEnabled());
        QVERIFY(!f->Action("SerialSetting")->isEnabled());

        f->Action("SerialConnection")->trigger();
        QCOMPARE(scanDataBuffers.connType, int32_t(CONNECT_SERIAL));
        for (const QString& name : SerialOnly)
            QVERIFY2(f->window->findChild<QWidget*>(name)->isEnabled(), qPrintable(name));
        for (const QString& name : EthernetOnly)
            QVERIFY2(!f->window->findChild<QWidget*>(name)->isEnabled(), qPrintable(name));
        for (const char* can : {"Para_CANIDAddress", "Para_CANBaudRate"})
            QVERIFY(!f->window->findChild<QWidget*>(can)->isEnabled());
    }

    // Nothing listens on the scanner's port here, so a TCP connect is refused.
    void failedOpensReportInTheWindowsLanguage_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("link");  // "serial", or the address handed over
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        // A window that has not been switched to English reports in Chinese, so these are the
        // texts the rows with english false expect.
        const QString zh = QString::fromUtf8("错误");
        const QString zhStatus = QString::fromUtf8("打开错误");
        const QString zhEthernet = QString::fromUtf8("以太网连接失败");
        QTest::newRow("serial, Chinese")
            << false << "serial" << zh << QString::fromUtf8("串口打开失败：\n/nonexistent/tty")
            << zhStatus;
        const QString enSerial = "Serial Open error:\n/nonexistent/tty";
        QTest::newRow("serial, English") << true << "serial"
                                         << "Error" << enSerial << "Open error";
        // An empty address, a partial one, a host name and a refused connection all end in the
        // same Ethernet failure text; only the serial text names the device path.
        QTest::newRow("empty address") << false << "" << zh << zhEthernet << zhStatus;
        QTest::newRow("unparsable address")
            << true << "192.168.1" << "Error" << "Ethernet Open error" << "Open error";
        QTest::newRow("name instead of address") << false << "scanner" << zh << zhEthernet
                                                 << zhStatus;
        QTest::newRow("refused TCP connection")
            << true << "127.0.0.1" << "Error" << "Ethernet Open error" << "Open error";
    }
    void failedOpensReportInTheWindowsLanguage() {
        QFETCH(bool, english);
        QFETCH(QString, link);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, status);
        // The language is switched before the open so the error box is built in English.
        if (english) f->window->LanguageToEnglish();
        const bool serial = link == "serial";
        if (serial) {
            f->window->CreatOpenSerialPort("/nonexistent/tty");
        } else {
            // The start dialog's signal is emitted directly, passing the row's address text
            // unchanged to the window.
            emit f->window->StartDialog()->OpenEthernetSignal(link);
        }
        // The test waits for the box instead of reading it at once, which also covers a failure
        // that is reported after the open call returns.
        QVERIFY(f->prompts.WaitForCount(1));
        QCOMPARE(f->prompts.requests.first().title, title);
        QCOMPARE(f->prompts.requests.first().text, text);
        QCOMPARE(f->prompts.requests.first().icon, QMessageBox::Critical);
        QCOMPARE(f->Status(), status);
        // A failed open still leaves the chosen link mode checked and its settings action enabled,
        // while the link stays closed: Disconnect disabled, Connect enabled.
        QCOMPARE(f->Action("SerialConnection")->isChecked(), serial);
        QCOMPARE(f->Action("EthernetConnection")->isChecked(), !serial);
        QCOMPARE(f->Action("SerialSetting")->isEnabled(), serial);
        QCOMPARE(f->Action("EthnernetSetting")->isEnabled(), !serial);
        QVERIFY(!f->Action("DisConnection")->isEnabled());
        QVERIFY(f->Action("Connection")->isEnabled());
        // Exactly one box, so a failure is not reported twice.
        QCOMPARE(f->prompts.requests.size(), 1);
    }

    // Only Create chooses the model; Connect keeps the window's.
    void startDialogConnectKeepsTheModelAndCreateSetsIt() {
        auto* dialog = f->window->StartDialog();
        auto* models = dialog->findChild<QComboBox*>("VarevIdiravType");
        // Connect ignores this choice: with index 3 selected the filter stays (*.QJ05); Create
        // with index 2 switches the window to the (*.QJ20) model.
        models->setCurrentIndex(3);
        QTest::mouseClick(dialog->findChild<QPushButton*>("Button_Connect"), Qt::LeftButton);
        QCOMPARE(SaveFilter(), QString("(*.QJ05)"));
        models->setCurrentIndex(2);
        QTest::mouseClick(dialog->findChild<QPushButton*>("Button_Create"), Qt::LeftButton);
        QCOMPARE(SaveFilter(), QString("(*.QJ20)"));
    }

    // The address lines hold what the dock shows, also where the record differs on a
    // serial link; the record keeps the address last read.
    void saveWritesTheSensorSectionAsTheDockShowsIt() {
        QTemporaryDir dir;
        // Only the last address octet and the filter level are changed from the defaults, so the
        // file below shows exactly where those two land.
        Form<QSpinBox>("Para_SensorIPAddress4")->setValue(77);
        Form<QComboBox>("ScanFilterLevel")->setCurrentIndex(2);
        // The flag is set by hand so that its clearing at the end proves a successful save resets
        // it.
        areaCaseData.modified = true;
        const QStringList lines = SavedLines(dir, "plan");
        QCOMPARE(lines.mid(0, 27), QStringList({"TQA_LASER_05", "SensorSetting", "0", "0", "0",
                                                "0", "127", "0", "0", "0", "127", "0", "0",
                                                "1200", "0", "0", "0", "1780", "0", "0", "0",
                                                "2", "192", "168", "1", "77",
                                                "CoordTableData"}));
        QVERIFY(!areaCaseData.modified);
    }

    // The old file stays, the edits stay unsaved, and the user is told.
    void failedSaveKeepsTheModifiedFlagAndSaysSo() {
        QTemporaryDir dir;
        areaCaseData.modified = true;
        RecordingFileNames fileNames;
        // The subdirectory does not exist, so writing fails even though the dialog returned a
        // name.
        fileNames.names.enqueue(dir.filePath("missing/plan"));
        f->Action("Save")->trigger();
        QCOMPARE(f->prompts.Titles(), QStringList(QString::fromUtf8("错误")));
        // The box names the full path with the model's extension already added.
        QVERIFY(f->prompts.Texts().first().contains(dir.filePath("missing/plan.QJ05")));
        QVERIFY(areaCaseData.modified);
        QVERIFY(!QFile::exists(dir.filePath("missing/plan.QJ05")));

        // The name queue is now empty, so this save is cancelled, and a cancelled save must not
        // clear the flag either.
        f->Action("Save")->trigger();  // cancelled
        QVERIFY(areaCaseData.modified);
    }

    void closeStaysOpenUnlessTheEditsAreSavedOrDropped_data() {
        QTest::addColumn<QString>("saveAs");  // empty: the save dialog is cancelled
        QTest::addColumn<bool>("closes");
        // An empty saveAs queues no name, so the save dialog the close prompt leads to is
        // cancelled.
        QTest::newRow("save cancelled") << "" << false;
        QTest::newRow("save fails") << "missing/plan" << false;
        QTest::newRow("saved") << "plan" << true;
    }
    void closeStaysOpenUnlessTheEditsAreSavedOrDropped() {
        QFETCH(QString, saveAs);
        QFETCH(bool, closes);
        QTemporaryDir dir;
        RecordingFileNames fileNames;
        if (!saveAs.isEmpty()) fileNames.names.enqueue(dir.filePath(saveAs));
        areaCaseData.modified = true;
        f->window->show();
        // The close prompt is answered with Save, so whether the window closes depends only on how
        // the save ends.
        f->prompts.answers.enqueue(QMessageBox::Save);
        QCOMPARE(f->window->close(), closes);
        QCOMPARE(areaCaseData.modified, !closes);
        QCOMPARE(f->window->isVisible(), !closes);
    }

    // A file the window refuses changes nothing: not the dock, not the flag, not the undo
    // history.
    void refusedFilesChangeNothing_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("anyModelOpens");  // a whole project of another model
        // The window's own Open refuses another model's header, but the start dialog's any-model
        // open accepts it, so this row stops before that second check.
        QTest::newRow("another model") << "TQA_LASER_50" << true;
        QTest::newRow("header in lower case") << "tqa_laser_05" << false;
        QTest::newRow("header with a trailing blank") << "TQA_LASER_05 " << false;
        QTest::newRow("base line's header") << "TQA_VR_30" << false;
        QTest::newRow("sensor section missing") << "no section" << false;
        QTest::newRow("value no number") << "no number" << false;
        QTest::newRow("section cut short") << "short" << false;
    }
    void refusedFilesChangeNothing() {
        QFETCH(QString, how);
        QFETCH(bool, anyModelOpens);
        QTemporaryDir dir;
        // The good file is saved from a dock with CAN baud rate index 2 before its lines are
        // altered.
        Form<QComboBox>("Para_CANBaudRate")->setCurrentIndex(2);
        QStringList lines = SavedLines(dir, "good");
        QVERIFY(lines.size() > 27);
        // These values differ from what the dock shows after the reset below (address 127, baud
        // rate index 1), so any partial load before the refusal would show up in DockValues.
        lines[10] = "100";  // CAN address 100 instead of 127
        lines[11] = "3";    // CAN baud rate
        if (how.startsWith("TQA") || how.startsWith("tqa")) lines[0] = how;
        if (how == "no section") lines.erase(lines.begin() + 1, lines.begin() + 26);
        if (how == "no number") lines[20] = "3x";
        if (how == "short") lines.erase(lines.begin() + 20, lines.begin() + 26);
        WriteFile(dir.filePath("bad.QJ05"), lines);

        Form<QComboBox>("Para_CANBaudRate")->setCurrentIndex(1);
        areaCaseData.modified = true;
        // An undo position and an extra history entry are set up because an accepted open restarts
        // the undo histories; a refused one must leave both as they are.
        areaCaseData.undoPos[0] = 1;
        areaCaseData.undoHistory[0].append(areaCaseData.areas[0]);
        const QVector<int> before = DockValues();
        const auto undoPos = areaCaseData.undoPos;
        const int history = areaCaseData.undoHistory[0].size();

        RecordingFileNames fileNames;
        fileNames.names.enqueue(dir.filePath("bad.QJ05"));
        f->Action("Open")->trigger();
        // Exactly one error box, and it comes before any value reaches the dock.
        QCOMPARE(f->prompts.Shown(),
                 QStringList(QString::fromUtf8("错误 | 文件损坏")));
        QCOMPARE(DockValues(), before);
        QVERIFY(areaCaseData.modified);
        QCOMPARE(areaCaseData.undoPos, undoPos);
        QCOMPARE(areaCaseData.undoHistory[0].size(), history);

        if (anyModelOpens) return;
        // The same file is queued again for the start dialog's open, which accepts any model's
        // header.
        fileNames.names.enqueue(dir.filePath("bad.QJ05"));
        emit f->window->StartDialog()->OpenProjectSignal();
        // A second box means this open was refused as well, and the model stays the one with
        // (*.QJ05).
        QCOMPARE(f->prompts.requests.size(), 2);
        QCOMPARE(DockValues(), before);
        QCOMPARE(SaveFilter(), QString("(*.QJ05)"));
    }

    // List values outside their lists are corrected, and the box names them as the dock and
    // the case panel label them.
    void correctedValuesAreNamedByTheirLabels() {
        QTemporaryDir dir;
        QStringList lines = SavedLines(dir, "good");
        lines[20] = "5";                                     // the angle resolution
        // The tenth line after the coordinate section's name is case 0's channel group; -1 is
        // outside its list.
        lines[lines.indexOf("CoordTableData") + 10] = "-1";  // case 0's channel group
        WriteFile(dir.filePath("odd.QJ05"), lines);
        RecordingFileNames fileNames;
        fileNames.names.enqueue(dir.filePath("odd.QJ05"));
        f->Action("Open")->trigger();
        // Only a warning: the file still opens, and the box lists each corrected value by its
        // label.
        QCOMPARE(f->prompts.Shown(),
                 QStringList(QString::fromUtf8("警告 | 以下数值不在其列表中, 已更正:\n"
                                               "激光角度分辨率\n区域0 车辆通道组别")));
        QCOMPARE(Form<QComboBox>("SensorScanAngle")->currentIndex(), 0);
        QCOMPARE(areaCaseData.areas[0].VehicleOptionMode, 0);
    }

    // Opening by any model switches to the file's model and loads its sensor section.
    void openProjectTakesTheModelOfTheFile() {
        QTemporaryDir dir;
        QStringList lines = SavedLines(dir, "good");
        // Only the header changes to the other model, so the sensor section written by the
        // (*.QJ05) window is read unchanged under that model.
        lines[0] = "TQA_LASER_50";
        lines[10] = "100";
        WriteFile(dir.filePath("fifty.QJ50"), lines);
        RecordingFileNames fileNames;
        fileNames.names.enqueue(dir.filePath("fifty.QJ50"));
        emit f->window->StartDialog()->OpenProjectSignal();
        QCOMPARE(Form<QSpinBox>("Para_CANIDAddress")->value(), 100);
        QCOMPARE(SaveFilter(), QString("(*.QJ50)"));
        // An accepted open of another model's file shows no box.
        QVERIFY(f->prompts.requests.isEmpty());
    }

    // The launcher writes "Language" into the same store.
    void languageAndDisplayModeComeFromTheLinesStore() {
        // The fixture's window is dropped so the window below is built only after the store holds
        // the values.
        f.reset();
        StartAsFirstRun();
        QSettings store("VarevIdirav", "Parameters");
        // Language 1 gives the English labels checked below; display mode 2 gives the line
        // display.
        store.setValue("Language", 1);
        store.setValue("SaveDispMpde", 2);
        store.sync();
        RecordedPrompts prompts;
        auto window = std::make_unique<MainWindow>();
        QCOMPARE(Child<QLabel>(*window, "label_ScanfMotorSpeed")->text(),
                 QString("Motor SpeedRatio"));
        QVERIFY(Child<QAction>(*window, "DispLine")->isChecked());
        QVERIFY(!Child<QDockWidget>(*window, "DataTableDock")->isHidden());
        // Switching to Chinese and to the cloud display, then closing, writes them back as
        // Language 0 and display mode 1.
        window->LanguageToChinese();
        window->OpenDispCloudSlot();
        window->close();
        store.sync();
        QCOMPARE(store.value("Language").toInt(), 0);
        QCOMPARE(store.value("SaveDispMpde").toInt(), 1);
        // The settings go only to the window's own store; the store under the other name gets no
        // Language key.
        QVERIFY(!QSettings("DorozIdiDivuro", "Parameters").contains("Language"));
    }

    void screenshotsInBothLanguages() {
        // A fixed size gives the two screenshots the same layout, so they differ only in language.
        f->window->resize(1203, 752);
        f->window->LanguageToEnglish();
        // The grab is saved to the suite's artifacts folder, and the test fails if the picture
        // cannot be written.
        QVERIFY(f->window->grab().save(SuiteDirs::ArtifactPath("area-editor-yf-english.png")));
        f->window->LanguageToChinese();
        QVERIFY(f->window->grab().save(SuiteDirs::ArtifactPath("area-editor-yf-chinese.png")));
    }
};

// QTEST_MAIN creates the application and runs every private slot, calling init before each one and
// cleanup after.
QTEST_MAIN(TestYfMainWindow)
#include "tst_yf_mainwindow.moc"
