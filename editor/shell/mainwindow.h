#pragma once

#include <QHostAddress>
#include <QPoint>
#include <QSerialPort>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

#include "display_language.h"
#include "document_opener.h"
#include "editor_build.h"
#include "link_state.h"
#include "project_file.h"
#include "sensor_records.h"
#include "settingsdialog.h"
#include "text_pair.h"
// Each line's own; the include path, not this folder, decides.
#include <self_check_display.h>

class QCloseEvent;
class QDockWidget;
class QShowEvent;
class QGraphicsScene;
class QTcpSocket;
class QUdpSocket;
class About;
class AREA_TABLE;
class COORD_TABLE;
class Create;
class DATA_TABLE;
class EDIT_CONTROL;
class EthnertSetting;
class IO_SIMULATION;
class OPTION_SCENE;
class QAction;
class QLabel;
class QTimer;
class SENSOR_SETTING;
class SERIAL_COMM;
struct SensorControlData;
class Ui_MainWindow;

// The editor's main window. It creates every other object of the editor, hands them the
// form's widgets and the shared records, and connects them in one place. What the scanner
// lines change lives in each line's mainwindow_sensor.cpp and self_check_display.*; the base
// and navigation lines share their self-check slots and link docks in
// base_nav/mainwindow_self_check.cpp.
class MainWindow : public SelfCheckDisplay {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start dialog that the program shows on top of the window.
    Create* StartDialog() const { return createDialog; }
    // Where Help › Manual hands its file; nullptr restores the desktop's viewer.
    void SetDocumentOpener(DocumentOpener* opener);

public slots:
    void openfile();
    void savefile();
    void OpenProject();
    void OpenManualFile();
    void OpenSerialPort();
    void CloseSerialPort();
    void OpenMonitoringMode();
    void LanguageToEnglish();
    void LanguageToChinese();
    void ClearAllEditData();
    void CreateDeviceLaser05();
    void CreateDeviceLaser10();
    void CreateDeviceLaser20();
    void CreateDeviceLaser30();
    void CreateDeviceLaser50();
    void BarDisplayCoord(QPoint coord);
    void OpenCloseSensorDock(bool open);
    void OpenCloseEditionDock(bool open);
    void OpenCloseDataTableDock(bool open);
    void OpenCloseIOSimulationDock(bool open);
    void OpenCloseReadScanf(bool open);
    void OpenCloseReadIntensity(bool open);
    void CreateDeviceType(DEVICETYPE* type);
    void handleError(QSerialPort::SerialPortError error);
    void IOPortDisplayer(uint in, uint out);
    void CreatOpenSerialPort(QString portName);
    // The scanner's address, as the base and YF dialogs hand it over; the navigation and YF
    // dialogs also name the local address of the discovery socket that found the scanner, and
    // the TCP socket connects from there.
    void CreatEthernetPort(QString address);
    void CreatEthernetPort(QString address, QHostAddress localAddress);
    void MonitorGraphicDisplay(uint in, uint out);
    void ConnectChangeUSARTModeSlot();
    void ConnectChangeEthernetModeSlot();
    void CreatConnectTypeSignalSlot(int type);
    void CreatEthnertModeSignalSlot(QString mode);
    void OpenDispGraphSlot();
    void OpenDispCloudSlot();
    void OpenDispLineSlot();
    // The scan-control group into the sensor-control record and the self-check dock, on the
    // lines that have them: SensorControlChangeSlot in each line's mainwindow_sensor.cpp, the
    // other two in base_nav/mainwindow_self_check.cpp and yf/mainwindow_sensor.cpp.
    void SensorControlEnableSlot();
    void SensorControlChangeSlot();
    void OpenCloseSelfCheck(bool open);

private slots:
    void EthernetConnected();
    void EthernetConnectFailed();
    void TcpSocketError();

protected:
    // Offers to save unsaved area edits, then keeps the settings for the next run.
    void closeEvent(QCloseEvent* event) override;
    // The first show sizes the docks to their contents unless a stored layout was restored.
    void showEvent(QShowEvent* event) override;

private:
    void InitWidgetState();
    void CreateToolBars();
    struct DockWidths {
        int area = 0;
        int regions = 0;
        int edition = 0;
        int sensor = 0;
        int dataTable = 0;  // 0 while the data-table dock is closed
    };
    DockWidths WholeDockWidths() const;
    int SideBySideWidth() const;
    int WidthBesideTheView(int leftDocks, const DockWidths& widths) const;
    void FitWindowToDocks();
    void FitDocksToContents();
    void KeepCoordinateTabsInSight();
    QList<QDockWidget*> LinkDocks() const;
    bool LinkDockOpen() const;
    void OpenLinkDock(QDockWidget* dock);
    void OpenCloseDock(QDockWidget* dock, bool open);
    void FitLinkDocks(QDockWidget* opened);
    void RestoreLayoutAfterLinkDocks();
    void FollowDocksWithTheirEntries();
    QByteArray LayoutToStore() const;
    void EvenLampSpacing();
    void SetZoomRange();
    void CreateConnections();
    void ConnectActions();
    void ConnectAreaEditing();
    void ConnectView();
    void ConnectDialogs();
    void ConnectLiveData();

    // What the scanner lines change, defined in each line's mainwindow_sensor.cpp (LineLinkDocks
    // and MonitoringShowsDataTable of the base and navigation lines in
    // base_nav/mainwindow_self_check.cpp): the link and the parameter dock with their widgets,
    // the model actions, how the dialogs hand a found scanner over, the run-time scan settings
    // and self-check read-out, the docks an open link offers, the dock monitoring shows and the
    // dock widgets that follow the link mode.
    void CreateLink();
    void CreateSensorSetting();
    void ConnectModelActions();
    void ConnectEthernetHandOver();
    void ConnectLineControls();
    // A dock that only an open link offers, and the action that opens it.
    struct LinkDock {
        QAction* action;
        QDockWidget* dock;
    };
    QVector<LinkDock> LineLinkDocks() const;
    // Whether the line watches its live values in the data table: then the table's dock is
    // open from the start and monitoring shows it in place of the parameter dock; otherwise
    // it opens only on request.
    bool MonitoringShowsDataTable() const;
    void EnableLinkModeWidgets(int32_t connectType);
    void readSettings();
    void writeSettings();

    // Project file (mainwindow_project.cpp) and language switch (mainwindow_language.cpp).
    bool SaveProject();
    QString AskOpenFileName(const QString& filter);
    void ShowNoDocument(const QString& path);
    void ShowProjectFileError();
    void LoadProject(ProjectFile::Content project);
    void ApplyReplacedCases();
    void ShowCorrectedValues(const QVector<ProjectFile::CorrectedValue>& corrected);
    QString FieldLabelText(QString field) const;
    QVector<int32_t> DockSensorSetting() const;
    void ShowSensorSetting(const QVector<int32_t>& values);
    bool AskToSaveBeforeClosing();
    void SwitchLanguage(DisplayLanguage newLanguage);

    // Connection handling.
    // A scanner as the link opens it.
    struct EthernetEndpoint {
        QString address;
        QHostAddress localAddress;  // the TCP socket connects from here; null: any
        int32_t mode;               // ETHERNET_TCP or ETHERNET_UDP
    };
    void ConnectLinkDevices();
    QList<QAction*> LinkActions() const;
    void ApplyLinkState(LINK_STATE::Phase phase);
    void ApplyClosedLink();
    QString ConnectedStatus() const;
    void OpenSerialLine(const SettingsDialog::Settings& line);
    void OpenEthernetEndpoint(const EthernetEndpoint& endpoint);
    void ReportOpenFailure(const QString& text);
    void ReportNoAnswer();
    void ResumeAfterNoAnswer();
    void ShowWaitingForScanner(bool waiting);
    void StartPolls();
    void ReportLinkLost(const QString& reason);
    void EnableCurrentSettingsAction();
    void AbandonLink();
    void AbortEthernetConnect();
    bool EthernetConnectPending() const;
    void ShowStatus(const QString& text);

    void CreateNewProject(DEVICETYPE model);
    void SetDisplayMode(int32_t mode);

    Ui_MainWindow* ui = nullptr;
    QGraphicsScene* scene = nullptr;
    DEVICETYPE deviceType = EditorBuild::DefaultDeviceType;
    SERIAL_COMM* serialComm = nullptr;
    DATA_TABLE* dataTable = nullptr;
    AREA_TABLE* areaTable = nullptr;
    COORD_TABLE* coordTable = nullptr;
    EDIT_CONTROL* editControl = nullptr;
    SENSOR_SETTING* sensorSetting = nullptr;
    OPTION_SCENE* optionScene = nullptr;
    SENSOR_PARA* sensorPara = nullptr;
    // The scan-control record, on the lines that send one: allocated by the line's CreateLink,
    // which also gives the deleter, since only the line knows the record.
    std::unique_ptr<SensorControlData, void (*)(SensorControlData*)> sensorControl{nullptr,
                                                                                   nullptr};
    IO_SIMULATION* ioSimulation = nullptr;
    Create* createDialog = nullptr;
    DisplayLanguage language = LANGUAGE_CHINESE;
    About* aboutDialog = nullptr;
    QSerialPort* serialPort = nullptr;
    QTcpSocket* tcpSocket = nullptr;
    QUdpSocket* udpSocket = nullptr;
    SettingsDialog* settingsDialog = nullptr;
    EthnertSetting* ethernetDialog = nullptr;
    int32_t monitoring = 0;

    uint lastMonitorInput = 0;  // the input word last applied in monitoring mode
    LINK_STATE* linkState = nullptr;
    // The Ethernet link counts as open only once its socket is connected.
    QTimer* connectTimer = nullptr;
    // The scanner of the last Ethernet open, whichever dialog chose it: the Connection action
    // opens it again. None before the first.
    std::optional<EthernetEndpoint> ethernetEndpoint;
    // The port and line settings of the last serial open, whichever dialog chose them: the
    // Connection action opens them again. None before the first.
    std::optional<SettingsDialog::Settings> serialLine;
    QLabel* waitingLabel = nullptr;  // beside the status while a request waits for the line
    bool reportingLoss = false;
    bool docksToFit = true;  // until the first show, or a stored layout took their place
    DesktopDocumentOpener desktopOpener;
    DocumentOpener* documentOpener = &desktopOpener;
    // The layout and the editing dock's width from before the first link dock opened.
    QByteArray layoutWithoutLinkDocks;
    int editionWidthWithoutLinkDocks = 0;
};
