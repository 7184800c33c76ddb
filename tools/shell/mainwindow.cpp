/*
 * Runs the tool window around one device build. The constructor takes the build's page and link
 * from CreateToolDevice, puts the page in the central layout and wires menu actions, timers and
 * the serial port to slots. The link decides and the window carries out its signals: it writes the
 * link's frames to the port and starts or stops the read, write and waiting timers. Bytes from the
 * port and every timer's time-out go back to the link. Opening the port enables the device actions
 * and queues a parameter read. Closing it stops every timer and ends the link's presses.
 */
#include "mainwindow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QOpenGLWidget>
#include <QScopedValueRollback>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#include "device_link.h"
#include "device_page.h"
#include "file_name_prompt.h"
#include "frame_on_screen.h"
#include "language_texts.h"
#include "opengl_check.h"
#include "panelviewclass.h"
#include "qt_translations.h"
#include "regular_file.h"
#include "serial_device_loss.h"
#include "tool_build.h"
#include "tool_device.h"
#include "tool_dialogs.h"
#include "tool_messages.h"
#include "tool_prompt.h"
#include "tool_resources.h"
#include "tool_window_settings.h"
#include "ui_mainwindow.h"
#include "user_prompt.h"
#include "whole_file_save.h"

using namespace ToolMessages;

namespace {
// While FunctionTest is checked, each tick calls SendTestRequest, which the link skips while a
// press is under way.
constexpr int kTestPollMs = 50;
// Tab indices of the build's page. openSerialPort and AllTabChange rely on the parameter page
// being first and the test page second.
constexpr int kParameterPage = 0;
constexpr int kTestPage = 1;

// Rows are keyed by the window's object names and carry both languages' texts. ApplyLanguage hands
// the table to ApplyLanguageTexts on every language change. The static table is built on the first
// call only.
const LanguageTextTable& WindowTexts() {
    static const LanguageTextTable table = {
        {"FileMenu", LanguageText::Title, 0, "文件", "File"},
        {"ConnectMenu", LanguageText::Title, 0, "连接", "Connect"},
        {"SettingMenu", LanguageText::Title, 0, "设置", "Setting"},
        {"LanguageMenu", LanguageText::Title, 0, "语言", "Language"},
        {"HelpMenu", LanguageText::Title, 0, "帮助", "Help"},
        {"OpenFile", LanguageText::Text, 0, "打开配置文件", "Open File"},
        {"SaveFile", LanguageText::Text, 0, "保存配置文件", "Save File"},
        {"ExitSofware", LanguageText::Text, 0, "退出", "Quit"},
        {"Connection", LanguageText::Text, 0, "连接设备", "Connection"},
        {"Disconnection", LanguageText::Text, 0, "断开设备", "DisConnection"},
        {"Upload", LanguageText::Text, 0, "上传参数", "UpLoad"},
        {"DownLoad", LanguageText::Text, 0, "保存设置", "DownLoad"},
        {"FunctionTest", LanguageText::Text, 0, "功能测试", "Simulation"},
        {"ProductMessage", LanguageText::Text, 0, "产品信息", "Product Message"},
        {"ReBoot", LanguageText::Text, 0, "重启设备", "ReBoot"},
        {"Configure", LanguageText::Text, 0, "串口设置", "Serial Setting"},
        {"Chinese", LanguageText::Text, 0, "中文", "中文"},
        {"English", LanguageText::Text, 0, "English", "English"},
        {"About", LanguageText::Text, 0, "关于", "About"},
        {"Manual", LanguageText::Text, 0, "指南", "Manual"},
    };
    return table;
}

// The window's timers are named, so a test can tell whether one runs.
QTimer* NamedTimer(QObject* window, const char* name) {
    // Parented to the window, so it is deleted with it.
    auto* timer = new QTimer(window);
    timer->setObjectName(QString::fromLatin1(name));
    return timer;
}

// openSerialPort fills it with the port name and then the settings dialog's baud, data bits,
// parity, stop bits and flow control texts, in that order.
constexpr TextPair kConnectedStatus{"Connected to %1 : %2, %3, %4, %5, %6",
                                    "Connected to %1 : %2, %3, %4, %5, %6"};
constexpr TextPair kDisconnectedStatus{"Disconnected", "Disconnected"};
// %1 takes the count from WaitingPresses. ShowWaitingPresses refills it on each new count and on
// each language change.
constexpr TextPair kWaitingPressesStatus{"等待设备应答, 排队的请求: %1",
                                         "Waiting for the device, requests queued: %1"};
}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), ui(new Ui::MainWindow), language(LANGUAGE_CHINESE) {
    InitToolResources();
    ui->setupUi(this);
    // The build's size, where the screen is as large; a stored geometry replaces it.
    resize(ToolBuild::kWindowSize.boundedTo(screen()->availableGeometry().size()));
    KeepFrameOnScreen(this);
    ui->MainMenuBar->setGeometry(0, 0, ToolBuild::kWindowSize.width(), 23);
    // The window keeps the page and link as plain pointers. Every later call on page or device
    // relies on this line having run first.
    const ToolDevice parts = CreateToolDevice(ui->centralWidget);
    page = parts.page;
    device = parts.link;
    ui->gridLayout->addWidget(page, 0, 0);

    // The about and settings dialogs have no parent, so the destructor deletes them itself.
    about = new About(ToolAboutContent(), nullptr);
    sendTimer = NamedTimer(this, "SendTimer");
    readTimer = NamedTimer(this, "ReadTimer");
    // Only the test and waiting timers keep a fixed interval. The read and write timers take
    // theirs from each ReadTimerStart or WriteTimerStart signal.
    testTimer = NamedTimer(this, "TestTimer");
    testTimer->setInterval(kTestPollMs);
    waitingTimer = NamedTimer(this, "WaitingTimer");
    waitingTimer->setInterval(DeviceLink::kWaitingRetryMs);
    // Beside the port's status, while presses wait for their turn.
    waitingLabel = new QLabel;
    waitingLabel->setObjectName(QStringLiteral("WaitingPresses"));
    waitingLabel->hide();
    statusBar()->addPermanentWidget(waitingLabel);
    serialPort = new QSerialPort(this);
    settingsDialog = new SettingsDialog(ToolSerialProfile(), nullptr);

    // The file, manual and connect actions stay off until OpenModelActions runs. The device
    // actions stay off until a port opens.
    for (QAction* action :
         {ui->Manual, ui->Upload, ui->DownLoad, ui->OpenFile, ui->Disconnection, ui->SaveFile,
          ui->Connection, ui->FunctionTest, ui->ProductMessage, ui->ReBoot}) {
        action->setEnabled(false);
    }
    ui->ExitSofware->setEnabled(true);
    ui->Configure->setEnabled(true);

    // Without a usable OpenGL context (a headless session) the dial keeps its raster view.
    if (OpenGlUsable()) page->Gauge()->setViewport(new QOpenGLWidget);

    // The order matters. readSettings applies a language, which reaches page, about,
    // settingsDialog and device, so all of them must exist before it runs.
    CreateConnections();
    readSettings();
    OpenModelActions();
    setWindowTitle(QStringLiteral("柯沃克斯科技  Korvex"));
}

// writeSettings runs while the window and ui are still whole. The parentless dialogs are deleted
// by hand, while the page, timers and port go with the window's children.
MainWindow::~MainWindow() {
    writeSettings();
    delete settingsDialog;
    delete about;
    delete ui;
}

// String-based SIGNAL/SLOT connections are checked only at run time, so a renamed slot fails with
// a warning, not a compile error. Configure both shows the dialog and refreshes its port list.
void MainWindow::CreateConnections() {
    connect(ui->Disconnection, SIGNAL(triggered()), this, SLOT(closeSerialPort()));
    connect(ui->SaveFile, SIGNAL(triggered()), this, SLOT(savefile()));
    connect(ui->OpenFile, SIGNAL(triggered()), this, SLOT(openfile()));
    connect(ui->ExitSofware, SIGNAL(triggered()), this, SLOT(close()));
    connect(ui->Configure, SIGNAL(triggered()), settingsDialog, SLOT(show()));
    connect(ui->Configure, SIGNAL(triggered()), settingsDialog, SLOT(fillPortsInfo()));
    connect(ui->About, SIGNAL(triggered()), about, SLOT(show()));
    connect(ui->Manual, SIGNAL(triggered()), this, SLOT(OpenManualFile()));
    connect(ui->Connection, SIGNAL(triggered()), this, SLOT(openSerialPort()));
    connect(ui->Upload, SIGNAL(triggered()), this, SLOT(SerialPortSendReadParameters()));
    connect(ui->DownLoad, SIGNAL(triggered()), this, SLOT(SerialPortSendWriteParameters()));
    connect(ui->ReBoot, SIGNAL(triggered()), this, SLOT(RebootCommand()));
    connect(ui->ProductMessage, SIGNAL(triggered()), this, SLOT(ReadProductMessage()));
    // changed() fires on setChecked as well as on setEnabled. OpenCloseFunctionTest reads the
    // checked state each time, so every check or uncheck starts or stops the poll.
    connect(ui->FunctionTest, SIGNAL(changed()), this, SLOT(OpenCloseFunctionTest()));
    connect(page, SIGNAL(currentChanged(int)), this, SLOT(AllTabChange(int)));
    connect(sendTimer, SIGNAL(timeout()), this, SLOT(SendTimeout()));
    connect(readTimer, SIGNAL(timeout()), this, SLOT(ReadTimeout()));
    connect(testTimer, SIGNAL(timeout()), this, SLOT(TestTimeout()));
    connect(serialPort, SIGNAL(errorOccurred(QSerialPort::SerialPortError)), this,
            SLOT(handleError(QSerialPort::SerialPortError)));
    connect(serialPort, SIGNAL(readyRead()), this, SLOT(SerialPortReadData()));
    connect(settingsDialog, SIGNAL(ChangeSerialSetting()), this, SLOT(ChangeSerialPort()));
    connect(ui->Chinese, SIGNAL(triggered()), this, SLOT(LanguageToChinese()));
    connect(ui->English, SIGNAL(triggered()), this, SLOT(LanguageToEnglish()));
    ConnectDevice();
}

// The window carries out what the device asks for: it owns the port, the timers and the boxes.
void MainWindow::ConnectDevice() {
    // Each lambda takes the port or timer as its context object, so the connection ends if that
    // object is destroyed.
    connect(device, &DeviceLink::FrameReady, serialPort,
            [this](const QByteArray& frame) { serialPort->write(frame); });
    connect(device, &DeviceLink::ReadTimerStart, readTimer, [this](int intervalMs) {
        readTimer->setInterval(intervalMs);
        readTimer->start();
    });
    connect(device, &DeviceLink::ReadTimerStop, readTimer, &QTimer::stop);
    connect(device, &DeviceLink::WriteTimerStart, sendTimer, [this](int intervalMs) {
        sendTimer->setInterval(intervalMs);
        sendTimer->start();
    });
    connect(device, &DeviceLink::WriteTimerStop, sendTimer, &QTimer::stop);
    connect(device, &DeviceLink::WaitingPresses, this, &MainWindow::ShowWaitingPresses);
    // While presses wait, this asks the link every kWaitingRetryMs whether the next one may go.
    // ShowWaitingPresses decides whether the timer runs.
    connect(waitingTimer, &QTimer::timeout, device, &DeviceLink::SendWaitingPresses);
    connect(device, &DeviceLink::StatusText, this,
            [this](const QString& text) { statusBar()->showMessage(text); });
    connect(device, &DeviceLink::Notice, this, &MainWindow::ShowDeviceNotice);
}

// A reply's notice waits until the port's signal is over: it shows from the event loop.
void MainWindow::ShowDeviceNotice(QMessageBox::Icon icon, bool onWindow, const QString& title,
                                  const QString& text) {
    // Outside a port read the queued notices show at once, as with a time-out's box. During a
    // read, SerialPortReadData shows them after ParseReplies returns.
    PromptRequest request;
    request.icon = icon;
    request.parent = onWindow ? this : nullptr;
    request.title = title;
    request.text = text;
    deviceNotices.Add(request);
    if (!readingPort) deviceNotices.ShowAll();
}

// The count is kept so a language change can redraw the label. The retry timer runs only while the
// count is above 0. It is not restarted when it already runs, so a new count does not push back
// its next tick.
void MainWindow::ShowWaitingPresses(int count) {
    waitingPresses = count;
    waitingLabel->setText(kWaitingPressesStatus.In(language).arg(count));
    waitingLabel->setVisible(count > 0);
    if (count == 0) {
        waitingTimer->stop();
    } else if (!waitingTimer->isActive()) {
        waitingTimer->start();
    }
}

// Any stored language other than English, including none stored, gives Chinese. Either way
// ApplyLanguage runs once at start, so every text is set.
void MainWindow::readSettings() {
    if (RestoreToolWindowSettings(this) == LANGUAGE_ENGLISH) {
        LanguageToEnglish();
    } else {
        LanguageToChinese();
    }
}

void MainWindow::writeSettings() { SaveToolWindowSettings(this, language); }

void MainWindow::OpenModelActions() {
    for (QAction* action : {ui->Manual, ui->OpenFile, ui->SaveFile, ui->Connection}) {
        action->setEnabled(true);
    }
}

// All six settings are applied before open, so the port opens with them. If open fails, the link
// and its held bytes are left as they were.
bool MainWindow::OpenPortWithSettings() {
    const SettingsDialog::Settings s = settingsDialog->settings();
    serialPort->setPortName(s.portName);
    serialPort->setBaudRate(s.baudRate);
    serialPort->setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits));
    serialPort->setParity(static_cast<QSerialPort::Parity>(s.parity));
    serialPort->setStopBits(static_cast<QSerialPort::StopBits>(s.stopBits));
    serialPort->setFlowControl(static_cast<QSerialPort::FlowControl>(s.flowControl));
    if (!serialPort->open(QIODevice::ReadWrite)) return false;
    // Nothing of an earlier line joins the first reply on this one: neither the bytes that
    // came while the port was closed nor the start of a frame read before.
    serialPort->clear();
    device->DropReceivedBytes();
    return true;
}

void MainWindow::ShowSerialOpenError() {
    ToolPrompt(QMessageBox::Critical, this, kErrorTitle, kSerialOpenError, language);
}

// These are the four actions that send presses. Disconnection and FunctionTest are handled by
// their callers.
void MainWindow::SetDeviceActionsEnabled(bool enabled) {
    for (QAction* action : {ui->Upload, ui->DownLoad, ui->ProductMessage, ui->ReBoot}) {
        action->setEnabled(enabled);
    }
}

// If open fails, the window stays as it was, with Connection still enabled.
void MainWindow::openSerialPort() {
    if (!OpenPortWithSettings()) {
        ShowSerialOpenError();
        statusBar()->showMessage(kSerialOpenStatus.In(language));
        return;
    }
    ui->Upload->setEnabled(true);
    ui->DownLoad->setEnabled(true);
    ui->Disconnection->setEnabled(true);
    // If the test page was showing, this emits currentChanged, and AllTabChange unchecks the
    // function test, which stops its poll.
    page->setCurrentIndex(kParameterPage);
    ui->ProductMessage->setEnabled(true);
    ui->ReBoot->setEnabled(true);
    const SettingsDialog::Settings s = settingsDialog->settings();
    statusBar()->showMessage(kConnectedStatus.In(language).arg(s.portName, s.baudRateText,
                                                               s.dataBitsText, s.parityText,
                                                               s.stopBitsText, s.flowControlText));
    ui->Connection->setEnabled(false);
    // LinkOpened must precede the read. It selects the port's record of owed replies in which the
    // read's send is noted.
    device->LinkOpened(serialPort->portName());
    SerialPortSendReadParameters();
}

// Works whether or not the port is still open: handleError and ChangeSerialPort call it after a
// failure.
void MainWindow::closeSerialPort() {
    if (serialPort->isOpen()) serialPort->close();
    ui->Connection->setEnabled(true);
    ui->DownLoad->setEnabled(false);
    ui->Disconnection->setEnabled(false);
    ui->Configure->setEnabled(true);
    ui->Upload->setEnabled(false);
    ui->FunctionTest->setChecked(false);
    ui->FunctionTest->setEnabled(false);
    ui->ProductMessage->setEnabled(false);
    ui->ReBoot->setEnabled(false);
    statusBar()->showMessage(kDisconnectedStatus.In(language));
    // The three timers stop here, because LinkClosed expects the window's timers stopped with the
    // port. Unchecking FunctionTest above also stops the poll through OpenCloseFunctionTest.
    readTimer->stop();
    sendTimer->stop();
    testTimer->stop();
    device->LinkClosed();
}

// A closed port ignores new settings until the next connect. An open one is reopened under them.
// LinkOpened then keeps the press under way when the port name is unchanged, and switches to the
// new port's record when it differs.
void MainWindow::ChangeSerialPort() {
    if (!serialPort->isOpen()) return;
    serialPort->close();
    if (OpenPortWithSettings()) {
        device->LinkOpened(serialPort->portName());
        return;
    }
    // The port could not reopen, so the window falls back to the disconnected state before the
    // error box.
    closeSerialPort();
    statusBar()->showMessage(kSerialOpenStatus.In(language));
    ShowSerialOpenError();
}

void MainWindow::SerialPortReadData() {
    {
        // readingPort is true only for the span of ParseReplies, and the rollback restores it
        // however the block is left. Notices raised by replies are therefore queued instead of
        // shown inside the port's readyRead.
        const QScopedValueRollback<bool> reading(readingPort, true);
        device->ParseReplies(serialPort->readAll());
    }
    deviceNotices.ShowFromEventLoop();
}

void MainWindow::SerialPortSendReadParameters() { device->SendReadParameters(); }

void MainWindow::SerialPortSendWriteParameters() {
    // A list without a chosen item would go out as 0xFFFF: the write waits for a choice.
    const QString emptyList = page->EmptyListLabel();
    if (!emptyList.isEmpty()) {
        ToolPrompt(QMessageBox::Warning, this, kErrorTitle,
                   kChooseValueFirst.In(language) + emptyList, language);
        return;
    }
    // The result is not used: a refused write has already shown its notice.
    device->SendWriteParameters();
}

void MainWindow::ReadTimeout() { device->ReadTimeout(); }

void MainWindow::SendTimeout() {
    // Stopped before the link acts, so it does not fire again while a box raised by the time-out
    // is open.
    sendTimer->stop();
    device->WriteTimeout();
}

void MainWindow::TestTimeout() { device->SendTestRequest(); }

void MainWindow::RebootCommand() { device->RebootCommand(); }

void MainWindow::ReadProductMessage() { device->ReadProductMessage(); }

// A vanished device closes the window's link before the box: its timers would otherwise keep
// writing to a port that is gone while the box waits.
void MainWindow::handleError(QSerialPort::SerialPortError error) {
    // Only a non-null reason goes on to close the link and show the box. Any other error leaves
    // the port and link as they are.
    const QString reason = CloseIfDeviceLost(serialPort, error);
    if (reason.isNull()) return;
    closeSerialPort();
    ToolPrompt(QMessageBox::Critical, this, kCriticalTitle, reason, language);
}

void MainWindow::OpenCloseFunctionTest() {
    if (ui->FunctionTest->isChecked()) {
        testTimer->start();
    } else {
        testTimer->stop();
    }
}

// On the test page with an open port, FunctionTest is checked, which starts the poll through
// changed(), and the presses are disabled. Any other page, or a closed port, unchecks it and stops
// the poll, and the presses come back only while the port is open.
void MainWindow::AllTabChange(int index) {
    const bool open = serialPort->isOpen();
    if (index == kTestPage && open) {
        ui->FunctionTest->setEnabled(true);
        ui->FunctionTest->setChecked(true);
        SetDeviceActionsEnabled(false);
        return;
    }
    ui->FunctionTest->setChecked(false);
    ui->FunctionTest->setEnabled(false);
    if (open) SetDeviceActionsEnabled(true);
}

void MainWindow::SetDocumentOpener(DocumentOpener* opener) {
    // A null opener falls back to the desktop opener.
    documentOpener = opener ? opener : &desktopOpener;
}

// A missing manual is named, so the user knows what to put where; one that no viewer
// opens is named too, or the action would seem to do nothing.
void MainWindow::OpenManualFile() {
    // The current language's manual path is cleaned and made absolute against the working
    // directory, so the boxes name a full path.
    const QString path =
        QDir::current().absoluteFilePath(QDir::cleanPath(ToolBuild::kManualPath.In(language)));
    if (!QFileInfo::exists(path)) {
        ToolPrompt(QMessageBox::Warning, this, kManualTitle, kManualMissing.In(language) + path,
                   language);
        return;
    }
    if (!documentOpener->Open(path))
        ToolPrompt(QMessageBox::Warning, this, kManualTitle, kManualNotOpened.In(language) + path,
                   language);
}

void MainWindow::LanguageToChinese() { ApplyLanguage(LANGUAGE_CHINESE); }

void MainWindow::LanguageToEnglish() { ApplyLanguage(LANGUAGE_ENGLISH); }

// The link's language is set first, so notices from then on use it. ShowWaitingPresses is called
// last to redraw the waiting label in the new language; the count and timer stay as they were.
void MainWindow::ApplyLanguage(DisplayLanguage value) {
    language = value;
    UseQtTranslations(value);
    device->SetLanguage(value);
    if (value == LANGUAGE_ENGLISH) {
        TabLanguageEnglish();
        about->LanguageDisplayEnglish();
        settingsDialog->LanguageDisplayEnglish();
    } else {
        TabLanguageChinese();
        about->LanguageDisplayChinese();
        settingsDialog->LanguageDisplayChinese();
    }
    ApplyLanguageTexts(this, WindowTexts(), value);
    ShowWaitingPresses(waitingPresses);
}

void MainWindow::TabLanguageChinese() { page->ApplyLanguage(LANGUAGE_CHINESE); }

void MainWindow::TabLanguageEnglish() { page->ApplyLanguage(LANGUAGE_ENGLISH); }

void MainWindow::openfile() {
    const QString name = PromptOpenFileName(this, kOpenConfigCaption.In(language), QString(),
                                            ToolBuild::kConfigFilter);
    // An empty name means the dialog was cancelled.
    if (name.isEmpty()) return;
    QFile file(name);
    if (!OpenRegularFile(file, QIODevice::ReadOnly | QIODevice::Text)) {
        ToolPrompt(QMessageBox::Information, this, kNoDocumentTitle, NoDocumentText(name, language),
                   language, QMessageBox::Ok | QMessageBox::Cancel);
        return;
    }
    // A file of more than a few KB, or one without end, is no configuration file: only that
    // much of it is read.
    const QByteArray bytes = file.read(kMaxParameterConfigFileSize + 1);
    QTextStream in(bytes);
    // One byte past the limit is read, so a size above it shows the file is too large. The header
    // must match the page's format before any value is applied.
    if (bytes.size() > kMaxParameterConfigFileSize ||
        !ReadParameterConfigHeader(in, page->ConfigFormat())) {
        ToolPrompt(QMessageBox::Information, this, kErrorTitle, kConfigDamaged, language);
        return;
    }
    // The values are read from the same stream, just after the header.
    LoadConfigParameters(in);
}

void MainWindow::LoadConfigParameters(QTextStream& in) {
    page->ApplyConfigValues(ReadParameterConfigValues(in, page->ConfigFormat()));
}

void MainWindow::savefile() {
    const ParameterConfigFormat& format = page->ConfigFormat();
    const QString name = PromptSaveFileName(
        this, kSaveConfigCaption.In(language), QString(), ToolBuild::kConfigFilter,
        [&format](const QString& chosen) { return ParameterConfigFileName(chosen, format); });
    if (name.isEmpty()) return;
    // The whole file is built in memory first, so the disk is touched only by SaveWholeFile.
    QByteArray bytes;
    QTextStream out(&bytes);
    SaveConfigParameters(out);
    // QTextStream buffers its output; without this flush, bytes could still lack the end of the
    // text.
    out.flush();
    // Written whole or not at all, and a failure is reported instead of passing silently.
    QString error;
    if (SaveWholeFile(name, bytes, QIODevice::Text, language, &error)) return;
    ToolPrompt(QMessageBox::Critical, this, kErrorTitle,
               kConfigSaveFailed.In(language) + name + "\n" + error, language);
}

void MainWindow::SaveConfigParameters(QTextStream& out) {
    // Writes through the same format that openfile checks the header against, with the values in
    // record order.
    WriteParameterConfig(out, page->ConfigFormat(), page->ConfigValues());
}
