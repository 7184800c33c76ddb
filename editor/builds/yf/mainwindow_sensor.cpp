// What the YF line changes in the main window: a link without sensor-control record, the
// dock of 24 widgets, all five model actions, a found scanner handed over by its address, no
// scan-control group and no self-check dock, the data table open from the start and shown in
// monitoring, and its own set of dock widgets that follow the link mode.
#include <QTcpSocket>
#include <QUdpSocket>

#include "create.h"
#include "editor_records.h"
#include "ethnertsetting.h"
#include "mainwindow.h"
#include "sensor_setting.h"
#include "serial_comm.h"
#include "ui_mainwindow.h"

void MainWindow::CreateLink() {
    serialComm = new SERIAL_COMM(serialPort, &scanDataBuffers, &areaCaseData, sensorPara, tcpSocket,
                                 udpSocket);
}

void MainWindow::CreateSensorSetting() {
    sensorSetting = new SENSOR_SETTING(
        sensorPara, &scanDataBuffers, ui->Para_ControlMode, ui->Para_RS232BaudRate,
        ui->Para_RS232CommVerify, ui->Para_RS232StopBit, ui->Para_RS485IDAddress,
        ui->Para_RS485BaudRate, ui->Para_RS485CommVerify, ui->Para_RS485StopBit,
        ui->Para_CANIDAddress, ui->Para_CANBaudRate, ui->Para_SensorOutputLogic,
        ui->Para_ScanfMotorSpeed, ui->Para_ScanfMotorSyncMode, ui->Para_ScanfMotorSyncAngle,
        ui->Para_SensorInstallDir, ui->Para_SensorZeroValue, ui->SensorEtherMode,
        ui->SensorScanFerq, ui->SensorScanAngle, ui->ScanFilterLevel, ui->Para_SensorIPAddress1,
        ui->Para_SensorIPAddress2, ui->Para_SensorIPAddress3, ui->Para_SensorIPAddress4);
}

void MainWindow::ConnectModelActions() {
    connect(ui->Laser05, &QAction::triggered, this, &MainWindow::CreateDeviceLaser05);
    connect(ui->Laser10, &QAction::triggered, this, &MainWindow::CreateDeviceLaser10);
    connect(ui->Laser20, &QAction::triggered, this, &MainWindow::CreateDeviceLaser20);
    connect(ui->Laser30, &QAction::triggered, this, &MainWindow::CreateDeviceLaser30);
    connect(ui->Laser50, &QAction::triggered, this, &MainWindow::CreateDeviceLaser50);
}

void MainWindow::ConnectEthernetHandOver() {
    const auto open = qOverload<QString>(&MainWindow::CreatEthernetPort);
    connect(createDialog, &Create::OpenEthernetSignal, this, open);
    connect(ethernetDialog, &EthnertSetting::OpenEthernetSignal, this, open);
}

// The line has no scan settings to send and no self-check values to show: nothing connects
// the three slots that fill and open them on the other lines.
void MainWindow::ConnectLineControls() {}
void MainWindow::SensorControlEnableSlot() {}
void MainWindow::SensorControlChangeSlot() {}
void MainWindow::OpenCloseSelfCheck(bool) {}

QVector<MainWindow::LinkDock> MainWindow::LineLinkDocks() const {
    return {{ui->IOSimulation, ui->IOSimulationDock}};
}

// The line watches its live values in the data table: open from the start, and monitoring
// shows it in place of the parameter dock.
bool MainWindow::MonitoringShowsDataTable() const { return true; }

// The interface settings are edited on the serial link, the Ethernet settings on the
// Ethernet link; the CAN, output, motor, install, zero-value and filter rows stay as they are.
void MainWindow::EnableLinkModeWidgets(int32_t connectType) {
    const bool ethernet = connectType == CONNECT_ETHERNET;
    for (QWidget* widget :
         QList<QWidget*>{ui->Para_ControlMode, ui->Para_RS232BaudRate, ui->Para_RS232CommVerify,
                         ui->Para_RS232StopBit, ui->Para_RS485IDAddress, ui->Para_RS485BaudRate,
                         ui->Para_RS485CommVerify, ui->Para_RS485StopBit})
        widget->setEnabled(!ethernet);
    for (QWidget* widget :
         QList<QWidget*>{ui->SensorEtherMode, ui->SensorScanFerq, ui->SensorScanAngle,
                         ui->Para_SensorIPAddress1, ui->Para_SensorIPAddress2,
                         ui->Para_SensorIPAddress3, ui->Para_SensorIPAddress4})
        widget->setEnabled(ethernet);
}
