#pragma once

#include <QByteArray>
#include <QMainWindow>
#include <QMessageBox>
#include <QSerialPort>

#include "display_language.h"
#include "document_opener.h"
#include "queued_prompts.h"

class QLabel;
class QTextStream;
class QTimer;
class About;
class DeviceLink;
class DevicePage;
class SettingsDialog;

namespace Ui {
class MainWindow;
}

// The parameter tool's window: one serial port, its three timers, the file and language
// commands. The build's device (tool_device.h) supplies its pages and a link that reports
// through signals what the window is to send, time, show and tell.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Where Help › Manual hands its file; nullptr restores the desktop's viewer.
    void SetDocumentOpener(DocumentOpener* opener);

private slots:
    void openfile();
    void savefile();
    void openSerialPort();
    void closeSerialPort();
    void ChangeSerialPort();
    void OpenManualFile();
    void ReadTimeout();
    void SendTimeout();
    void TestTimeout();
    void RebootCommand();
    void ReadProductMessage();
    void AllTabChange(int index);
    void OpenCloseFunctionTest();
    void handleError(QSerialPort::SerialPortError error);
    void SerialPortReadData();
    void SerialPortSendReadParameters();
    void SerialPortSendWriteParameters();
    void LanguageToChinese();
    void LanguageToEnglish();
    void OpenModelActions();

private:
    void CreateConnections();
    void ConnectDevice();
    void ShowDeviceNotice(QMessageBox::Icon icon, bool onWindow, const QString& title,
                          const QString& text);
    void ShowWaitingPresses(int count);
    void readSettings();
    void writeSettings();
    void ApplyLanguage(DisplayLanguage value);
    void TabLanguageChinese();
    void TabLanguageEnglish();
    void LoadConfigParameters(QTextStream& in);
    void SaveConfigParameters(QTextStream& out);
    bool OpenPortWithSettings();
    void SetDeviceActionsEnabled(bool enabled);
    void ShowSerialOpenError();

    Ui::MainWindow* ui;
    About* about;
    SettingsDialog* settingsDialog;
    QSerialPort* serialPort;
    QTimer* sendTimer;
    QTimer* readTimer;
    QTimer* testTimer;
    QTimer* waitingTimer;
    QLabel* waitingLabel;
    int waitingPresses = 0;
    DisplayLanguage language;
    DevicePage* page;
    DeviceLink* device;
    DesktopDocumentOpener desktopOpener;
    DocumentOpener* documentOpener = &desktopOpener;
    QueuedPrompts deviceNotices;
    bool readingPort = false;  // in the port's signal
};
