#include "mainwindow.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QIcon>
#include <QLabel>
#include <QTcpSocket>
#include <QToolBar>
#include <QToolButton>
#include <QUdpSocket>

#include "about.h"
#include "area_case_data.h"
#include "frame_on_screen.h"
#include "area_table.h"
#include "coord_table.h"
#include "create.h"
#include "data_table.h"
#include "edit_control.h"
#include "editor_about.h"
#include "editor_records.h"
#include "ethnertsetting.h"
#include "io_simulation.h"
#include "option_scene.h"
#include "scan_data_buffers.h"
#include "sensor_setting.h"
#include "serial_comm.h"
#include "settingsdialog.h"
#include "ui_mainwindow.h"
#include "view_zoom.h"
#include "viewwindow.h"

namespace {

constexpr int32_t StartDetectionSize = 1;  // the list entry 1.0 degree

}  // namespace

MainWindow::MainWindow(QWidget* parent) : SelfCheckDisplay(parent) {
    ui = new Ui_MainWindow;
    ui->setupUi(this);
    aboutDialog = new About(EditorAboutContent());
    createDialog = new Create;
    ethernetDialog = new EthnertSetting;
    scene = new QGraphicsScene;
    sensorPara = new SENSOR_PARA;

    // The view shows the scene from the sensor outwards at the model's most distant zoom.
    ui->graphicsView->setScene(scene);
    ui->graphicsView->centerOn(0, 0);
    ui->graphicsView->SetDeviceViewRange(&deviceType);
    optionScene = new OPTION_SCENE(&deviceType, scene, &areaCaseData, &scanDataBuffers,
                                   ui->graphicsView->PassThroughItems());

    // The link and its devices, then the components that drive the form's widgets.
    serialPort = new QSerialPort;
    tcpSocket = new QTcpSocket;
    udpSocket = new QUdpSocket;
    settingsDialog = new SettingsDialog;
    CreateLink();
    serialComm->setParent(this);  // found among the window's objects; deleted in the destructor
    // Scan points are clipped to the model's range from the first scan on.
    serialComm->SetDeviceRange(&deviceType);

    dataTable = new DATA_TABLE(&scanDataBuffers, ui->DataTableWidget);
    areaTable = new AREA_TABLE(&areaCaseData, ui->AreaTableWidget, ui->Copy, ui->Cut, ui->Paste,
                               ui->Delete);
    coordTable = new COORD_TABLE(&areaCaseData, ui->CoordTableWidgetOut1, ui->CoordTableWidgetOut2,
                                 ui->CoordTableWidgetOut3, ui->PolarTableWidgeOut1,
                                 ui->PolarTableWidgeOut2, ui->PolarTableWidgeOut3);
    editControl = new EDIT_CONTROL(
        &areaCaseData, ui->AreaEditTab, ui->Area_OpenDelay, ui->Area_CloseDelay,
        ui->Area_Hysteresis, ui->Area_DetectionSize, ui->SteerMinDgree, ui->SteerMaxDgree,
        ui->VehicleMinSpeed, ui->VehicleMaxSpeed, ui->VehicleOptionMode, ui->ButtonPolygonOut1,
        ui->ButtonArcOut1, ui->ButtonRectangleOut1, ui->ButtonStraightOut1, ui->ButtonFanOut1,
        ui->ButtonRatioOut1, ui->ButtonPolygonOut2, ui->ButtonArcOut2, ui->ButtonRectangleOut2,
        ui->ButtonStraightOut2, ui->ButtonFanOut2, ui->ButtonRatioOut2, ui->ButtonPolygonOut3,
        ui->ButtonArcOut3, ui->ButtonRectangleOut3, ui->ButtonStraightOut3, ui->ButtonFanOut3,
        ui->ButtonRatioOut3);
    CreateSensorSetting();
    ioSimulation = new IO_SIMULATION(
        &areaCaseData, ui->InportGrouptBox, ui->OutportGrouptBox, ui->FaultGroupBox,
        ui->InputButton1, ui->InputButton2, ui->InputButton3, ui->InputButton4, ui->InputButton5,
        ui->InputButton6, ui->OutputButton1, ui->OutputButton2, ui->OutputButton3,
        ui->FaultSimuButton, ui->InputspinBox, ui->OutputspinBox, ui->CaseSimulationBox,
        ui->SimDgreeSpinBox, ui->SimDgreeSlider, ui->SimSpeedSpinBox, ui->SimSpeedSlider,
        ui->SimOptionMode);

    // Start state: editing mode, no link, whatever layout the settings restored.
    InitWidgetState();
    CreateToolBars();
    CreateConnections();
    FollowDocksWithTheirEntries();
    areaTable->ReportHistorySteps();
    ConnectLinkDevices();
    FitWindowToDocks();
    KeepFrameOnScreen(this);
    readSettings();

    for (const LinkDock& linkDock : LineLinkDocks()) linkDock.dock->hide();
    ui->graphicsView->LimitZoomMatrix();
    for (QPushButton* teach : {ui->ButtonTeachOut1, ui->ButtonTeachOut2, ui->ButtonTeachOut3})
        teach->setEnabled(false);
    KeepCoordinateTabsInSight();
    RestoreLayoutAfterLinkDocks();
    setWindowTitle(QString::fromUtf8("柯沃克斯机器人科技 Korvex"));
    for (AreaCaseRecord& area : areaCaseData.areas) area.DetectionSize = StartDetectionSize;
    // The panel showed the case before the new detection size; it must not contradict it.
    editControl->EditControlUpdateEditData();
}

// What the constructor made goes in reverse order: the components before the devices, the
// records and the scene they use, and all of it before the form.
MainWindow::~MainWindow() {
    // The base class hides a window still shown, docks and all, after this body has deleted
    // the form: a link dock hidden then must not reach the layout code.
    for (QDockWidget* dock : LinkDocks()) dock->disconnect(this);
    delete ioSimulation;
    delete sensorSetting;
    delete editControl;
    delete coordTable;
    delete areaTable;
    delete dataTable;
    delete serialComm;
    delete settingsDialog;
    delete udpSocket;
    delete tcpSocket;
    delete serialPort;
    delete optionScene;
    delete sensorPara;
    delete scene;
    delete ethernetDialog;
    delete createDialog;
    delete aboutDialog;
    delete ui;
}

void MainWindow::InitWidgetState() {
    for (QLineEdit* heading : {ui->ArealineText, ui->RegionsLineText}) {
        heading->setEnabled(false);
        heading->setAlignment(Qt::AlignCenter);
    }
    for (QAction* linkAction : {ui->ReadAllSetting, ui->WriteAllSetting, ui->DisConnection,
                                ui->SoftReboot, ui->SensorInformation})
        linkAction->setEnabled(false);
    ui->Edition->setChecked(true);
    ui->EditionControlDock->show();
    ui->SensorSetting->setChecked(true);
    ui->SensorSettingDock->show();
    // No scanner line reports when it took a scan: the line would stay empty.
    ui->label_Timestamp->hide();
    ui->DataTable->setEnabled(MonitoringShowsDataTable());
    ui->DataTable->setChecked(MonitoringShowsDataTable());
    ui->DataTableDock->setVisible(MonitoringShowsDataTable());
    ui->Distance->setChecked(true);
    ui->Intensity->setChecked(true);
    for (const LinkDock& linkDock : LineLinkDocks()) linkDock.action->setEnabled(false);
    // The editor has nothing to set beyond what the Language, View and Display menus and
    // the window itself keep, so the entry stays, greyed.
    ui->AppSettings->setEnabled(false);
    // Beside the status, which the link's own messages keep; shown only while a request
    // waits for the line.
    waitingLabel = new QLabel;
    waitingLabel->setObjectName("WaitingForScanner");
    ui->statusBar->addPermanentWidget(waitingLabel);
    waitingLabel->hide();
}

void MainWindow::CreateToolBars() {
    auto* editBar = new QToolBar(ui->AreaEditContents);
    editBar->addActions({ui->Copy, ui->Cut, ui->Paste, ui->Delete, ui->DeleteAll});
    ui->EditionMenuLayout->addWidget(editBar, 0);

    auto* sensorBar = new QToolBar(ui->SensorSettingContents);
    sensorBar->addActions({ui->ReadAllSetting, ui->WriteAllSetting});
    ui->SensorMenuLayout->addWidget(sensorBar);

    ui->ZoomIn->setAutoRepeat(true);
    ui->ZoomOut->setAutoRepeat(true);
    SetZoomRange();

    auto* newButton = new QToolButton;
    newButton->setMenu(ui->New);
    newButton->setIcon(QIcon(":images/newFile"));
    newButton->setIconSize(QSize(24, 24));
    newButton->setPopupMode(QToolButton::MenuButtonPopup);
    ui->FileToolBar->insertWidget(ui->Open, newButton);
}

// The slider spans the view's zoom range of the model and starts at its most distant view.
void MainWindow::SetZoomRange() {
    ui->ZoomSlider->setMaximum(ViewZoom::Max);
    if (DeviceMaxRange(deviceType) > 0) {
        const int minimum = ViewZoom::DeviceMinimum(deviceType, ui->ZoomSlider->minimum());
        ui->ZoomSlider->setMinimum(minimum);
        ui->ZoomSlider->setValue(minimum);
    }
    ui->ZoomSlider->setTickPosition(QSlider::TicksBelow);
}

// Every connection between the editor's components, in one fixed order: the receivers of
// one signal run in the order in which they are connected. The numbers count the
// connections in that order.
void MainWindow::CreateConnections() {
    ConnectActions();
    ConnectAreaEditing();
    ConnectView();
    ConnectDialogs();
    ConnectLiveData();
}

// 1 to 35: the actions of the menus and tool bars.
void MainWindow::ConnectActions() {
    /* 1 */ connect(ui->About, &QAction::triggered, aboutDialog, &About::show);
    /* 2 */ connect(ui->Open, &QAction::triggered, this, &MainWindow::openfile);
    /* 3 */ connect(ui->Save, &QAction::triggered, this, &MainWindow::savefile);
    /* 4 */ connect(ui->Copy, &QAction::triggered, areaTable, &AREA_TABLE::CopyAreaTableData);
    /* 5 */ connect(ui->Cut, &QAction::triggered, areaTable, &AREA_TABLE::CutAreaTableData);
    /* 6 */ connect(ui->Paste, &QAction::triggered, areaTable, &AREA_TABLE::PasteAreaTableData);
    /* 7 */ connect(ui->Delete, &QAction::triggered, areaTable, &AREA_TABLE::DeleteAreaTableData);
    /* 8 */ connect(ui->DeleteAll, &QAction::triggered, areaTable,
                    &AREA_TABLE::DeleteAllAreaTableData);
    /* 9 */ connect(ui->Undo, &QAction::triggered, areaTable, &AREA_TABLE::UndoAreaTableData);
    /* 10 */ connect(ui->Redo, &QAction::triggered, areaTable, &AREA_TABLE::RedoAreaTableData);
    connect(areaTable, &AREA_TABLE::UndoAvailable, ui->Undo, &QAction::setEnabled);
    connect(areaTable, &AREA_TABLE::RedoAvailable, ui->Redo, &QAction::setEnabled);
    /* 11 */ connect(ui->SoftReboot, &QAction::triggered, serialComm,
                     &SERIAL_COMM::SensorRebootSlots);
    /* 12 */ connect(ui->ReadAllSetting, &QAction::triggered, serialComm,
                     &SERIAL_COMM::ReadSensorAllDataSlots);
    /* 13 */ connect(ui->WriteAllSetting, &QAction::triggered, serialComm,
                     &SERIAL_COMM::WriteSensorAllDataSlots);
    /* 14 */ connect(ui->SensorInformation, &QAction::triggered, serialComm,
                     &SERIAL_COMM::SensorInformationSlots);
    /* 15 */ connect(serialComm, &SERIAL_COMM::ReceiveParameters, sensorSetting,
                     &SENSOR_SETTING::UpdateParametersToDock);

    // View and dock actions.
    /* 16 */ connect(ui->Monitoring, &QAction::triggered, this, &MainWindow::OpenMonitoringMode);
    /* 17 */ connect(ui->Edition, &QAction::triggered, this, &MainWindow::OpenCloseEditionDock);
    /* 18 */ connect(ui->SensorSetting, &QAction::triggered, this,
                     &MainWindow::OpenCloseSensorDock);
    /* 19 */ connect(ui->DataTable, &QAction::triggered, this, &MainWindow::OpenCloseDataTableDock);
    /* 20 */ connect(ui->Distance, &QAction::triggered, this, &MainWindow::OpenCloseReadScanf);
    /* 21 */ connect(ui->Intensity, &QAction::triggered, this, &MainWindow::OpenCloseReadIntensity);
    /* 22 */ connect(ui->IOSimulation, &QAction::triggered, this,
                     &MainWindow::OpenCloseIOSimulationDock);
    /* 24 */ connect(ui->Quit, &QAction::triggered, this, &MainWindow::close);
    /* 25 */ connect(createDialog, &Create::QuitSignal, this, &MainWindow::close);

    // Dialogs and connection.
    /* 26 */ connect(ui->SerialSetting, &QAction::triggered, settingsDialog, &SettingsDialog::show);
    /* 27 */ connect(ui->SerialSetting, &QAction::triggered, settingsDialog,
                     &SettingsDialog::fillPortsInfo);
    /* 28 */ connect(ui->EthnernetSetting, &QAction::triggered, ethernetDialog,
                     &EthnertSetting::show);
    /* 29 */ connect(ui->EthnernetSetting, &QAction::triggered, ethernetDialog,
                     &EthnertSetting::fillPortsInfo);
    /* 30 */ connect(ui->Connection, &QAction::triggered, this, &MainWindow::OpenSerialPort);
    /* 31 */ connect(ui->DisConnection, &QAction::triggered, this, &MainWindow::CloseSerialPort);
    /* 32 */ connect(serialPort, &QSerialPort::errorOccurred, this, &MainWindow::handleError);
    /* 33 */ connect(ui->Chinese, &QAction::triggered, this, &MainWindow::LanguageToChinese);
    /* 34 */ connect(ui->English, &QAction::triggered, this, &MainWindow::LanguageToEnglish);
    /* 35 */ connect(ui->Manual, &QAction::triggered, this, &MainWindow::OpenManualFile);
    // Saving always asks for a name, so Save As is the same save.
    connect(ui->SaveAs, &QAction::triggered, this, &MainWindow::savefile);
}

// 36 to 62: every view of the current case follows each edit and each new scan.
void MainWindow::ConnectAreaEditing() {
    auto* view = ui->graphicsView;
    /* 36 */ connect(areaTable, &AREA_TABLE::AreaTableIndexChange, coordTable,
                     &COORD_TABLE::CoordTableWidgeUpdate);
    /* 37 */ connect(areaTable, &AREA_TABLE::AreaTableIndexChange, editControl,
                     &EDIT_CONTROL::EditControlUpdateEditData);
    /* 38 */ connect(areaTable, &AREA_TABLE::EditAreaDataSignal, coordTable,
                     &COORD_TABLE::CoordTableWidgeUpdate);
    /* 39 */ connect(areaTable, &AREA_TABLE::EditAreaDataSignal, editControl,
                     &EDIT_CONTROL::EditControlUpdateEditData);
    /* 40 */ connect(serialComm, &SERIAL_COMM::ReceiveScanfData, dataTable,
                     &DATA_TABLE::DataTableWidgetDisplay);
    /* 41 */ connect(serialComm, &SERIAL_COMM::ReceiveIntensityData, dataTable,
                     &DATA_TABLE::DataTableWidgetDisplay);
    /* 42 */ connect(editControl, &EDIT_CONTROL::EditControlShapeChangeSignal, coordTable,
                     &COORD_TABLE::CoordTableWidgeUpdate);
    /* 43 */ connect(coordTable, &COORD_TABLE::CoordTableEditSignal, areaTable,
                     &AREA_TABLE::SaveUndoAreaTableData);
    /* 44 */ connect(editControl, &EDIT_CONTROL::EditControlShapeChangeSignal, areaTable,
                     &AREA_TABLE::SaveUndoAreaTableData);
    /* 45 */ connect(editControl, &EDIT_CONTROL::EditControlParaChangeSignal, areaTable,
                     &AREA_TABLE::SaveUndoAreaTableData);
    /* 46 */ connect(coordTable, &COORD_TABLE::CoordTableEditSignal, areaTable,
                     &AREA_TABLE::SetEditAreaTableDisplay);
    /* 47 */ connect(serialComm, &SERIAL_COMM::ReceiveScanfData, optionScene,
                     &OPTION_SCENE::UpdataPaintOutline);
    /* 48 */ connect(serialComm, &SERIAL_COMM::ReceiveIntensityData, optionScene,
                     &OPTION_SCENE::UpdataPaintIntensity);
    /* 49 */ connect(areaTable, &AREA_TABLE::AreaTableIndexChange, optionScene,
                     &OPTION_SCENE::UpdataPaintOutline);
    /* 50 */ connect(areaTable, &AREA_TABLE::EditAreaDataSignal, optionScene,
                     &OPTION_SCENE::UpdataPaintOutline);
    /* 51 */ connect(coordTable, &COORD_TABLE::CoordTableEditSignal, areaTable,
                     &AREA_TABLE::AreaTableWidgetCurDisplay);
    /* 52 */ connect(coordTable, &COORD_TABLE::CoordTableEditSignal, optionScene,
                     &OPTION_SCENE::UpdataPaintOutline);
    /* 53 */ connect(ui->AreaEditTab, &QTabWidget::tabBarClicked, optionScene,
                     &OPTION_SCENE::UpdataPaintOutline);
    /* 54 */ connect(editControl, &EDIT_CONTROL::EditControlShapeChangeSignal, optionScene,
                     &OPTION_SCENE::UpdataPaintOutline);
    /* 55 */ connect(view, &ViewWindow::AddCenterPointItem, optionScene,
                     &OPTION_SCENE::AddCenterPointItemSlots);
    /* 56 */ connect(view, &ViewWindow::MovePointItem, optionScene,
                     &OPTION_SCENE::MovePointItemSlots);
    /* 57 */ connect(coordTable, &COORD_TABLE::CoordTableEditSignal, optionScene,
                     &OPTION_SCENE::CoordTableUpdatePointItem);
    /* 58 */ connect(areaTable, &AREA_TABLE::AreaTableIndexChange, optionScene,
                     &OPTION_SCENE::CoordTableUpdatePointItem);
    /* 59 */ connect(areaTable, &AREA_TABLE::EditAreaDataSignal, optionScene,
                     &OPTION_SCENE::CoordTableUpdatePointItem);
    /* 60 */ connect(editControl, &EDIT_CONTROL::EditControlShapeChangeSignal, optionScene,
                     &OPTION_SCENE::CoordTableUpdatePointItem);
    /* 61 */ connect(ui->AreaEditTab, &QTabWidget::tabBarClicked, optionScene,
                     &OPTION_SCENE::CoordTableUpdatePointItem);
    /* 62 */ connect(optionScene, &OPTION_SCENE::PointItemChannelSignal, coordTable,
                     &COORD_TABLE::CoordTableWidgeUpdate);
}

// 63 to 71: the view's mouse, keys and zoom.
void MainWindow::ConnectView() {
    auto* view = ui->graphicsView;
    /* 63 */ connect(view, &ViewWindow::MouseReleaseSignal, areaTable,
                     &AREA_TABLE::AreaTableWidgetCurDisplay);
    /* 64 */ connect(view, qOverload<double>(&ViewWindow::ChangeSetupMatrix), optionScene,
                     &OPTION_SCENE::ChangeScaleSize);
    /* 65 */ connect(view, &ViewWindow::CurrentCoordSignal, this, &MainWindow::BarDisplayCoord);
    /* 66 */ connect(view, &ViewWindow::DeletePointItem, optionScene,
                     &OPTION_SCENE::DeletePointItemSlots);
    /* 67 */ connect(view, &ViewWindow::ReleasePointItem, areaTable,
                     &AREA_TABLE::SaveUndoAreaTableData);
    /* 68 */ connect(ui->ZoomSlider, &QSlider::valueChanged, view,
                     qOverload<int>(&ViewWindow::ChangeSetupMatrix));
    /* 69 */ connect(view, &ViewWindow::ChangeMatrixSignal, ui->ZoomSlider, &QSlider::setValue);
    /* 70 */ connect(ui->ZoomIn, &QToolButton::clicked, view, &ViewWindow::ZoomInButtonSlots);
    /* 71 */ connect(ui->ZoomOut, &QToolButton::clicked, view, &ViewWindow::ZoomOutButtonSlots);
}

// 72 to 82: the start dialog, the two connection dialogs and the model actions.
void MainWindow::ConnectDialogs() {
    /* 72 */ connect(createDialog, &Create::CreateSignal, this, &MainWindow::CreateDeviceType);
    /* 73 */ connect(createDialog, &Create::OpenProjectSignal, this, &MainWindow::OpenProject);
    /* 74 */ connect(createDialog, &Create::OpenSerialSignal, this,
                     &MainWindow::CreatOpenSerialPort);
    /* 75, 76 */ ConnectEthernetHandOver();
    /* 77 */ connect(settingsDialog, &SettingsDialog::OpenSerialSignal, this,
                     &MainWindow::CreatOpenSerialPort);
    /* 78 */ connect(createDialog, &Create::CreateInterface, this,
                     &MainWindow::CreatConnectTypeSignalSlot);
    /* 79 */ connect(createDialog, &Create::OpenEthernetMode, this,
                     &MainWindow::CreatEthnertModeSignalSlot);
    /* 80 */ connect(ethernetDialog, &EthnertSetting::OpenEthernetMode, this,
                     &MainWindow::CreatEthnertModeSignalSlot);
    // 81 on: the model actions of the build.
    ConnectModelActions();
}

// 83 to 95: live data from the scanner, connection types, display modes and scan settings.
void MainWindow::ConnectLiveData() {
    /* 83 */ connect(serialComm, &SERIAL_COMM::IOPortSignals, this, &MainWindow::IOPortDisplayer);
    /* 84 */ connect(serialComm, &SERIAL_COMM::IOPortSignals, this,
                     &MainWindow::MonitorGraphicDisplay);
    /* 85 */ connect(ui->SerialConnection, &QAction::triggered, this,
                     &MainWindow::ConnectChangeUSARTModeSlot);
    /* 86 */ connect(ui->EthernetConnection, &QAction::triggered, this,
                     &MainWindow::ConnectChangeEthernetModeSlot);
    /* 87 */ connect(ui->DispGraph, &QAction::triggered, this, &MainWindow::OpenDispGraphSlot);
    /* 88 */ connect(ui->DispCloud, &QAction::triggered, this, &MainWindow::OpenDispCloudSlot);
    /* 89 */ connect(ui->DispLine, &QAction::triggered, this, &MainWindow::OpenDispLineSlot);
    connect(serialComm, &SERIAL_COMM::GaveUp, this, &MainWindow::ReportNoAnswer);
    connect(serialComm, &SERIAL_COMM::AnswersAgain, this, &MainWindow::ResumeAfterNoAnswer);
    connect(serialComm, &SERIAL_COMM::WaitsForTheScanner, this,
            &MainWindow::ShowWaitingForScanner);

    // The rest: the line's scan settings and self-check read-out.
    ConnectLineControls();

    // A completed read-all replaces the cases as an opened project does; one that does not
    // complete replaces none, nor does a parameter reply after its end.
    connect(serialComm, &SERIAL_COMM::ReadAllCompleted, this, &MainWindow::ApplyReplacedCases);

    // The view must never name a handle the scene controller has deleted.
    connect(optionScene, &OPTION_SCENE::PointItemRemoved, ui->graphicsView,
            &ViewWindow::ForgetPointItem);
}
