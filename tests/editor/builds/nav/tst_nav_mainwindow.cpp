/*
 * Drives a main window built by MainWindowFixture with no scanner attached, and checks its form,
 * both language tables, the About dialog, the self-check read-out, the link modes, Ethernet opens
 * against a local QTcpServer, and project save and open. init builds a fresh fixture for every
 * test function and every data row, and cleanup drops it. File dialogs are answered from the queue
 * of a RecordingFileNames, and message boxes are recorded and answered through f->prompts. Tests
 * also set the globals scanDataBuffers and areaCaseData directly. The helpers in the anonymous
 * namespace read and rewrite project files line by line, so single lines can be edited before a
 * file is reopened.
 */
#include <QAbstractSocket>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include "about.h"
#include "create.h"
#include "ethnertsetting.h"
#include "mainwindow_fixture.h"
#include "project_file.h"
#include "sensor_records.h"
#include "suite_dirs.h"

namespace {

// Finds the About dialog among the top-level widgets by its object name. It returns nullptr when
// there is none, which is why callers QVERIFY the result before using it.
QWidget* AboutDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "About") return widget;
    return nullptr;
}

// Gives one entry per line of the editor's plain text. Empty text still yields one empty string,
// because QString::split keeps empty parts.
QStringList Paragraphs(const QTextEdit* text) { return text->toPlainText().split('\n'); }

// Returns an empty list when the file cannot be opened, so later mid/value comparisons fail
// instead of reading stale data. A file ending in a newline yields a trailing empty entry.
QStringList FileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(file.readAll()).split('\n');
}

// Joins the lines and adds a final newline, the same shape FileLines splits back apart. qFatal
// aborts the whole run if the file cannot be created. The path is returned so a call can be used
// inline.
QString WriteFile(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) qFatal("no file");
    file.write(lines.join('\n').toUtf8() + '\n');
    return path;
}

// The section as the dock's defaults write it: field order, the address as four octets.
const QStringList DefaultSection = {"SensorSetting",
                                    "0",
                                    "127",
                                    "0",
                                    "0",
                                    "0",
                                    "127",
                                    "0",
                                    "0",
                                    "0",
                                    "0",
                                    "1",
                                    "0",
                                    "1",
                                    "0",
                                    "60",
                                    "0",
                                    "192",
                                    "168",
                                    "1",
                                    "88"};

}  // namespace

// The navigation program's main window without a scanner: its form, texts, About, self-check
// read-out, scan settings, link modes, Ethernet opens and project files.
class TestNavMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> f;

    template <typename T>
    T* Form(const char* name) const {
        return f->Form<T>(name);
    }
    // Looks the name up as a label, then a group box, then a dock, then an action, and returns the
    // first match's visible text. If a name is shared by two kinds, the earlier kind in that order
    // wins.
    QString Text(const QString& name) const {
        if (auto* label = f->window->findChild<QLabel*>(name)) return label->text();
        if (auto* box = f->window->findChild<QGroupBox*>(name)) return box->title();
        if (auto* dock = f->window->findChild<QDockWidget*>(name)) return dock->windowTitle();
        return f->window->findChild<QAction*>(name)->text();
    }

private slots:
    // Registers QAbstractSocket::SocketError as a meta type so socket error signals can pass
    // through queued connections during the Ethernet tests.
    void initTestCase() { qRegisterMetaType<QAbstractSocket::SocketError>(); }
    // A new fixture per test means that dock values, prompts and dialogs set by one test are not
    // seen by the next through the window.
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() { f.reset(); }

    // Only the fifty-metre model is offered: there is no Laser30 action, the New menu holds
    // exactly that one action, and triggering it sets the window title.
    void startsAsTheFiftyMetreModel() {
        QVERIFY(!f->window->findChild<QAction*>("Laser30"));
        QAction* laser50 = f->Action("Laser50");
        QCOMPARE(laser50->text(), QString("WD-50xxx"));
        QCOMPARE(laser50->toolTip(), QString("TQA-RVU-50"));
        QCOMPARE(Form<QMenu>("New")->actions(), QList<QAction*>{laser50});
        QCOMPARE(Form<QSlider>("ZoomSlider")->maximum(), 350);
        laser50->trigger();
        QCOMPARE(f->window->windowTitle(), QString::fromUtf8("柯沃克斯机器人科技 Korvex"));
    }

    // The data table opens only on request, and monitoring shows the parameters, as in the
    // base line.
    void dataTableOpensOnlyOnRequest() {
        // At start the data table dock is hidden, and its action is both disabled and unchecked.
        QVERIFY(Form<QDockWidget>("DataTableDock")->isHidden());
        QVERIFY(!f->Action("DataTable")->isEnabled());
        QVERIFY(!f->Action("DataTable")->isChecked());
        // Monitoring shows the sensor setting dock and hides the edition control dock, while the
        // data table stays hidden and unchecked.
        f->Action("Monitoring")->trigger();
        QVERIFY(Form<QDockWidget>("DataTableDock")->isHidden());
        QVERIFY(!Form<QDockWidget>("SensorSettingDock")->isHidden());
        QVERIFY(Form<QDockWidget>("EditionControlDock")->isHidden());
        QVERIFY(!f->Action("DataTable")->isChecked());
        QVERIFY(f->Action("SensorSetting")->isChecked());
    }

    // Rows of the language tables, both ways.
    void languageTexts_data() {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("item");  // -1: the widget's own text
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        QTest::newRow("dock title") << "SensorSettingDock" << -1 << "Sensor Setting"
                                    << "传感器设定";
        QTest::newRow("control mode 1") << "Para_ControlMode" << 1 << "Modbus Interface"
                                        << "Modbus通信控制";
        QTest::newRow("control mode 2") << "Para_ControlMode" << 2 << "CanOpen Interface"
                                        << "CanOpen通信控制";
        QTest::newRow("stop bits 1.5") << "Para_RS485StopBit" << 1 << "Stop 1.5Bit"
                                       << "停止位1.5Bit";
        QTest::newRow("output logic 0") << "Para_SensorOutputLogic" << 0 << "Active High"
                                        << "常闭方式";
        QTest::newRow("output logic 1") << "Para_SensorOutputLogic" << 1 << "Active Low"
                                        << "常开方式";
        QTest::newRow("scan frequency label") << "label_SensorScanFerq" << -1 << "Laser Scan Ferq"
                                              << "激光扫描频率";
        QTest::newRow("motor speed label") << "label_ScanMotorSpeed" << -1 << "Scan Motor Speed"
                                           << "扫描电机转速";
        QTest::newRow("dock filter 1") << "Para_ScanFilterLevel" << 1 << "Simple"
                                       << "简单";
        QTest::newRow("dock filter 2") << "Para_ScanFilterLevel" << 2 << "medium"
                                       << "中等";
        QTest::newRow("dock filter 3") << "Para_ScanFilterLevel" << 3 << "strict"
                                       << "严格";
        QTest::newRow("power-on 1") << "Para_StartScanEnable" << 1 << "Run"
                                    << "运行";
        QTest::newRow("low power 1") << "Para_LowPowModeEnable" << 1 << "Open"
                                     << "打开";
        QTest::newRow("sleep time") << "label_LowPowModeTimer" << -1 << "Sleep Time"
                                    << "低功耗启动时间";
        QTest::newRow("ether mode") << "label_SensorEtherMode" << -1 << "Ether Mode"
                                    << "以太网模式接口";
        QTest::newRow("address") << "label_SensorIPAddress" << -1 << "Ether IP Address"
                                 << "以太网IP地址";
        QTest::newRow("angle result") << "label_AngleResult" << -1 << "Angle Result"
                                      << "测量角度分辨率";
        QTest::newRow("LED mode label") << "label_DispMode" << -1 << "Led Disp Mode"
                                        << "图形显示模式";
        QTest::newRow("LED mode 1") << "DispMode" << 1 << "Dynamic"
                                    << "动态显示";
        QTest::newRow("LED speed") << "label_DispSpeed" << -1 << "Graphics Speed"
                                   << "滚动显示速度";
        QTest::newRow("LED text") << "label_DispString" << -1 << "Display Content"
                                  << "自定义显示内容";
        QTest::newRow("scan group") << "ScanGroupBox" << -1 << "Scan Setting"
                                    << "动态扫描设定";
        QTest::newRow("scan frequency") << "label_Set_SensorScanFerq" << -1 << "Sensor Scan Ferq"
                                        << "激光测量频率";
        QTest::newRow("scan samples") << "label_Set_ScanFilterNumber" << -1 << "Scan Filter Number"
                                      << "单点采样次数";
        QTest::newRow("group filter 1") << "Set_ScanFilterLevel" << 1 << "Easy"
                                        << "简单";
        QTest::newRow("group filter 2") << "Set_ScanFilterLevel" << 2 << "Medium"
                                        << "中等";
        QTest::newRow("error count") << "label_ETHErrorCount" << -1 << "FX Error Count"
                                     << "光通信错误";
        QTest::newRow("rotate speed") << "label_RotateSpeed" << -1 << "Rotate Speed"
                                      << "马达转速";
        QTest::newRow("receive voltage") << "label_ReceiveVoltage" << -1 << "APD Receive Voltage"
                                         << "APD接收电压";
        // In the form-only rows both languages give the same text, which checks that a switch
        // leaves those list items as they are.
        QTest::newRow("form-only baud list") << "Para_RS485BaudRate" << 4 << "115200"
                                             << "115200";
        QTest::newRow("form-only motor list") << "Set_ScanMotorSpeed" << 1 << "15Hz(900r/min)"
                                              << "15Hz(900r/min)";
        QTest::newRow("form-only LED speed") << "DispSpeed" << 3 << "3"
                                             << "3";
    }
    void languageTexts() {
        QFETCH(QString, widget);
        QFETCH(int, item);
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        const auto shown = [&] {
            // A negative item reads the widget's own text through Text. Otherwise it reads that
            // index of the combo box's list.
            return item < 0 ? Text(widget)
                            : f->window->findChild<QComboBox*>(widget)->itemText(item);
        };
        // Switching to English and then to Chinese checks each row in both directions, starting
        // from the same window.
        f->window->LanguageToEnglish();
        QCOMPARE(shown(), english);
        f->window->LanguageToChinese();
        QCOMPARE(shown(), chinese);
    }

    // Index 3 is the last filter level, and index 1 is the second LED mode. A language switch
    // refills the item texts, but the current selections must survive it.
    void languageSwitchKeepsTheDockValues() {
        Form<QComboBox>("Para_ScanFilterLevel")->setCurrentIndex(3);
        Form<QComboBox>("DispMode")->setCurrentIndex(1);
        f->window->LanguageToEnglish();
        QCOMPARE(Form<QComboBox>("Para_ScanFilterLevel")->currentIndex(), 3);
        QCOMPARE(Form<QComboBox>("DispMode")->currentIndex(), 1);
    }

    void aboutCarriesThisBuildsTexts() {
        // The About dialog already exists as a top-level widget at startup, without ever being
        // opened.
        QWidget* about = AboutDialog();
        QVERIFY(about);
        auto* notes = Child<QTextEdit>(*about, "NoteMessage");
        f->window->LanguageToEnglish();
        // Switching to English twice in a row must still leave exactly five note paragraphs. If
        // the notes were appended on every switch, the list comparison below would fail.
        f->window->LanguageToEnglish();
        QCOMPARE(Child<QLabel>(*about, "label_Ver")->text(), QString("Version: 1.2.1"));
        QCOMPARE(Child<QLabel>(*about, "label_Data")->text(), QString("Data: 2021-06-05"));
        QCOMPARE(
            Paragraphs(notes),
            QStringList({"Version: 1.2.1:", "    Product Release",
                         "    Solve the problem of unable to read product information bug",
                         "    Increase device and local port binding", "    IP Address Check"}));
        // After switching back, the notes still hold five paragraphs, and only the last one is
        // compared.
        f->window->LanguageToChinese();
        QCOMPARE(Child<QLabel>(*about, "label_Korvex")->text(),
                 QString::fromUtf8("柯沃克斯机器人科技-导航雷达编辑器"));
        QCOMPARE(Paragraphs(notes).size(), 5);
        QCOMPARE(Paragraphs(notes)[4], QString::fromUtf8("    IP地址范围不能随意设定,修复弹窗BUG"));
    }

    void selfCheckValues_data() {
        QTest::addColumn<int>("errors");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("temperature");
        QTest::addColumn<int>("send");
        QTest::addColumn<int>("receive");
        QTest::addColumn<QStringList>("shown");
        // Temperature and voltages are shown in hundredths with two decimals: -525 becomes
        // "-5.25°", 0 becomes "0.00V" and 1234 becomes "12.34V". The error count and speed are
        // shown raw, with the speed in r/min.
        QTest::newRow("below zero") << 0 << 900 << -525 << 0 << 1234
                                    << QStringList{"0", "900r/min", "-5.25°", "0.00V", "12.34V"};
        // 65535 is the largest ushort, so the send voltage shows as "655.35V". The smallest
        // non-zero count, 1, shows as "0.01V".
        QTest::newRow("largest counts")
            << 65535 << 65535 << 2500 << 65535 << 1
            << QStringList{"65535", "65535r/min", "25.00°", "655.35V", "0.01V"};
    }
    void selfCheckValues() {
        QFETCH(int, errors);
        QFETCH(int, speed);
        QFETCH(int, temperature);
        QFETCH(int, send);
        QFETCH(int, receive);
        QFETCH(QStringList, shown);
        // The casts match SelfCheckDisp's ushort and short parameters. The field list below
        // follows the same order as the arguments, so the texts line up with the shown column.
        f->window->SelfCheckDisp(ushort(errors), ushort(speed), short(temperature), ushort(send),
                                 ushort(receive));
        QStringList texts;
        for (const char* field :
             {"ETHErrorCount", "RotateSpeed", "SensorTemper", "SendVoltage", "ReceiveVoltage"})
            texts << Form<QLineEdit>(field)->text();
        QCOMPARE(texts, shown);
    }

    void everyDockWidgetStaysEnabledOnBothLinks_data() {
        QTest::addColumn<bool>("ethernet");
        QTest::newRow("serial") << false;
        QTest::newRow("Ethernet") << true;
    }
    void everyDockWidgetStaysEnabledOnBothLinks() {
        QFETCH(bool, ethernet);
        // Each row calls the matching mode slot directly. The checks below then confirm that the
        // two actions are exclusive and that only the matching settings action is enabled.
        if (ethernet)
            f->window->ConnectChangeEthernetModeSlot();
        else
            f->window->ConnectChangeUSARTModeSlot();
        QCOMPARE(f->Action("EthernetConnection")->isChecked(), ethernet);
        QCOMPARE(f->Action("SerialConnection")->isChecked(), !ethernet);
        QCOMPARE(f->Action("EthnernetSetting")->isEnabled(), ethernet);
        QCOMPARE(f->Action("SerialSetting")->isEnabled(), !ethernet);
        // The link choice is also kept in the global scanDataBuffers, not only in the actions.
        QCOMPARE(scanDataBuffers.connType, ethernet ? CONNECT_ETHERNET : CONNECT_SERIAL);
        // Every descendant of the sensor setting scroll area must be enabled, except the two named
        // display widgets. QVERIFY2 names the widget that fails.
        for (QWidget* widget : Form<QWidget>("SensorSettingScroLayout")->findChildren<QWidget*>())
            if (widget->objectName() != "SensorIPAddressDisp" &&
                widget->objectName() != "AngleResult")
                QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName()));
        QVERIFY(Form<QGroupBox>("ScanGroupBox")->isEnabled());
    }

    // No address to connect to: the Ethernet error, never a connected status.
    void emptyAddressFailsWithTheEthernetError_data() {
        QTest::addColumn<QString>("address");
        // Neither an empty string nor a host name parses as an address, so the open must fail
        // before any socket work.
        QTest::newRow("empty discovery list") << "";
        QTest::newRow("no address") << "scanner";
    }
    void emptyAddressFailsWithTheEthernetError() {
        QFETCH(QString, address);
        f->window->CreatEthernetPort(address, QHostAddress::LocalHost);
        // Exactly one prompt appears, with the error title. The status line shows the open error,
        // the Ethernet setting action stays enabled and Disconnect stays disabled.
        QCOMPARE(f->prompts.Titles(), QStringList{QString::fromUtf8("错误")});
        QCOMPARE(f->prompts.requests[0].text, QString::fromUtf8("以太网连接失败"));
        QCOMPARE(f->Status(), QString::fromUtf8("打开错误"));
        QVERIFY(f->Action("EthnernetSetting")->isEnabled());
        QVERIFY(!f->Action("DisConnection")->isEnabled());
    }

    // The TCP socket goes out from the local address that discovery found the scanner on.
    void tcpConnectsFromTheHandedOverAddress() {
        // The fake scanner listens on loopback port 8080, the port the status line later reports.
        QTcpServer scanner;
        QVERIFY(scanner.listen(QHostAddress::LocalHost, 8080));
        // TCP mode is set in the global before the open so that the open takes the TCP path.
        scanDataBuffers.ethMode = ETHERNET_TCP;
        f->window->CreatEthernetPort("127.0.0.1", QHostAddress("127.0.0.2"));
        // QTRY_VERIFY spins the event loop until the connection arrives or the default timeout
        // ends.
        QTRY_VERIFY(scanner.hasPendingConnections());
        QTcpSocket* peer = scanner.nextPendingConnection();
        // The peer address seen by the server proves that the socket was bound to the handed-over
        // local address.
        QCOMPARE(peer->peerAddress(), QHostAddress("127.0.0.2"));
        QTRY_VERIFY(f->Action("DisConnection")->isEnabled());
        QCOMPARE(f->Status(), QString::fromUtf8("连接到127.0.0.1:8080"));
        // Disconnects while the server still exists, before the end of the test destroys it.
        f->Action("DisConnection")->trigger();
    }

    // Both dialogs hand a found scanner to the open slot itself, address and local address
    // together: the TCP socket goes out from the local address the dialog names.
    void dialogsHandTheScannerToTheOpenSlot_data() {
        QTest::addColumn<bool>("startDialog");
        QTest::newRow("start dialog") << true;
        QTest::newRow("Ethernet dialog") << false;
    }
    void dialogsHandTheScannerToTheOpenSlot() {
        QFETCH(bool, startDialog);
        // The start dialog comes from the window itself. The Ethernet dialog is found as a
        // top-level EthnertSetting.
        QObject* dialog = startDialog ? static_cast<QObject*>(f->window->StartDialog())
                                      : static_cast<QObject*>(TopLevel<EthnertSetting>());
        QTcpServer scanner;
        QVERIFY(scanner.listen(QHostAddress::LocalHost, 8080));
        scanDataBuffers.ethMode = ETHERNET_TCP;
        // invokeMethod emits the dialog's signal by name, just as the dialog would. It returns
        // false if the signal or its argument types no longer match, so a changed signature fails
        // here.
        QVERIFY(QMetaObject::invokeMethod(dialog, "OpenEthernetSignal", Q_ARG(QString, "127.0.0.1"),
                                          Q_ARG(QHostAddress, QHostAddress("127.0.0.2"))));
        QTRY_VERIFY(scanner.hasPendingConnections());
        QCOMPARE(scanner.nextPendingConnection()->peerAddress(), QHostAddress("127.0.0.2"));
        QTRY_VERIFY(f->Action("DisConnection")->isEnabled());
        f->Action("DisConnection")->trigger();
        // qOverload picks the (QString, QHostAddress) overload of CreatEthernetPort, the one that
        // takes a local address.
        const auto open = qOverload<QString, QHostAddress>(&MainWindow::CreatEthernetPort);
        // disconnect returns true only if this exact signal-to-slot connection existed. That
        // proves the dialog is wired straight to the open slot and not through some other path.
        QVERIFY(startDialog
                    ? QObject::disconnect(f->window->StartDialog(), &Create::OpenEthernetSignal,
                                          f->window.get(), open)
                    : QObject::disconnect(TopLevel<EthnertSetting>(),
                                          &EthnertSetting::OpenEthernetSignal, f->window.get(),
                                          open));
    }

    // Nothing listens on port 8080 here, so the TCP connection is refused. QTRY_COMPARE waits for
    // the error prompt, which arrives asynchronously.
    void refusedTcpConnectionIsReported() {
        scanDataBuffers.ethMode = ETHERNET_TCP;
        f->window->CreatEthernetPort("127.0.0.1", QHostAddress::LocalHost);
        QTRY_COMPARE(f->prompts.requests.size(), 1);
        QCOMPARE(f->prompts.requests[0].text, QString::fromUtf8("以太网连接失败"));
        QCOMPARE(f->Status(), QString::fromUtf8("打开错误"));
    }

    void saveWritesTheNavigationProject_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        // The extension is added unless the name already ends in ".RVU50" with exactly that case.
        // That is why "plan.rvu50" gains a second extension.
        QTest::newRow("bare name") << "plan"
                                   << "plan.RVU50";
        QTest::newRow("lower-case extension") << "plan.rvu50"
                                              << "plan.rvu50.RVU50";
        QTest::newRow("own extension") << "plan.RVU50"
                                       << "plan.RVU50";
    }
    void saveWritesTheNavigationProject() {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QTemporaryDir dir;
        RecordingFileNames fileNames;
        // Each queued name answers one file dialog, in order. The recorder keeps the caption and
        // filter of every request.
        fileNames.names.enqueue(dir.filePath(name));
        // A modified model must be saved, and the save must clear the flag.
        areaCaseData.modified = true;
        f->Action("Save")->trigger();
        QCOMPARE(fileNames.asked.size(), 1);
        QCOMPARE(fileNames.asked[0].caption, QString::fromUtf8("保存配置文件"));
        QCOMPARE(fileNames.asked[0].filter, QString("(*.RVU50)"));
        const QStringList lines = FileLines(dir.filePath(written));
        QCOMPARE(lines.mid(0, 1), QStringList{"TQA_RVU_50"});
        QCOMPARE(lines.mid(1, 21), DefaultSection);
        QCOMPARE(lines.value(22), QString("CoordTableData"));
        QVERIFY(!areaCaseData.modified);
    }

    void savedProjectOpensAgain() {
        QTemporaryDir dir;
        RecordingFileNames fileNames;
        Form<QComboBox>("Para_ControlMode")->setCurrentIndex(1);
        Form<QSpinBox>("Para_LowPowModeTimer")->setValue(300);
        // This spin box holds the last address octet, which is 88 by default.
        Form<QSpinBox>("Para_SensorIPAddress4")->setValue(99);
        areaCaseData.areas[3].OpenDelay = 9;
        fileNames.names.enqueue(dir.filePath("plan"));
        f->Action("Save")->trigger();
        // Marking the model modified makes New warn first. The queued Ok answers that warning, and
        // the final title check shows it was the only prompt.
        areaCaseData.modified = true;
        f->prompts.answers.enqueue(QMessageBox::Ok);
        f->Action("Laser50")->trigger();
        QCOMPARE(Form<QSpinBox>("Para_LowPowModeTimer")->value(), 60);

        fileNames.names.enqueue(dir.filePath("plan.RVU50"));
        f->Action("Open")->trigger();
        QCOMPARE(fileNames.asked.last().caption, QString::fromUtf8("打开配置文件"));
        QCOMPARE(fileNames.asked.last().filter, QString("(*.RVU50)"));
        QCOMPARE(Form<QComboBox>("Para_ControlMode")->currentIndex(), 1);
        QCOMPARE(Form<QSpinBox>("Para_LowPowModeTimer")->value(), 300);
        QCOMPARE(Form<QSpinBox>("Para_SensorIPAddress4")->value(), 99);
        QCOMPARE(areaCaseData.areas[3].OpenDelay, 9);
        QCOMPARE(f->prompts.Titles(), QStringList{QString::fromUtf8("警告")});
    }

    // A file this build cannot take changes nothing: not the dock, not the model.
    void refusedFileChangesNothing_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("dropLine");      // a section line taken out, -1 none
        QTest::addColumn<QString>("badValue");  // put in place of the first value
        // The first three rows vary only the header. The fourth replaces the section title with a
        // lower-case one, and the last drops one section line, leaving the section a value short.
        QTest::newRow("header with a space") << "TQA_RVU_50 " << -1 << "";
        QTest::newRow("base build's header") << "TQA_VR_50" << -1 << "";
        QTest::newRow("other model") << "TQA_RVU_30" << -1 << "";
        QTest::newRow("section title in lower case") << "TQA_RVU_50" << -1 << "sensorsetting";
        QTest::newRow("short section") << "TQA_RVU_50" << 20 << "";
    }
    void refusedFileChangesNothing() {
        QFETCH(QString, header);
        QFETCH(int, dropLine);
        QFETCH(QString, badValue);
        QTemporaryDir dir;
        RecordingFileNames fileNames;
        fileNames.names.enqueue(dir.filePath("good"));
        f->Action("Save")->trigger();
        QStringList lines = FileLines(dir.filePath("good.RVU50"));
        lines[0] = header;
        if (dropLine >= 0) lines.removeAt(dropLine);
        if (badValue == "sensorsetting")
            lines[1] = badValue;
        else if (!badValue.isEmpty())
            lines[2] = badValue;
        WriteFile(dir.filePath("bad.RVU50"), lines);
        // These changes come after the save, so a load that was wrongly accepted would overwrite
        // them.
        Form<QSpinBox>("Para_LowPowModeTimer")->setValue(500);
        areaCaseData.areas[0].OpenDelay = 7;
        areaCaseData.modified = true;

        fileNames.names.enqueue(dir.filePath("bad.RVU50"));
        f->Action("Open")->trigger();
        QCOMPARE(f->prompts.Titles(), QStringList{QString::fromUtf8("错误")});
        QCOMPARE(f->prompts.requests[0].text, QString::fromUtf8("文件损坏"));
        QCOMPARE(Form<QSpinBox>("Para_LowPowModeTimer")->value(), 500);
        // Control mode 0 is the default, so no value from the refused file reached the dock.
        QCOMPARE(Form<QComboBox>("Para_ControlMode")->currentIndex(), 0);
        QCOMPARE(areaCaseData.areas[0].OpenDelay, 7);
        QVERIFY(areaCaseData.modified);
    }

    // A list value outside its list (CANopen is the last control mode) never reaches the dock
    // as "no selection": the dock keeps what it showed, and a box names it by its label.
    void listValueOutsideItsListIsCorrected() {
        QTemporaryDir dir;
        RecordingFileNames fileNames;
        Form<QComboBox>("Para_ControlMode")->setCurrentIndex(1);
        fileNames.names.enqueue(dir.filePath("good"));
        f->Action("Save")->trigger();
        QStringList lines = FileLines(dir.filePath("good.RVU50"));
        lines[2] = "3";
        lines[16] = "900";
        WriteFile(dir.filePath("odd.RVU50"), lines);
        fileNames.names.enqueue(dir.filePath("odd.RVU50"));
        f->Action("Open")->trigger();
        QCOMPARE(f->prompts.requests.size(), 1);
        QCOMPARE(f->prompts.requests[0].icon, QMessageBox::Warning);
        QCOMPARE(f->prompts.requests[0].text,
                 QString::fromUtf8("以下数值不在其列表中, 已更正:\n传感器控制方式"));
        // The dock keeps index 1, the value shown before the open. That is the same value the file
        // was saved with.
        QCOMPARE(Form<QComboBox>("Para_ControlMode")->currentIndex(), 1);
        QCOMPARE(Form<QSpinBox>("Para_LowPowModeTimer")->value(), 900);
    }

    // From the start dialog any model of this build opens and sets the device type.
    void startDialogOpensAnotherModel() {
        QTemporaryDir dir;
        RecordingFileNames fileNames;
        fileNames.names.enqueue(dir.filePath("good"));
        f->Action("Save")->trigger();
        QStringList lines = FileLines(dir.filePath("good.RVU50"));
        // The header is switched to the thirty-metre model, and the file gets that model's
        // extension.
        lines[0] = "TQA_RVU_30";
        lines[16] = "900";  // the low-power time
        WriteFile(dir.filePath("thirty.RVU30"), lines);
        fileNames.names.enqueue(dir.filePath("thirty.RVU30"));
        emit f->window->StartDialog()->OpenProjectSignal();
        // Opening from the start dialog passes an empty filter, so a file of any model of this
        // build can be picked.
        QCOMPARE(fileNames.asked.last().filter, QString());
        QCOMPARE(Form<QSpinBox>("Para_LowPowModeTimer")->value(), 900);
        fileNames.names.enqueue(dir.filePath("again"));
        f->Action("Save")->trigger();
        // After the open, Save asks with the thirty-metre filter and writes its header, which
        // shows that the device type changed with the file.
        QCOMPARE(fileNames.asked.last().filter, QString("(*.RVU30)"));
        QCOMPARE(FileLines(dir.filePath("again.RVU30")).value(0), QString("TQA_RVU_30"));
    }

    void scanItemsKeepTheBaseStacking() {
        // The fixture must find scene items at positions 6 and 5.
        QVERIFY(f->SceneItem(6));
        QVERIFY(f->SceneItem(5));
    }

    void screenshotsInBothLanguages() {
        // A fixed window size keeps the two screenshots comparable. Both are saved as run
        // artifacts through SuiteDirs.
        f->window->resize(1190, 715);
        f->window->LanguageToEnglish();
        QVERIFY(f->window->grab().save(SuiteDirs::ArtifactPath("area-editor-nav-english.png")));
        f->window->LanguageToChinese();
        QVERIFY(f->window->grab().save(SuiteDirs::ArtifactPath("area-editor-nav-chinese.png")));
    }
};

QTEST_MAIN(TestNavMainWindow)
#include "tst_nav_mainwindow.moc"
