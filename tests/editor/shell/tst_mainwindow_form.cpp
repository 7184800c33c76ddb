/*
 * Builds the generated Ui_MainWindow on a plain QMainWindow and checks the form against tables of
 * expected values: actions, menus, tool bars, docks, combo lists, ranges, grid cells, tabs,
 * buttons, texts and spacers. Most checks are data-driven: each row is keyed by an object name,
 * and the test function finds that child through QTest::currentDataTag. One shared form is built
 * in initTestCase and only read. Cases that change, show or retranslate a form build a fresh Form
 * of their own. Icons and pixmaps are compared pixel by pixel against the ":/images/" resource
 * files.
 */
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "editor_resources.h"
#include "form_contents.h"
#include "ui_mainwindow.h"

namespace {

// Both sides of a comparison go through this conversion, so images that load in different formats
// still compare by pixel values.
QImage Argb(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The icon was built from exactly this resource file, at its natural size.
bool IconShows(const QIcon& icon, const QString& file) {
    const QImage expected(":/images/" + file);
    if (icon.isNull() || expected.isNull()) return false;
    // The icon must carry exactly one size, the file's own. A second size, or a scaled image,
    // makes the check fail. An unset icon or a missing file also fails.
    if (icon.availableSizes() != QList<QSize>{expected.size()}) return false;
    return Argb(icon.pixmap(expected.size()).toImage()) == Argb(expected);
}

// A freshly built form, for the cases that change it.
struct Form {
    // The window is constructed before ui, and the constructor fills ui with pointers to the
    // window's children. Those pointers stay valid as long as the Form lives.
    QMainWindow window;
    Ui_MainWindow ui;
    Form() { ui.setupUi(&window); }
};

}  // namespace

// Shows the bare form, before MainWindow changes anything. The shell tests check the window's own
// adjustments, such as the slider range and the disabled actions.
class TestMainWindowForm : public QObject {
    Q_OBJECT

    // Built once: the cases below only read it.
    Form* form = nullptr;
    QMainWindow* window = nullptr;
    Ui_MainWindow* ui = nullptr;

    template <class T>
    T* Find(const QString& name) const {
        return window->findChild<T*>(name);
    }

private slots:
    // Resources are registered before the form is built, so every ":/images/" path resolves both
    // in the form and in the expected images.
    void initTestCase() {
        InitEditorResources();
        form = new Form;
        window = &form->window;
        ui = &form->ui;
    }
    // Deleting the Form destroys the window and every widget the ui pointers refer to.
    void cleanupTestCase() { delete form; }

    void window_() {
        QCOMPARE(window->objectName(), QString("MainWindow"));
        QCOMPARE(window->size(), QSize(1190, 715));
        QCOMPARE(window->windowTitle(), QString("MainWindow"));
        QCOMPARE(window->centralWidget(), static_cast<QWidget*>(ui->CentralWidget));
        QCOMPARE(window->menuBar(), ui->menuBar);
        // The menu bar spans the full 1190-pixel width of the window.
        QCOMPARE(ui->menuBar->geometry(), QRect(0, 0, 1190, 23));
        QCOMPARE(window->statusBar(), ui->statusBar);
        QVERIFY(ui->statusBar->currentMessage().isEmpty());
        QVERIFY(ui->graphicsView->inherits("QGraphicsView"));
        // The view is a promoted widget. It must be a ViewWindow that still inherits
        // QGraphicsView.
        QCOMPARE(ui->graphicsView->metaObject()->className(), "ViewWindow");
        QCOMPARE(ui->graphicsView->parentWidget(), ui->CentralWidget);
    }

    // Each row is named after an action's object name. An empty shortcut string compares equal to
    // an empty QKeySequence, meaning no shortcut.
    void actions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("checkable");
        auto row = [](const char* name, const char* text, const char* shortcut, const char* icon,
                      bool checkable) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString(shortcut) << QString(icon)
                                << checkable;
        };
        // In creation order.
        row("Open", "打开文件", "Ctrl+O", "openFile.png", false);
        row("Save", "保存文件", "Ctrl+S", "Save.png", false);
        row("SaveAs", "另存为", "Ctrl+Shift+S", "Save_as.png", false);
        row("Quit", "退出", "Ctrl+Q", "application-exit.png", false);
        row("Undo", "撤销", "Ctrl+Z", "Undo.png", false);
        row("Redo", "重做", "Ctrl+Y", "Redot.png", false);
        row("Copy", "复制", "Ctrl+C", "copy.png", false);
        row("Cut", "剪贴", "Ctrl+X", "cut.png", false);
        row("Paste", "粘贴", "Ctrl+V", "paste.png", false);
        row("Delete", "删除", "Ctrl+D", "Delete.png", false);
        row("AppSettings", "应用设置", "", "settings.png", false);
        row("Distance", "距离", "Ctrl+L", "distance.png", true);
        row("Intensity", "强度", "Ctrl+I", "Intensity.png", true);
        row("DataTable", "数据列表", "Ctrl+T", "dataTable.png", true);
        row("Edition", "编辑", "Ctrl+Alt+E", "Edition.png", true);
        row("Monitoring", "监控", "Ctrl+Alt+M", "monitor.png", false);
        row("SensorSetting", "传感器设定", "Ctrl+Alt+S", "SensorSetting.png", true);
        row("IOSimulation", "输入输出仿真", "Ctrl+Alt+I", "Simulation.png", true);
        row("SerialConnection", "串口", "", "Serial.png", true);
        row("EthernetConnection", "以太网", "", "Ethernet.png", true);
        row("ReadAllSetting", "上传数据", "Ctrl+Shift+R", "upload.png", false);
        row("WriteAllSetting", "下载数据", "Ctrl+Shift+W", "download.png", false);
        row("SensorInformation", "传感器信息", "Ctrl+Shift+I", "information.png", false);
        row("SoftReboot", "重启设备", "Ctrl+Alt+R", "reboot.png", false);
        row("Chinese", "简体中文", "", "China.png", false);
        row("English", "English", "", "English.png", false);
        row("About", "关于", "Ctrl+A", "about.png", false);
        row("Manual", "指南", "Ctrl+M", "Manual.png", false);
        row("Connection", "连接设备", "Ctrl+Alt+C", "connected.png", false);
        row("DisConnection", "断开设备", "Ctrl+Alt+D", "disconnected.png", false);
        row("SerialSetting", "串口设置", "", "Usartsettingt.png", false);
        row("EthnernetSetting", "以太网设置", "", "EthernetSetting.png", false);
        row("DeleteAll", "全部删除", "", "deleteAll.png", false);
        row("Laser30", "VR-30xx", "", "radar.png", false);
        row("DispGraph", "图形显示", "", "DispGraph.png", false);
        row("DispCloud", "点云显示", "", "DispCloud.png", false);
        row("DispLine", "线条显示", "", "DispLine.png", false);
        row("SelfCheck", "自检状态", "", "SelfCheck.png", true);
        row("Laser50", "VR-50xx", "", "radar.png", false);
    }
    void actions() {
        QFETCH(QString, text);
        QFETCH(QString, shortcut);
        QFETCH(QString, icon);
        QFETCH(bool, checkable);
        QAction* action = Find<QAction>(QTest::currentDataTag());
        QVERIFY(action);
        // Each action is owned by the window, not by a menu or tool bar, so the same object can
        // appear in several of them.
        QCOMPARE(action->parent(), window);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut(), QKeySequence(shortcut));
        QCOMPARE(action->isCheckable(), checkable);
        // In the bare form every action is unchecked and enabled. The checked and disabled states
        // the shell tests expect come from MainWindow.
        QVERIFY(!action->isChecked());
        QVERIFY(action->isEnabled());
        QVERIFY2(IconShows(action->icon(), icon), qPrintable(icon));
    }

    // The window owns exactly the 39 actions, created in the order of the table above.
    void actionOrder() {
        QStringList names;
        // FindDirectChildrenOnly leaves out actions owned by menus and other children.
        // findChildren returns children in creation order, so the joined names also fix that
        // order.
        for (QAction* a : window->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
            names << a->objectName();
        QCOMPARE(names.join(' '),
                 "Open Save SaveAs Quit Undo Redo Copy Cut Paste Delete AppSettings Distance "
                 "Intensity DataTable Edition Monitoring SensorSetting IOSimulation "
                 "SerialConnection EthernetConnection ReadAllSetting WriteAllSetting "
                 "SensorInformation SoftReboot Chinese English About Manual Connection "
                 "DisConnection SerialSetting EthnernetSetting DeleteAll Laser30 DispGraph "
                 "DispCloud DispLine SelfCheck Laser50");
    }

    void menuBarOrder() {
        QCOMPARE(ActionNames(ui->menuBar->actions()),
                 "File Edit View Setting Connections Display Language Help");
    }

    // inside names the parent of each menu: menuBar for top-level menus, the enclosing menu for
    // submenus such as New under File.
    void menus_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("inside");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("contents");
        auto row = [](const char* name, const char* title, const char* inside, const char* icon,
                      const char* contents) {
            QTest::newRow(name) << QString::fromUtf8(title) << QString(inside) << QString(icon)
                                << QString(contents);
        };
        row("File", "文件", "menuBar", "", "New Open Save SaveAs - Quit");
        row("New", "新建文件", "File", "newFile.png", "Laser30 Laser50");
        row("Edit", "编辑", "menuBar", "",
            "Undo Redo - Copy Cut Paste - Delete DeleteAll - AppSettings");
        row("View", "视窗", "menuBar", "", "ViewMode Distance Intensity DataTable");
        row("ViewMode", "视图", "View", "view.png",
            "Edition Monitoring SensorSetting IOSimulation SelfCheck");
        row("Setting", "设置", "menuBar", "",
            "SerialConnection EthernetConnection - SerialSetting EthnernetSetting");
        row("Connections", "连接", "menuBar", "",
            "Interfaces - Connection DisConnection - ReadAllSetting WriteAllSetting - SoftReboot - "
            "SensorInformation");
        row("Interfaces", "接口", "Connections", "connect.png",
            "SerialConnection EthernetConnection");
        row("Display", "显示", "menuBar", "", "DispGraph DispCloud DispLine");
        row("Language", "语言", "menuBar", "", "Chinese English");
        row("Help", "帮助", "menuBar", "", "About Manual");
    }
    void menus() {
        QFETCH(QString, title);
        QFETCH(QString, inside);
        QFETCH(QString, icon);
        QFETCH(QString, contents);
        QMenu* menu = Find<QMenu>(QTest::currentDataTag());
        QVERIFY(menu);
        QCOMPARE(menu->title(), title);
        // The parent's object name decides where a menu hangs. Moving a submenu to another menu
        // changes it.
        QCOMPARE(menu->parent()->objectName(), inside);
        // Top-level menus have no icon. Submenus must show their own resource file.
        if (icon.isEmpty())
            QVERIFY(menu->icon().isNull());
        else
            QVERIFY(IconShows(menu->icon(), icon));
        QCOMPARE(ActionNames(menu->actions()), contents);
    }

    // One action behind the Setting menu, the Interfaces submenu and the tool bar.
    void connectionTypeActionIsShared() {
        // A fresh form is used because this case checks items, and the shared form must stay
        // unchanged for the other cases.
        Form fresh;
        Ui_MainWindow* ui = &fresh.ui;
        for (QAction* action : {ui->SerialConnection, ui->EthernetConnection}) {
            QVERIFY(ui->Setting->actions().contains(action));
            QVERIFY(ui->Interfaces->actions().contains(action));
            QVERIFY(ui->ConnTypeToolBar->actions().contains(action));
        }
        // Checking the action once shows in both places. Serial is first in the Interfaces submenu
        // and second on ConnTypeToolBar, whose order is Ethernet, Serial.
        ui->SerialConnection->setChecked(true);
        QVERIFY(ui->Interfaces->actions().at(0)->isChecked());
        QVERIFY(ui->ConnTypeToolBar->actions().at(1)->isChecked());
    }

    // The last two bars keep the title "toolBar". Their contents list the bar's own order, which
    // can differ from the menus'.
    void toolBars_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("contents");
        QTest::newRow("FileToolBar") << QString::fromUtf8("文件") << "Open Save SaveAs";
        QTest::newRow("EditToolBar") << QString::fromUtf8("编辑") << "Undo Redo";
        QTest::newRow("ViewToolBar") << QString::fromUtf8("视窗")
                                     << "Distance Intensity Monitoring Edition DataTable "
                                        "SensorSetting IOSimulation SelfCheck";
        QTest::newRow("ConnectToolBar") << QString::fromUtf8("链接")
                                        << "EthnernetSetting SerialSetting Connection "
                                           "DisConnection ReadAllSetting WriteAllSetting "
                                           "SoftReboot SensorInformation";
        QTest::newRow("HelpToolBar") << QString::fromUtf8("帮助") << "About Manual";
        QTest::newRow("ConnTypeToolBar") << "toolBar"
                                         << "EthernetConnection SerialConnection";
        QTest::newRow("DispToolBar") << "toolBar"
                                     << "DispGraph DispCloud DispLine";
    }
    void toolBars() {
        QFETCH(QString, title);
        QFETCH(QString, contents);
        QToolBar* bar = Find<QToolBar>(QTest::currentDataTag());
        QVERIFY(bar);
        QCOMPARE(bar->parent(), window);
        QCOMPARE(bar->windowTitle(), title);
        // All bars sit in the top area with no break between them. This matches the single row
        // that layoutOrder measures.
        QCOMPARE(window->toolBarArea(bar), Qt::TopToolBarArea);
        QVERIFY(!window->toolBarBreak(bar));
        QCOMPARE(ActionNames(bar->actions()), contents);
    }

    // The minimum sizes are the exact values the form sets. A 0×0 minimum means none was set on
    // that dock.
    void docks_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<Qt::DockWidgetArea>("area");
        QTest::addColumn<QString>("contents");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("DataTableDock") << QString::fromUtf8("数据列表") << Qt::RightDockWidgetArea
                                       << "DataTableContents" << QSize(80, 123);
        QTest::newRow("SensorSettingDock")
            << QString::fromUtf8("传感器设定") << Qt::RightDockWidgetArea << "SensorSettingContents"
            << QSize(91, 120);
        QTest::newRow("EditionControlDock")
            << QString::fromUtf8("编辑控制") << Qt::LeftDockWidgetArea << "dockWidgetContents"
            << QSize(0, 0);
        QTest::newRow("IOSimulationDock")
            << QString::fromUtf8("IO端口仿真") << Qt::RightDockWidgetArea << "IOSimulationContents"
            << QSize(100, 111);
        QTest::newRow("SelfCheckDock") << QString::fromUtf8("自检状态") << Qt::RightDockWidgetArea
                                       << "SelfCheckContents" << QSize(0, 0);
    }
    void docks() {
        QFETCH(QString, title);
        QFETCH(Qt::DockWidgetArea, area);
        QFETCH(QString, contents);
        QFETCH(QSize, minimum);
        QDockWidget* dock = Find<QDockWidget>(QTest::currentDataTag());
        QVERIFY(dock);
        QCOMPARE(dock->parent(), window);
        QCOMPARE(dock->windowTitle(), title);
        QCOMPARE(window->dockWidgetArea(dock), area);
        QCOMPARE(dock->widget()->objectName(), contents);
        QCOMPARE(dock->minimumSize(), minimum);
        // The features must equal those of a default QDockWidget, so no dock may be made
        // non-closable, non-movable or non-floatable.
        QCOMPARE(dock->features(), QDockWidget().features());
    }

    // Laid out, the tool bars run left to right in one row and the right docks top to bottom.
    void layoutOrder() {
        Form fresh;
        QMainWindow* window = &fresh.window;
        Ui_MainWindow* ui = &fresh.ui;
        // Geometry is only meaningful after the window is shown and laid out, so this case shows a
        // fresh form and waits until it is exposed.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QList<QToolBar*> bars = window->findChildren<QToolBar*>();
        // Sorting by x gives the left-to-right order. Every bar must then share the first bar's y,
        // which proves they sit in one row.
        std::sort(bars.begin(), bars.end(),
                  [](QToolBar* a, QToolBar* b) { return a->geometry().x() < b->geometry().x(); });
        QStringList barNames;
        for (QToolBar* bar : bars) {
            QCOMPARE(bar->geometry().y(), bars.first()->geometry().y());
            barNames << bar->objectName();
        }
        QCOMPARE(barNames.join(' '),
                 "FileToolBar EditToolBar ViewToolBar ConnectToolBar HelpToolBar "
                 "ConnTypeToolBar DispToolBar");

        QList<QDockWidget*> right;
        for (QDockWidget* dock : window->findChildren<QDockWidget*>())
            if (window->dockWidgetArea(dock) == Qt::RightDockWidgetArea) right << dock;
        std::sort(right.begin(), right.end(), [](QDockWidget* a, QDockWidget* b) {
            return a->geometry().y() < b->geometry().y();
        });
        QStringList dockNames;
        for (QDockWidget* dock : right) dockNames << dock->objectName();
        QCOMPARE(dockNames.join(' '),
                 "DataTableDock SensorSettingDock IOSimulationDock SelfCheckDock");
        // The edition dock's right edge must lie left of the view's left edge in window
        // coordinates, so the dock is laid out on the view's left side.
        QVERIFY(ui->EditionControlDock->geometry().right() <
                ui->graphicsView->mapTo(window, QPoint(0, 0)).x());
    }

    void comboLists_data() {
        QTest::addColumn<QStringList>("items");
        QStringList delays;
        // Gives 26 delays in steps of 20: i = 0 gives "0ms" and i = 25 gives "500ms".
        for (int i = 0; i < 26; ++i) delays << QString("%1ms").arg(20 * i);
        // The hysteresis list has 11 entries: one text entry first, then "1%" through "10%".
        QStringList hysteresis{QString::fromUtf8("关闭")};
        for (int i = 1; i <= 10; ++i) hysteresis << QString("%1%").arg(i);
        QStringList sizes;
        // Gives ten sizes, 0.5 × (i + 1) with one decimal: "0.5°" for i = 0 up to "5.0°" for i =
        // 9. Index 1 is the "1.0°" the shell test expects.
        for (int i = 0; i < 10; ++i) sizes << QString::number(0.5 * (i + 1), 'f', 1) + "°";
        auto utf8 = [](std::initializer_list<const char*> texts) {
            QStringList list;
            for (const char* t : texts) list << QString::fromUtf8(t);
            return list;
        };
        const QStringList modes =
            utf8({"操作模式1", "操作模式2", "操作模式3", "操作模式4", "操作模式5"});
        const QStringList bauds{"9600", "19200", "38400", "57600", "115200"};
        const QStringList verify = utf8({"无校验", "奇校验", "偶校验"});
        const QStringList stop = utf8({"停止位1bit", "停止位1.5bit", "停止位2bit"});
        const QStringList filter = utf8({"关闭", "简单", "中等", "严格"});

        QTest::newRow("Area_OpenDelay") << delays;
        QTest::newRow("Area_CloseDelay") << delays;
        QTest::newRow("Area_Hysteresis") << hysteresis;
        QTest::newRow("Area_DetectionSize") << sizes;
        QTest::newRow("VehicleOptionMode") << modes;
        for (const char* name : {"MethodOut1", "MethodOut2", "MethodOut3"})
            QTest::newRow(name) << utf8({"平均值", "最小值"});
        QTest::newRow("Para_ControlMode")
            << utf8({"IO接口控制", "RS232通信控制", "RS485通信控制", "CAN总线控制",
                     "Modbus协议控制", "CANOpen总线控制"});
        QTest::newRow("Para_RS232BaudRate") << bauds;
        QTest::newRow("Para_RS232CommVerify") << verify;
        QTest::newRow("Para_RS232StopBit") << stop;
        QTest::newRow("Para_RS485BaudRate") << bauds;
        QTest::newRow("Para_RS485CommVerify") << verify;
        QTest::newRow("Para_RS485StopBit") << stop;
        QTest::newRow("Para_CANBaudRate") << QStringList{"125K", "250K", "500K", "1000K"};
        QTest::newRow("Para_SensorOutputLogic") << utf8({"高电平有效", "低电平有效"});
        QTest::newRow("Para_ScanMotorSpeed") << QStringList{"10Hz,600r", "20Hz,1200r"};
        QTest::newRow("Para_ScanSensorAngle")
            << utf8({"0.025°/10Hz", "0.050°/10,20Hz", "0.100°/10,20Hz", "0.250°/10,20Hz",
                     "0.500°/10,20Hz"});
        QTest::newRow("Para_ScanFilterLevel") << filter;
        QTest::newRow("Para_SensorInstallDir") << utf8({"正向安装", "倒立安装"});
        QTest::newRow("Para_CrossFilterEnable") << utf8({"关闭", "打开"});
        QTest::newRow("Para_CrossFilterNumber") << QStringList{"3", "4", "5", "6", "7", "8"};
        QTest::newRow("Para_SensorEtherMode") << utf8({"TCP服务器", "UDP模式"});
        QTest::newRow("Set_SensorSleepMode") << utf8({"正常运行", "休眠模式"});
        QTest::newRow("Set_ScanMotorSpeed") << QStringList{"10Hz(600r/min)", "20Hz(1200r/min)"};
        QTest::newRow("Set_ScanSensorAngle")
            << utf8({"0.025°/10Hz", "0.050°/10Hz,20Hz", "0.100°/10Hz,20Hz", "0.250°/10Hz,20Hz",
                     "0.500°/10Hz,20Hz"});
        QTest::newRow("Set_ScanFilterLevel") << filter;
        QTest::newRow("SimOptionMode") << modes;
    }
    void comboLists() {
        QFETCH(QStringList, items);
        QComboBox* box = Find<QComboBox>(QTest::currentDataTag());
        QVERIFY(box);
        QStringList present;
        for (int i = 0; i < box->count(); ++i) present << box->itemText(i);
        QCOMPARE(present, items);
        // Every list starts at its first entry in the bare form.
        QCOMPARE(box->currentIndex(), 0);
    }

    // Retranslating keeps every list's order and current item.
    void retranslateKeepsIndexes() {
        // A fresh form is used, because changing indexes would alter the shared form.
        Form fresh;
        QMainWindow* window = &fresh.window;
        Ui_MainWindow* ui = &fresh.ui;
        ui->Area_OpenDelay->setCurrentIndex(25);
        ui->Para_ControlMode->setCurrentIndex(4);
        ui->retranslateUi(window);
        // Index 25 of the delay list is 20 × 25, so "500ms". Index 4 of the control modes is the
        // fifth entry.
        QCOMPARE(ui->Area_OpenDelay->currentIndex(), 25);
        QCOMPARE(ui->Area_OpenDelay->currentText(), QString("500ms"));
        QCOMPARE(ui->Para_ControlMode->currentText(), QString::fromUtf8("Modbus协议控制"));
        // The count stays 6 after retranslating, so retranslateUi rewrites the existing items
        // instead of adding a second set.
        QCOMPARE(ui->Para_ControlMode->count(), 6);
    }

    // Values are read through properties, so one row format covers both spin boxes and sliders.
    // The four address fields start at 192, 168, 1 and 88.
    void ranges_data() {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::newRow("Para_RS485IDAddress") << 1 << 127 << 1;
        QTest::newRow("Para_CANIDAddress") << 1 << 127 << 1;
        QTest::newRow("Para_SensorIPAddress1") << 192 << 223 << 192;
        QTest::newRow("Para_SensorIPAddress2") << 0 << 255 << 168;
        QTest::newRow("Para_SensorIPAddress3") << 0 << 255 << 1;
        QTest::newRow("Para_SensorIPAddress4") << 1 << 254 << 88;
        QTest::newRow("SteerMinDgree") << -180 << 180 << 0;
        QTest::newRow("SteerMaxDgree") << -180 << 180 << 0;
        QTest::newRow("VehicleMinSpeed") << -300 << 300 << 0;
        QTest::newRow("VehicleMaxSpeed") << -300 << 300 << 0;
        QTest::newRow("InputspinBox") << 0 << 63 << 0;
        QTest::newRow("OutputspinBox") << 0 << 7 << 0;
        QTest::newRow("SimDgreeSpinBox") << -180 << 180 << 0;
        QTest::newRow("SimDgreeSlider") << -180 << 180 << 0;
        QTest::newRow("SimSpeedSpinBox") << -300 << 300 << 0;
        QTest::newRow("SimSpeedSlider") << -300 << 300 << 0;
        QTest::newRow("ZoomSlider") << 0 << 99 << 0;
        // Row names come from patterns: for k = 2, "SpinCorner1Out%1" becomes "SpinCorner1Out2".
        // That gives 15 rows, all with range 0..99.
        for (int k = 1; k <= 3; ++k)
            for (const char* spin : {"SpinCorner1Out%1", "SpinCorner2Out%1", "SpinSize1Out%1",
                                     "SpinSize2Out%1", "SpinDistanceOffsetOut%1"})
                QTest::newRow(qPrintable(QString(spin).arg(k))) << 0 << 99 << 0;
    }
    void ranges() {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QWidget* widget = Find<QWidget>(QTest::currentDataTag());
        QVERIFY(widget);
        // minimum, maximum and value are properties shared by QSpinBox and QSlider, so the
        // widget's concrete type does not matter here.
        QCOMPARE(widget->property("minimum").toInt(), minimum);
        QCOMPARE(widget->property("maximum").toInt(), maximum);
        QCOMPARE(widget->property("value").toInt(), value);
        // Only sliders are checked for orientation. Spin boxes have none.
        if (auto* slider = qobject_cast<QSlider*>(widget))
            QCOMPARE(slider->orientation(), Qt::Horizontal);
    }

    void sensorAddressBeforeAnyRecord() {
        const QString address = QString("%1.%2.%3.%4")
                                    .arg(ui->Para_SensorIPAddress1->value())
                                    .arg(ui->Para_SensorIPAddress2->value())
                                    .arg(ui->Para_SensorIPAddress3->value())
                                    .arg(ui->Para_SensorIPAddress4->value());
        // The four address spin boxes join to the form's default address. No record has filled
        // them yet.
        QCOMPARE(address, QString("192.168.1.88"));
        QVERIFY(!ui->SensorIPAddressDisp->isEnabled());
        QVERIFY(ui->SensorIPAddressDisp->text().isEmpty());
        // The address display starts disabled and empty, while the scroll contents and the
        // install-direction list stay enabled.
        QVERIFY(ui->SensorSettingScroLayout->isEnabled());
        QVERIFY(ui->Para_SensorInstallDir->isEnabled());
        QCOMPARE(ui->scrollSensorSetting->widget(), ui->SensorSettingScroLayout);
        QCOMPARE(ui->scrollSensorSetting->alignment(), Qt::AlignLeft | Qt::AlignTop);
    }

    // Widgets in their grid cells: (layout, row, column, row span, column span).
    void gridCells_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("rowSpan");
        QTest::addColumn<int>("columnSpan");
        // Spans default to one row and one column. Only rows that span more need the last two
        // arguments.
        auto cell = [](const QString& widget, const char* layout, int row, int column,
                       int rowSpan = 1, int columnSpan = 1) {
            QTest::newRow(qPrintable(widget))
                << QString(layout) << row << column << rowSpan << columnSpan;
        };
        cell("graphicsView", "gridLayout_47", 0, 0);
        // The strip's row 0 puts a spacer in column 0, the input line in columns 1 to 3, the label
        // in 4, the right input line in 5 to 7 and the output lines and label in 8 to 10.
        cell("InputLeftLine", "gridLayout", 0, 1, 1, 3);
        cell("label_Inputs", "gridLayout", 0, 4);
        cell("InputRigntline", "gridLayout", 0, 5, 1, 3);
        cell("OutputLeftLine", "gridLayout", 0, 8);
        cell("label_Outputs", "gridLayout", 0, 9);
        cell("OutputRightLine", "gridLayout", 0, 10);
        // Input lamps run right to left: port n sits in column 7 − n, so port 1 is in column 6 and
        // port 6 in column 1. The LCD follows in column 7.
        for (int n = 1; n <= 6; ++n) cell(QString("InputPort%1").arg(n), "gridLayout", 1, 7 - n);
        cell("InputlcdNum", "gridLayout", 1, 7);
        // Output lamps are also reversed: port n sits in column 11 − n, so port 1 is in column 10
        // and port 3 in column 8.
        for (int n = 1; n <= 3; ++n) cell(QString("OutputPort%1").arg(n), "gridLayout", 1, 11 - n);
        // Column 11 holds a spacer (see spacers), so the zoom controls occupy columns 12 to 14.
        cell("ZoomOut", "gridLayout", 1, 12);
        cell("ZoomSlider", "gridLayout", 1, 13);
        cell("ZoomIn", "gridLayout", 1, 14);

        cell("splitter", "gridLayout_5", 0, 1);
        cell("ArealineText", "gridLayout_13", 0, 0);
        cell("AreaTableWidget", "gridLayout_13", 2, 0);
        cell("RegionsLineText", "gridLayout_49", 0, 0);
        cell("splitter_2", "gridLayout_49", 1, 0);
        cell("scrollArea", "gridLayout_7", 0, 0);
        // Each parameter sits in row r with its label in column 0 and its list in column 1.
        const char* para[] = {"OpenDelay", "CloseDelay", "Hysteresis", "DetectionSize"};
        for (int r = 0; r < 4; ++r) {
            cell(QString("label_%1").arg(para[r]), "gridLayout_48", r, 0);
            cell(QString("Area_%1").arg(para[r]), "gridLayout_48", r, 1);
        }
        cell("scrollArea_2", "gridLayout_50", 0, 0);
        cell("label_SteerDgreeRange", "gridLayout_51", 0, 0);
        cell("SteerMinDgree", "gridLayout_51", 0, 1);
        cell("SteerMaxDgree", "gridLayout_51", 0, 2);
        cell("label_VehicleSpeedRange", "gridLayout_51", 1, 0);
        cell("VehicleMinSpeed", "gridLayout_51", 1, 1);
        cell("VehicleMaxSpeed", "gridLayout_51", 1, 2);
        cell("label_VehicleOptionMode", "gridLayout_51", 2, 0);
        cell("VehicleOptionMode", "gridLayout_51", 2, 1, 1, 2);

        // One row per output, with twelve layout names each. The same index plays the same role
        // for all three outputs: g[7] is the teach page's grid, for example.
        const char* grids[3][12] = {
            {"gridLayout_2", "gridLayout_16", "gridLayout_8", "gridLayout_9", "gridLayout_10",
             "gridLayout_11", "gridLayout_6", "gridLayout_21", "gridLayout_17", "gridLayout_18",
             "gridLayout_19", "gridLayout_20"},
            {"gridLayout_42", "gridLayout_22", "gridLayout_14", "gridLayout_23", "gridLayout_24",
             "gridLayout_25", "gridLayout_26", "gridLayout_27", "gridLayout_28", "gridLayout_29",
             "gridLayout_30", "gridLayout_31"},
            {"gridLayout_43", "gridLayout_32", "gridLayout_15", "gridLayout_33", "gridLayout_34",
             "gridLayout_35", "gridLayout_36", "gridLayout_37", "gridLayout_38", "gridLayout_39",
             "gridLayout_40", "gridLayout_41"},
        };
        for (int k = 1; k <= 3; ++k) {
            // For output k, g points at row k − 1 of the table. Each name pattern takes k:
            // "ButtonArcOut%1" becomes "ButtonArcOut3" for k = 3.
            const char* const* g = grids[k - 1];
            auto name = [k](const char* pattern) { return QString(pattern).arg(k); };
            cell(name("scrollAreaOut%1"), g[0], 0, 0);
            cell(name("IndependetBox%1"), g[1], 0, 0);
            cell(name("DependetBox%1"), g[1], 1, 0);
            cell(name("TableCoordinatesOut%1"), g[1], 2, 0);
            cell(name("ButtonPolygonOut%1"), g[2], 0, 0);
            cell(name("ButtonArcOut%1"), g[2], 0, 1);
            cell(name("ButtonRectangleOut%1"), g[2], 0, 2);
            cell(name("ButtonStraightOut%1"), g[3], 0, 0);
            cell(name("ButtonFanOut%1"), g[3], 0, 1);
            cell(name("ButtonRatioOut%1"), g[3], 0, 2);
            cell(name("CoordinatesTypeOut%1"), g[4], 0, 0);
            cell(name("CoordTableWidgetOut%1"), g[5], 0, 0);
            cell(name("PolarTableWidgeOut%1"), g[6], 0, 0);
            cell(name("RegionBoxOut%1"), g[7], 0, 0);
            cell(name("MethodBoxOut%1"), g[7], 1, 0);
            cell(name("DistanceOffsetBoxOut%1"), g[7], 2, 0);
            cell(name("OtherBoxOut%1"), g[7], 3, 0);
            cell(name("ButtonTeachOut%1"), g[7], 4, 0);
            cell(name("label_Corner%1"), g[8], 0, 0);
            cell(name("SpinCorner1Out%1"), g[8], 0, 1);
            cell(name("SpinCorner2Out%1"), g[8], 0, 2);
            cell(name("label_Size%1"), g[8], 1, 0);
            cell(name("SpinSize1Out%1"), g[8], 1, 1);
            cell(name("SpinSize2Out%1"), g[8], 1, 2);
            // The select button spans two rows, beside both the corner and the size spin boxes.
            cell(name("ButtonSelectOut%1"), g[8], 0, 3, 2, 1);
            cell(name("MethodOut%1"), g[9], 0, 0);
            cell(name("SpinDistanceOffsetOut%1"), g[10], 0, 0);
            cell(name("label_mm%1"), g[10], 0, 1);
            cell(name("CheckSimplifyResultOut%1"), g[11], 0, 0);
        }

        cell("label_Timestamp", "gridLayout_12", 0, 0);
        cell("DataTableWidget", "gridLayout_12", 1, 0);

        cell("scrollSensorSetting", "gridLayout_3", 1, 0);
        const char* fields[] = {"ControlMode",       "RS232BaudRate",     "RS232CommVerify",
                                "RS232StopBit",      "RS485IDAddress",    "RS485BaudRate",
                                "RS485CommVerify",   "RS485StopBit",      "CANIDAddress",
                                "CANBaudRate",       "SensorOutputLogic", "ScanMotorSpeed",
                                "ScanSensorAngle",   "ScanFilterLevel",   "SensorInstallDir",
                                "CrossFilterEnable", "CrossFilterNumber", "SensorEtherMode"};
        // Eighteen rows: labels span columns 0–1 and values span columns 2–3. The address label
        // takes row 18, and the four address fields take row 19, one column each.
        for (int r = 0; r < 18; ++r) {
            cell(QString("label_%1").arg(fields[r]), "gridLayout_4", r, 0, 1, 2);
            cell(QString("Para_%1").arg(fields[r]), "gridLayout_4", r, 2, 1, 2);
        }
        cell("label_SensorIPAddress", "gridLayout_4", 18, 0, 1, 2);
        cell("SensorIPAddressDisp", "gridLayout_4", 18, 2, 1, 2);
        for (int c = 0; c < 4; ++c)
            cell(QString("Para_SensorIPAddress%1").arg(c + 1), "gridLayout_4", 19, c);

        cell("scrollArea_4", "gridLayout_55", 0, 0);
        cell("ScanGroupBox", "gridLayout_54", 0, 0, 1, 2);
        cell("InportGrouptBox", "gridLayout_54", 1, 0, 1, 2);
        cell("OutportGrouptBox", "gridLayout_54", 2, 0);
        cell("FaultGroupBox", "gridLayout_54", 2, 1);
        cell("CaseSimulationBox", "gridLayout_54", 3, 0, 1, 2);
        const char* scan[] = {"SensorSleepMode", "ScanMotorSpeed", "ScanSensorAngle",
                              "ScanFilterLevel"};
        for (int r = 0; r < 4; ++r) {
            cell(QString("label_Set_%1").arg(scan[r]), "gridLayout_52", r, 0);
            cell(QString("Set_%1").arg(scan[r]), "gridLayout_52", r, 1);
        }
        cell("InputspinBox", "gridLayout_53", 0, 0);
        // Input buttons run right to left: button n sits in column 8 − n, so button 1 is in column
        // 7 and button 6 in column 2. The spin box is in column 0.
        for (int n = 1; n <= 6; ++n)
            cell(QString("InputButton%1").arg(n), "gridLayout_53", 0, 8 - n);
        cell("OutputspinBox", "gridLayout_46", 0, 0);
        // Output buttons follow the same pattern: button n sits in column 5 − n, so button 1 is in
        // column 4 and button 3 in column 2.
        for (int n = 1; n <= 3; ++n)
            cell(QString("OutputButton%1").arg(n), "gridLayout_46", 0, 5 - n);
        cell("FaultSimuButton", "gridLayout_44", 0, 1);
        cell("label_SimDgree", "gridLayout_45", 0, 0);
        cell("SimDgreeSpinBox", "gridLayout_45", 0, 1);
        cell("SimDgreeSlider", "gridLayout_45", 0, 2);
        cell("label_SimSpeed", "gridLayout_45", 1, 0);
        cell("SimSpeedSpinBox", "gridLayout_45", 1, 1);
        cell("SimSpeedSlider", "gridLayout_45", 1, 2);
        cell("label_SimOptionMode", "gridLayout_45", 2, 0, 1, 2);
        cell("SimOptionMode", "gridLayout_45", 2, 2);

        cell("scrollAreaSelfCheck", "gridLayout_56", 0, 0);
        // The null entries skip rows 3 and 4, so those rows hold no widget. spacers checks that
        // they also hold no spacer.
        const char* checks[] = {"SensorTemper", "RotateSpeed", "DriveVoltage",  nullptr,
                                nullptr,        "SendVoltage", "ReceiveVoltage"};
        for (int r = 0; r < 7; ++r) {
            if (!checks[r]) continue;
            cell(QString("label_%1").arg(checks[r]), "gridLayout_57", r, 0);
            cell(checks[r], "gridLayout_57", r, 1);
        }
    }
    void gridCells() {
        QFETCH(QString, layout);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, rowSpan);
        QFETCH(int, columnSpan);
        QWidget* widget = Find<QWidget>(QTest::currentDataTag());
        QVERIFY(widget);
        auto* grid = Find<QGridLayout>(layout);
        QVERIFY(grid);
        // indexOf is −1 when the widget is not a direct item of this grid. A widget placed in
        // another grid fails here instead of reporting a wrong position.
        const int index = grid->indexOf(widget);
        QVERIFY2(index >= 0, "not in this grid");
        int r, c, rs, cs;
        grid->getItemPosition(index, &r, &c, &rs, &cs);
        // Comparing the four values as one list shows all of them on failure.
        QCOMPARE(QList<int>({r, c, rs, cs}), QList<int>({row, column, rowSpan, columnSpan}));
    }

    // The two tool-bar slots, the splitters and the dock contents adopted by their holders.
    void containers() {
        // Both layouts are empty in the form. MainWindow later puts the edit and sensor tool bars
        // at index 0 of them, as the shell test checks.
        QCOMPARE(Find<QHBoxLayout>("EditionMenuLayout")->count(), 0);
        QCOMPARE(Find<QHBoxLayout>("SensorMenuLayout")->count(), 0);
        int r, c, rs, cs;
        auto* grid13 = Find<QGridLayout>("gridLayout_13");
        // The edit layout sits in row 1 of its grid, between the area label in row 0 and the area
        // table in row 2.
        grid13->getItemPosition(grid13->indexOf(Find<QHBoxLayout>("EditionMenuLayout")), &r, &c,
                                &rs, &cs);
        QCOMPARE(QPoint(c, r), QPoint(0, 1));
        auto* grid3 = Find<QGridLayout>("gridLayout_3");
        grid3->getItemPosition(grid3->indexOf(Find<QHBoxLayout>("SensorMenuLayout")), &r, &c, &rs,
                               &cs);
        QCOMPARE(QPoint(c, r), QPoint(0, 0));
        QCOMPARE(ui->splitter->orientation(), Qt::Horizontal);
        QCOMPARE(ui->splitter->widget(0), ui->AreaEditContents);
        QCOMPARE(ui->splitter->widget(1), ui->RegionsEditContents);
        QCOMPARE(ui->splitter_2->orientation(), Qt::Vertical);
        QCOMPARE(ui->splitter_2->widget(0), static_cast<QWidget*>(ui->ParametersEditTab));
        QCOMPARE(ui->splitter_2->widget(1), static_cast<QWidget*>(ui->AreaEditTab));
        // The width is QWIDGETSIZE_MAX, so only the height is limited, to 130.
        QCOMPARE(ui->ParametersEditTab->maximumSize(), QSize(16777215, 130));
        // Every scroll area in the form must resize its widget to fit.
        for (QScrollArea* area : window->findChildren<QScrollArea*>())
            QVERIFY(area->widgetResizable());
        QCOMPARE(Find<QGridLayout>("gridLayout_57")->columnStretch(0), 1);
        QCOMPARE(Find<QGridLayout>("gridLayout_57")->columnStretch(1), 1);
    }

    // The coordinate tab widgets carry no icons, so their icon lists hold empty strings.
    void tabs_data() {
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("icons");
        auto u = [](const char* t) { return QString::fromUtf8(t); };
        QTest::newRow("ParametersEditTab")
            << QStringList{"Parameters", "CaseChannel"} << QStringList{u("通道参数"), u("智能选择")}
            << QStringList{"ParametersSet.png", "CaseChannel.png"};
        QTest::newRow("AreaEditTab")
            << QStringList{"TableAreaOut1", "TableAreaOut2", "TableAreaOut3"}
            << QStringList{u("输出1"), u("输出2"), u("输出3")}
            << QStringList{"Yellow.png", "Orange.png", "Red.png"};
        for (int k = 1; k <= 3; ++k) {
            QTest::newRow(qPrintable(QString("TableCoordinatesOut%1").arg(k)))
                << QStringList{QString("CoordinatesOut%1").arg(k), QString("TeachingOut%1").arg(k)}
                << QStringList{u("坐标"), u("自学习")} << QStringList{"", ""};
            QTest::newRow(qPrintable(QString("CoordinatesTypeOut%1").arg(k)))
                << QStringList{QString("CoordXYOut%1").arg(k), QString("CoordPolarOut%1").arg(k)}
                << QStringList{u("X/Y坐标"), u("角度距离")} << QStringList{"", ""};
        }
    }
    void tabs() {
        QFETCH(QStringList, pages);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, icons);
        auto* tabs = Find<QTabWidget>(QTest::currentDataTag());
        QVERIFY(tabs);
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->count(), pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            QCOMPARE(tabs->widget(i)->objectName(), pages[i]);
            QCOMPARE(tabs->tabText(i), titles[i]);
            if (icons[i].isEmpty())
                QVERIFY(tabs->tabIcon(i).isNull());
            else
                QVERIFY(IconShows(tabs->tabIcon(i), icons[i]));
        }
        // Only the CoordinatesTypeOut tab widgets have their tabs at the bottom. All the others
        // have them at the top.
        const bool coordinates = QString(QTest::currentDataTag()).startsWith("CoordinatesType");
        QCOMPARE(tabs->tabPosition(), coordinates ? QTabWidget::South : QTabWidget::North);
    }

    // Six shapes times three outputs gives 18 rows. The name joins the shape and the output
    // number, so the Arc button of output 2 is "ButtonArcOut2", and every Arc button uses
    // round.png.
    void shapeButtons_data() {
        QTest::addColumn<QString>("icon");
        const char* kinds[][2] = {
            {"Polygon", "Polygon.png"},   {"Arc", "round.png"}, {"Rectangle", "Rectangle.png"},
            {"Straight", "Straight.png"}, {"Fan", "Fan.png"},   {"Ratio", "Ratio.png"}};
        for (int k = 1; k <= 3; ++k)
            for (auto& kind : kinds)
                QTest::newRow(qPrintable(QString("Button%1Out%2").arg(kind[0]).arg(k))) << kind[1];
    }
    void shapeButtons() {
        QFETCH(QString, icon);
        auto* button = Find<QToolButton>(QTest::currentDataTag());
        QVERIFY(button);
        QVERIFY(button->text().isEmpty());
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(button->iconSize(), QSize(50, 40));
        QVERIFY(IconShows(button->icon(), icon));
    }

    // Input and output buttons with the same number share one icon file: InputButton2 and
    // OutputButton2 both use Gray2.png.
    void simulationButtons_data() {
        QTest::addColumn<QString>("icon");
        for (int n = 1; n <= 6; ++n)
            QTest::newRow(qPrintable(QString("InputButton%1").arg(n)))
                << QString("Gray%1.png").arg(n);
        for (int n = 1; n <= 3; ++n)
            QTest::newRow(qPrintable(QString("OutputButton%1").arg(n)))
                << QString("Gray%1.png").arg(n);
        QTest::newRow("FaultSimuButton") << "GrayFault.png";
    }
    void simulationButtons() {
        QFETCH(QString, icon);
        auto* button = Find<QPushButton>(QTest::currentDataTag());
        QVERIFY(button);
        QVERIFY(button->text().isEmpty());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(button->isCheckable());
        QVERIFY(!button->isChecked());
        QCOMPARE(button->iconSize(), QSize(25, 25));
        QVERIFY(IconShows(button->icon(), icon));
    }

    void lamps_data() {
        QTest::addColumn<QString>("pixmap");
        for (int n = 1; n <= 6; ++n)
            QTest::newRow(qPrintable(QString("InputPort%1").arg(n)))
                << QString("Gray%1.png").arg(n);
        for (int n = 1; n <= 3; ++n)
            QTest::newRow(qPrintable(QString("OutputPort%1").arg(n)))
                << QString("Gray%1.png").arg(n);
    }
    void lamps() {
        QFETCH(QString, pixmap);
        auto* lamp = Find<QLabel>(QTest::currentDataTag());
        QVERIFY(lamp);
        QVERIFY(lamp->text().isEmpty());
        QCOMPARE(lamp->minimumSize(), QSize(28, 28));
        QCOMPARE(lamp->maximumSize(), QSize(28, 28));
        QVERIFY(lamp->hasScaledContents());
        // A label's pixmap carries no list of sizes, so it is compared directly with the file.
        // Scaled contents only changes how the pixmap is drawn.
        QCOMPARE(Argb(lamp->pixmap(Qt::ReturnByValue).toImage()),
                 Argb(QImage(":/images/" + pixmap)));
    }

    void zoomStrip() {
        QCOMPARE(ui->InputlcdNum->minimumSize(), QSize(32, 32));
        QCOMPARE(ui->InputlcdNum->maximumSize(), QSize(32, 32));
        // The LCD shows two digits and starts at 0.
        QCOMPARE(ui->InputlcdNum->digitCount(), 2);
        QVERIFY(!ui->InputlcdNum->smallDecimalPoint());
        QCOMPARE(ui->InputlcdNum->intValue(), 0);
        QCOMPARE(ui->ZoomSlider->minimumSize(), QSize(100, 28));
        QCOMPARE(ui->ZoomSlider->maximumSize(), QSize(100, 28));
        // The zoom buttons keep the text "..." next to their icon and a fixed 28×28 size, the same
        // as the lamps.
        for (auto [button, icon] : {std::make_pair(ui->ZoomOut, "Zoom_out.png"),
                                    std::make_pair(ui->ZoomIn, "Zoom_in.png")}) {
            QCOMPARE(button->minimumSize(), QSize(28, 28));
            QCOMPARE(button->maximumSize(), QSize(28, 28));
            QCOMPARE(button->text(), QString("..."));
            QVERIFY(IconShows(button->icon(), icon));
        }
        for (QFrame* line :
             {ui->InputLeftLine, ui->InputRigntline, ui->OutputLeftLine, ui->OutputRightLine}) {
            QCOMPARE(line->frameShape(), QFrame::HLine);
            QCOMPARE(line->frameShadow(), QFrame::Sunken);
        }
    }

    void groupBoxes_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        auto u = [](const char* t) { return QString::fromUtf8(t); };
        QTest::newRow("ScanGroupBox") << u("扫描参数设定") << true;
        QTest::newRow("InportGrouptBox") << u("输入端口仿真") << true;
        QTest::newRow("OutportGrouptBox") << u("输出端口仿真") << true;
        QTest::newRow("FaultGroupBox") << u("异常状态仿真") << true;
        QTest::newRow("CaseSimulationBox") << u("智能选择仿真") << true;
        for (int k = 1; k <= 3; ++k) {
            // Builds the row name for output k as Latin-1 bytes, which QTest::newRow takes.
            auto row = [k](const char* pattern) { return QString(pattern).arg(k).toLatin1(); };
            QTest::newRow(row("IndependetBox%1")) << u("独立模式") << false;
            QTest::newRow(row("DependetBox%1")) << u("依靠模式") << false;
            QTest::newRow(row("RegionBoxOut%1")) << u("区域") << false;
            QTest::newRow(row("MethodBoxOut%1")) << u("方法") << false;
            QTest::newRow(row("DistanceOffsetBoxOut%1")) << u("抵消距离") << false;
            QTest::newRow(row("OtherBoxOut%1")) << u("其他") << false;
        }
    }
    void groupBoxes() {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        auto* box = Find<QGroupBox>(QTest::currentDataTag());
        QVERIFY(box);
        QCOMPARE(box->title(), title);
        QCOMPARE(box->isCheckable(), checkable);
        // No group box starts checked. The simulation boxes are checkable but off, and the
        // per-output boxes cannot be checked at all.
        QVERIFY(!box->isChecked());
    }

    void texts_data() {
        QTest::addColumn<QString>("text");
        auto row = [](const QString& name, const char* text) {
            QTest::newRow(qPrintable(name)) << QString::fromUtf8(text);
        };
        // The input label's text includes leading spaces inside the paragraph. The comparison is
        // exact, so they count.
        row("label_Inputs", "<html><head/><body><p>    输入</p></body></html>");
        row("label_Outputs", "<html><head/><body><p>输出</p></body></html>");
        row("ArealineText", "区域");
        row("RegionsLineText", "编辑");
        row("label_OpenDelay", "打开延迟：");
        row("label_CloseDelay", "关闭延迟：");
        row("label_Hysteresis", "关闭滞后比例：");
        row("label_DetectionSize", "检测物体大小：");
        row("label_SteerDgreeRange", "驱动转角范围");
        row("label_VehicleSpeedRange", "车辆速度范围");
        row("label_VehicleOptionMode", "车辆操作模式");
        for (int k = 1; k <= 3; ++k) {
            row(QString("label_Corner%1").arg(k), "位置");
            row(QString("label_Size%1").arg(k), "大小");
            row(QString("ButtonSelectOut%1").arg(k), "选择");
            row(QString("label_mm%1").arg(k), "mm");
            row(QString("CheckSimplifyResultOut%1").arg(k), "简单采样");
            row(QString("ButtonTeachOut%1").arg(k), "开始自学习");
        }
        row("label_Timestamp", "时间戳：");
        row("label_ControlMode", "传感器控制方式");
        row("label_RS232BaudRate", "RS232通信波特率");
        row("label_RS232CommVerify", "RS232通信校验位");
        row("label_RS232StopBit", "RS232通信停止位");
        row("label_RS485IDAddress", "RS485地址(1-127)");
        row("label_RS485BaudRate", "RS485通信波特率");
        row("label_RS485CommVerify", "RS485通信校验位");
        row("label_RS485StopBit", "RS485通信停止位");
        row("label_CANIDAddress", "CAN总线地址(1-127)");
        row("label_CANBaudRate", "CAN总线波特率");
        row("label_SensorOutputLogic", "传感器输出逻辑");
        row("label_ScanMotorSpeed", "扫描电机速度");
        row("label_ScanSensorAngle", "传感器角度分辨率");
        row("label_ScanFilterLevel", "采样噪声过滤等级");
        row("label_SensorInstallDir", "传感器安装方向");
        row("label_CrossFilterEnable", "串扰过滤使能");
        row("label_CrossFilterNumber", "串扰过滤数量");
        row("label_SensorEtherMode", "以太网接口模式");
        row("label_SensorIPAddress", "以太网IP地址");
        row("label_Set_SensorSleepMode", "传感器休眠");
        row("label_Set_ScanMotorSpeed", "扫描电机转速");
        row("label_Set_ScanSensorAngle", "角度分辨率");
        row("label_Set_ScanFilterLevel", "噪声过滤等级");
        row("label_SimDgree", "驱动转角");
        row("label_SimSpeed", "车辆速度");
        row("label_SimOptionMode", "车辆操作模式");
        row("label_SensorTemper", "传感器温度");
        row("label_RotateSpeed", "电机实时转速");
        row("label_DriveVoltage", "MOS驱动电压");
        row("label_SendVoltage", "LD发射电压");
        row("label_ReceiveVoltage", "APD接收电压");
        // The five self-check value fields start with empty text.
        for (const char* field :
             {"SensorTemper", "RotateSpeed", "DriveVoltage", "SendVoltage", "ReceiveVoltage"})
            row(field, "");
    }
    void texts() {
        QFETCH(QString, text);
        QObject* object = Find<QObject>(QTest::currentDataTag());
        QVERIFY(object);
        // Reads the "text" property, so labels, line edits, buttons and check boxes are all
        // checked the same way.
        QCOMPARE(object->property("text").toString(), text);
    }

    // The teach pages' bottom spacers, and the spacers that centre and push the strip.
    void spacers() {
        // Returns null when the layout is missing, the cell is empty or the item in it is not a
        // spacer.
        auto spacerAt = [this](const char* layout, int row, int column) -> QSpacerItem* {
            auto* grid = Find<QGridLayout>(layout);
            QLayoutItem* item = grid ? grid->itemAtPosition(row, column) : nullptr;
            return item ? item->spacerItem() : nullptr;
        };
        // Row 5 lies below each teach button in row 4. The spacer is 71 high for output 1 and 40
        // for outputs 2 and 3.
        QCOMPARE(spacerAt("gridLayout_21", 5, 0)->sizeHint().height(), 71);
        QCOMPARE(spacerAt("gridLayout_27", 5, 0)->sizeHint().height(), 40);
        QCOMPARE(spacerAt("gridLayout_37", 5, 0)->sizeHint().height(), 40);
        // These spacers fill column 0 of row 0 and column 11 of row 1, left of the input line and
        // left of the zoom controls.
        QCOMPARE(spacerAt("gridLayout", 0, 0)->sizeHint(), QSize(28, 17));
        QCOMPARE(spacerAt("gridLayout", 1, 11)->sizeHint(), QSize(28, 17));
        // The self-check grid ends with a spacer in row 7, below the last check in row 6.
        QVERIFY(spacerAt("gridLayout_57", 7, 1));
        // Rows 3 and 4 are left fully empty, matching the null entries in gridCells_data.
        QVERIFY(!spacerAt("gridLayout_57", 3, 0) && !spacerAt("gridLayout_57", 4, 0));
        QVERIFY(spacerAt("gridLayout_54", 4, 0));
        QVERIFY(spacerAt("gridLayout_4", 20, 2));
        // Spacers in columns 0 and 2 sit on both sides of the fault button in column 1.
        QVERIFY(spacerAt("gridLayout_44", 0, 0) && spacerAt("gridLayout_44", 0, 2));
    }
};

QTEST_MAIN(TestMainWindowForm)
#include "tst_mainwindow_form.moc"
