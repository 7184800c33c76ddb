/*
 * Checks the YF main window as `setupUi` builds it and as the language table and About texts
 * change it. The checks cover window size, actions, objects that must not exist, sensor-dock
 * defaults and grid rows, combo lists, the IO dock layout, and the settings store. `Form` puts the
 * generated UI on a plain `QMainWindow`. `TableForm` also gives every table three columns before
 * `ApplyLanguageTexts` runs over it. Each test builds its own form, so one test's widget state
 * never carries into another. Only the last test touches lasting state, through `QSettings`.
 */
#include <QtTest>

#include <QComboBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>

#include "editor_about.h"
#include "editor_settings_store.h"
#include "form_contents.h"
#include "mainwindow_texts.h"
#include "ui_mainwindow.h"
#include "warning_log.h"
#include "widget_lookup.h"

namespace {

// Returns the box's item texts in index order, so comparing two lists checks count, order and text
// together; a box with no items gives an empty list.
QStringList Items(QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// `setupUi` creates every widget as a child of `window`, so the pointers in `ui` stay valid for as
// long as the `Form` lives.
struct Form {
    QMainWindow window;
    Ui_MainWindow ui;
    Form() { ui.setupUi(&window); }
};

// The form as the window's table classes leave it: three columns in every table.
struct TableForm : Form {
    // `findChildren` searches recursively, so this reaches tables nested inside docks and group
    // boxes as well as the window's direct children.
    TableForm() {
        for (QTableWidget* table : window.findChildren<QTableWidget*>()) table->setColumnCount(3);
    }
};

}  // namespace

// The YF window's form, its language table and its About texts.
class TestYfWindowTexts : public QObject {
    Q_OBJECT
private slots:
    void formFrame() {
        Form f;
        QCOMPARE(f.window.size(), QSize(1203, 752));
        // `FindDirectChildrenOnly` counts only the actions parented to the window itself, not ones
        // a menu or toolbar might own, so the count of 41 measures the form's own action list.
        QCOMPARE(f.window.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly).size(), 41);
        // `ActionNames` is compared as a single space-joined string, so a missing, extra or
        // reordered action in a menu fails the comparison.
        QCOMPARE(ActionNames(f.ui.New->actions()),
                 QString("Laser05 Laser10 Laser20 Laser30 Laser50"));
        QCOMPARE(f.ui.Laser05->text(), QString("YF-05XX"));
        QCOMPARE(f.ui.Laser50->text(), QString("YF-50XX"));
        QCOMPARE(ActionNames(f.ui.Setting->actions()), QString("SerialSetting EthnernetSetting"));
        QCOMPARE(ActionNames(f.ui.ViewMode->actions()),
                 QString("Edition Monitoring SensorSetting IOSimulation"));
        QCOMPARE(ActionNames(f.ui.ViewToolBar->actions()),
                 QString("Distance Intensity Monitoring Edition DataTable SensorSetting "
                         "IOSimulation"));
        QCOMPARE(ActionNames(f.ui.Interfaces->actions()),
                 QString("SerialConnection EthernetConnection"));
    }

    void absentObjects_data() {
        QTest::addColumn<QString>("name");
        // Each name gets its own row, so a failure names the object that is present when it should
        // not be.
        for (const char* name : {"SelfCheckDock", "SelfCheck", "ScanGroupBox",
                                 "Para_CrossFilterEnable", "Para_CrossFilterNumber", "SensorTemper",
                                 "scrollArea_4", "Para_ScanMotorSpeed", "Para_SensorEtherMode"})
            QTest::newRow(name) << QString(name);
    }
    void absentObjects() {
        QFETCH(QString, name);
        Form f;
        // `findChild` searches the whole window tree, so the object must be absent at any depth,
        // not just among the window's direct children.
        QVERIFY(!f.window.findChild<QObject*>(name));
    }

    void sensorDockAfterSetup() {
        Form f;
        // These are the values `setupUi` leaves on the form, with no language or device code run
        // afterwards.
        QCOMPARE(f.ui.Para_ScanfMotorSpeed->value(), 1200);
        QCOMPARE(f.ui.Para_ScanfMotorSpeed->minimum(), 1200);
        QCOMPARE(f.ui.Para_ScanfMotorSpeed->maximum(), 2400);
        QCOMPARE(f.ui.Para_SensorZeroValue->value(), 1780);
        QCOMPARE(f.ui.Para_SensorZeroValue->maximum(), 3000);
        QCOMPARE(f.ui.Para_RS485IDAddress->minimum(), 1);
        QCOMPARE(f.ui.Para_CANIDAddress->maximum(), 127);
        const QList<QSpinBox*> address = {f.ui.Para_SensorIPAddress1, f.ui.Para_SensorIPAddress2,
                                          f.ui.Para_SensorIPAddress3, f.ui.Para_SensorIPAddress4};
        const int values[] = {192, 168, 1, 88}, lows[] = {192, 0, 0, 1},
                  highs[] = {223, 255, 255, 254};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(address[i]->value(), values[i]);
            QCOMPARE(address[i]->minimum(), lows[i]);
            QCOMPARE(address[i]->maximum(), highs[i]);
        }
        QVERIFY(!f.ui.SensorIPAddressDisp->isEnabled());
        QVERIFY(f.ui.SensorIPAddressDisp->text().isEmpty());
        // Every combo in the sensor dock, at any depth, must start on its first item.
        for (QComboBox* box : f.ui.SensorSettingDock->findChildren<QComboBox*>())
            QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(f.ui.SensorSettingDock->minimumSize(), QSize(80, 120));
        QCOMPARE(f.ui.scrollArea_3->alignment(), Qt::AlignCenter);
    }

    // Row n of the dock edits field n; the four address boxes share row 21.
    void sensorDockRows() {
        Form f;
        const char* controls[] = {
            "Para_ControlMode",        "Para_RS232BaudRate",       "Para_RS232CommVerify",
            "Para_RS232StopBit",       "Para_RS485IDAddress",      "Para_RS485BaudRate",
            "Para_RS485CommVerify",    "Para_RS485StopBit",        "Para_CANIDAddress",
            "Para_CANBaudRate",        "Para_SensorOutputLogic",   "Para_ScanfMotorSpeed",
            "Para_ScanfMotorSyncMode", "Para_ScanfMotorSyncAngle", "Para_SensorInstallDir",
            "Para_SensorZeroValue",    "SensorEtherMode",          "SensorScanFerq",
            "SensorScanAngle",         "ScanFilterLevel",          "SensorIPAddressDisp"};
        QGridLayout* grid = f.ui.gridLayout_4;
        // Column 2 of rows 0 to 20 holds the 21 controls in the order of `controls`, so row 15,
        // for example, must hold `Para_SensorZeroValue`. The `QVERIFY2` fails with the expected
        // name before `objectName` is read from an empty cell.
        for (int row = 0; row < 21; ++row) {
            QLayoutItem* item = grid->itemAtPosition(row, 2);
            QVERIFY2(item && item->widget(), controls[row]);
            QCOMPARE(item->widget()->objectName(), QString(controls[row]));
        }
        // Row 21 holds the four address boxes side by side, in columns 0 to 3, numbered 1 to 4.
        for (int column = 0; column < 4; ++column)
            QCOMPARE(grid->itemAtPosition(21, column)->widget()->objectName(),
                     QString("Para_SensorIPAddress%1").arg(column + 1));
    }

    void comboLists_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        // These rows give the lists as the form defines them, before any language table is
        // applied.
        QTest::newRow("control mode has five entries")
            << "Para_ControlMode"
            << QStringList{"IO接口控制", "RS232通信控制", "RS485通信控制", "CAN总线控制",
                           "Modbus协议控制"};
        QTest::newRow("scan frequency") << "SensorScanFerq" << QStringList{"72KHz", "144KHz"};
        QTest::newRow("angle resolution") << "SensorScanAngle" << QStringList{"0.1度", "0.2度"};
        QTest::newRow("motor sync mode")
            << "Para_ScanfMotorSyncMode" << QStringList{"独立模式", "主机模式", "从机模式"};
        QTest::newRow("motor sync angle")
            << "Para_ScanfMotorSyncAngle" << QStringList{"0度", "90度", "180度", "270度"};
        QTest::newRow("filter level")
            << "ScanFilterLevel" << QStringList{"关闭", "简单", "中等", "严格"};
        QTest::newRow("case channel groups")
            << "VehicleOptionMode"
            << QStringList{"通道组1", "通道组2", "通道组3", "通道组4", "通道组5"};
    }
    void comboLists() {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        Form f;
        QCOMPARE(Items(f.window.findChild<QComboBox*>(name)), items);
    }

    void ioDockHoldsItsBoxesDirectly() {
        Form f;
        QCOMPARE(f.ui.IOSimulationDock->minimumSize(), QSize(266, 230));
        QVERIFY(f.ui.IOSimulationDock->findChildren<QScrollArea*>().isEmpty());
        QGridLayout* grid = f.ui.gridLayout_52;
        // The group boxes sit directly in the dock's grid, with no scroll area between them: input
        // at (0,0), output at (1,0) with the fault box beside it at (1,1), and case simulation at
        // (2,0).
        QCOMPARE(grid->itemAtPosition(0, 0)->widget(), f.ui.InportGrouptBox);
        QCOMPARE(grid->itemAtPosition(1, 0)->widget(), f.ui.OutportGrouptBox);
        QCOMPARE(grid->itemAtPosition(1, 1)->widget(), f.ui.FaultGroupBox);
        QCOMPARE(grid->itemAtPosition(2, 0)->widget(), f.ui.CaseSimulationBox);
        QCOMPARE(f.ui.label_VehicleOptionMode->text(), QString("车辆通道组别"));
    }

    void languageTable_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("name");
        // A value of 0 or more is an item index in the named combo box.
        QTest::addColumn<int>("item");  // -1: the label's text
        QTest::addColumn<QString>("text");
        QTest::newRow("zero value label, English")
            << true << "label_SensorZeroValue" << -1 << "Sensor Zero Value";
        QTest::newRow("zero value label, Chinese")
            << false << "label_SensorZeroValue" << -1 << "传感器扫描零位点值";
        QTest::newRow("motor speed label, Chinese")
            << false << "label_ScanfMotorSpeed" << -1 << "扫描电机速度";
        QTest::newRow("motor speed label, English")
            << true << "label_ScanfMotorSpeed" << -1 << "Motor SpeedRatio";
        QTest::newRow("scan frequency label, Chinese")
            << false << "label_SensorScanFerq" << -1 << "激光扫描频率";
        QTest::newRow("install direction, English")
            << true << "label_SensorInstallDir" << -1 << "Install Direction";
        QTest::newRow("vehicle option label, Chinese")
            << false << "label_VehicleOptionMode" << -1 << "车辆通道组别";
        QTest::newRow("control mode 2, Chinese")
            << false << "Para_ControlMode" << 2 << "RS485通信控制";
        QTest::newRow("control mode 4, English")
            << true << "Para_ControlMode" << 4 << "Modbus Interface";
        QTest::newRow("inverted install, English")
            << true << "Para_SensorInstallDir" << 1 << "Inverted Install";
        // The scan-frequency items read the same in English as in the form, "144KHz" at index 1.
        QTest::newRow("scan frequency item stays") << true << "SensorScanFerq" << 1 << "144KHz";
        QTest::newRow("angle resolution, English")
            << true << "SensorScanAngle" << 0 << "0.1 degree";
        QTest::newRow("filter level, English") << true << "ScanFilterLevel" << 2 << "Middle";
        // The language table numbers channel groups from 0, while the form numbers them from 1. So
        // item 0 reads "通道组1" after setup but "通道组0" once the Chinese texts are applied.
        QTest::newRow("channel group 0, Chinese") << false << "VehicleOptionMode" << 0 << "通道组0";
        QTest::newRow("channel group 4, English") << true << "VehicleOptionMode" << 4 << "Type 4";
        QTest::newRow("simulated operation mode keeps its name")
            << false << "SimOptionMode" << 0 << "操作模式0";
        QTest::newRow("output logic, Chinese")
            << false << "Para_SensorOutputLogic" << 0 << "常闭方式";
        QTest::newRow("ether mode, English") << true << "SensorEtherMode" << 1 << "UDP Mode";
    }
    // Every row of the table finds its widget on this form, and the line's own texts land.
    void languageTable() {
        QFETCH(bool, english);
        QFETCH(QString, name);
        QFETCH(int, item);
        QFETCH(QString, text);
        TableForm f;
        {
            // The braces limit the log to the `ApplyLanguageTexts` call. Any "No widget" warning
            // there means a table row names a widget this form lacks.
            WarningLog log;
            ApplyLanguageTexts(&f.window, MainWindowTexts(),
                               english ? LANGUAGE_ENGLISH : LANGUAGE_CHINESE);
            QCOMPARE(log.Containing("No widget"), QStringList());
        }
        // A negative index selects the label lookup; any other value selects a combo item.
        if (item < 0) {
            QCOMPARE(f.window.findChild<QLabel*>(name)->text(), text);
        } else {
            auto* box = f.window.findChild<QComboBox*>(name);
            QCOMPARE(box->itemText(item), text);
        }
    }

    // The switch replaces items in place: no list grows, no selection moves.
    void languageSwitchKeepsListsAndSelections() {
        TableForm f;
        // Index 3 is chosen before any switch, so the check after the switches shows that
        // replacing item texts left the selection where it was.
        f.ui.Para_ControlMode->setCurrentIndex(3);
        ApplyLanguageTexts(&f.window, MainWindowTexts(), LANGUAGE_ENGLISH);
        ApplyLanguageTexts(&f.window, MainWindowTexts(), LANGUAGE_CHINESE);
        // Applying Chinese twice in a row checks that a repeated switch replaces items rather than
        // appending them: the count must stay at 5, not grow to 10.
        ApplyLanguageTexts(&f.window, MainWindowTexts(), LANGUAGE_CHINESE);
        QCOMPARE(f.ui.Para_ControlMode->count(), 5);
        QCOMPARE(f.ui.Para_ControlMode->currentIndex(), 3);
        QCOMPARE(Items(f.ui.SensorScanFerq), QStringList({"72KHz", "144KHz"}));
    }

    void aboutTexts() {
        About about(EditorAboutContent());
        // Switching to Chinese and back before reading makes the English checks cover a switch
        // back to English, not just the dialog's first state.
        about.LanguageDisplayChinese();
        about.LanguageDisplayEnglish();
        QCOMPARE(about.windowTitle(), QString("About"));
        QCOMPARE(Child<QLabel>(about, "label_Ver")->text(), QString("Version: 1.3.0"));
        QCOMPARE(Child<QLabel>(about, "label_Data")->text(), QString("Data: 2021-06-05"));
        const QStringList english = NoteParagraphs(about);
        QCOMPARE(english.size(), 10);
        QCOMPARE(english[0], QString("Version: 1.3.0:"));
        QCOMPARE(english[1], QString("    Product Release"));
        QCOMPARE(english[4], QString("Increase noise filter level setting"));
        QCOMPARE(english[9], QString("Adding the sensor IP address can be all configured, and "
                                     "the sensor software version is V1.9 or higher."));
        // The mail label is captured in English and compared after the Chinese switch, so it must
        // not change with the language.
        const QString mail = Child<QLabel>(about, "label_Mail")->text();

        about.LanguageDisplayChinese();
        QCOMPARE(about.windowTitle(), QString("关于"));
        QCOMPARE(Child<QLabel>(about, "label_Korvex")->text(),
                 QString("柯沃克斯机器人科技-激光雷达编辑器"));
        QCOMPARE(Child<QLabel>(about, "label_Ver")->text(), QString("软件版本: 1.3.0"));
        QCOMPARE(Child<QLabel>(about, "label_Data")->text(), QString("开发日期: 2021-06-05"));
        QCOMPARE(Child<QGroupBox>(about, "ReleaseNotes")->title(), QString("版本信息"));
        const QStringList chinese = NoteParagraphs(about);
        QCOMPARE(chinese.size(), 10);
        QCOMPARE(chinese[0], QString("软件版本: 1.3.0:"));
        QCOMPARE(chinese[1], QString("    产品发布"));
        QCOMPARE(chinese[2], QString("增加监控模式下通道自动切换功能，优化图形显示界面。"));
        QCOMPARE(chinese[9], QString("增加传感器IP地址可全部配置，传感器软件版本V1.9或更高。"));
        QCOMPARE(Child<QLabel>(about, "label_Mail")->text(), mail);
        about.LanguageDisplayEnglish();
        // The notes after a second switch to English must equal the first English capture, so
        // switching languages loses no paragraph.
        QCOMPARE(NoteParagraphs(about), english);
    }

    // The launcher writes the language into this store; the editor reads it from there.
    void settingsStoreOfTheLine() {
        // Clearing the store first keeps values from earlier runs out of the check; a stored
        // `Language` of 1 must read back as English.
        QSettings("VarevIdirav", "Parameters").clear();
        QSettings("VarevIdirav", "Parameters").setValue("Language", 1);
        QCOMPARE(EditorSettingsStore::Read().Language(), LANGUAGE_ENGLISH);
        EditorSettingsStore::Values values;
        values.displayMode = 2;
        // `values` is default-constructed with only `displayMode` set, and `Language` reads back
        // as 0 afterwards. So `Write` overwrites the stored language too, instead of keeping the 1
        // written above.
        EditorSettingsStore::Write(values);
        QSettings store("VarevIdirav", "Parameters");
        QCOMPARE(store.value("SaveDispMpde").toInt(), 2);
        QCOMPARE(store.value("Language").toInt(), 0);
        // The value goes only under the first organization name; the other store must not gain the
        // key.
        QVERIFY(!QSettings("DorozIdiDivuro", "Parameters").contains("SaveDispMpde"));
    }
};

// `QTEST_MAIN` builds a full `QApplication`, which these widget tests need.
QTEST_MAIN(TestYfWindowTexts)
#include "tst_yf_window_texts.moc"
