// What the base scanner line changes in the main window: the link with the dock's scan
// settings, the parameter dock, two model actions, a found scanner handed over by its
// address, the self-check dock and the dock widgets that follow the link mode.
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
    sensorControl = {new SensorControlData, [](SensorControlData* record) { delete record; }};
    serialComm = new SERIAL_COMM(serialPort, &scanDataBuffers, &areaCaseData, sensorPara,
                                 sensorControl.get(), tcpSocket, udpSocket);
}

void MainWindow::CreateSensorSetting() {
    sensorSetting = new SENSOR_SETTING(
        sensorPara, &scanDataBuffers, ui->Para_ControlMode, ui->Para_RS232BaudRate,
        ui->Para_RS232CommVerify, ui->Para_RS232StopBit, ui->Para_RS485IDAddress,
        ui->Para_RS485BaudRate, ui->Para_RS485CommVerify, ui->Para_RS485StopBit,
        ui->Para_CANIDAddress, ui->Para_CANBaudRate, ui->Para_SensorOutputLogic,
        ui->Para_ScanMotorSpeed, ui->Para_ScanSensorAngle, ui->Para_ScanFilterLevel,
        ui->Para_SensorInstallDir, ui->Para_CrossFilterEnable, ui->Para_CrossFilterNumber,
        ui->Para_SensorEtherMode, ui->Para_SensorIPAddress1, ui->Para_SensorIPAddress2,
        ui->Para_SensorIPAddress3, ui->Para_SensorIPAddress4);
}

// Every model of the line has its action.
void MainWindow::ConnectModelActions() {
    connect(ui->Laser30, &QAction::triggered, this, &MainWindow::CreateDeviceLaser30);
    connect(ui->Laser50, &QAction::triggered, this, &MainWindow::CreateDeviceLaser50);
}

// A found scanner goes on by its address alone.
void MainWindow::ConnectEthernetHandOver() {
    const auto open = qOverload<QString>(&MainWindow::CreatEthernetPort);
    connect(createDialog, &Create::OpenEthernetSignal, this, open);
    connect(ethernetDialog, &EthnertSetting::OpenEthernetSignal, this, open);
}

// The self-check dock and its values, and the scan-control group, whose record is filled
// once from the form here and then follows every change.
void MainWindow::ConnectLineControls() {
    connect(ui->SelfCheck, &QAction::triggered, this, &MainWindow::OpenCloseSelfCheck);
    connect(serialComm, &SERIAL_COMM::SelfCheckStatus, this, &MainWindow::SelfCheckDisp);
    connect(ui->ScanGroupBox, &QGroupBox::clicked, this, &MainWindow::SensorControlEnableSlot);
    for (QComboBox* setting : {ui->Set_SensorSleepMode, ui->Set_ScanMotorSpeed,
                               ui->Set_ScanSensorAngle, ui->Set_ScanFilterLevel})
        connect(setting, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &MainWindow::SensorControlChangeSlot);
    SensorControlEnableSlot();
    SensorControlChangeSlot();
}

void MainWindow::SensorControlChangeSlot() {
    sensorControl->SensorSleepMode = ui->Set_SensorSleepMode->currentIndex();
    sensorControl->ScanMotorSpeed = ui->Set_ScanMotorSpeed->currentIndex();
    sensorControl->ScanSensorAngle = ui->Set_ScanSensorAngle->currentIndex();
    sensorControl->ScanFilterLevel = ui->Set_ScanFilterLevel->currentIndex();
}

// The interface settings of the dock are edited on the serial link, the Ethernet and scan
// settings on the Ethernet link.
void MainWindow::EnableLinkModeWidgets(int32_t connectType) {
    const bool ethernet = connectType == CONNECT_ETHERNET;
    for (QWidget* widget :
         QList<QWidget*>{ui->Para_ControlMode, ui->Para_RS232BaudRate, ui->Para_RS232CommVerify,
                         ui->Para_RS232StopBit, ui->Para_RS485IDAddress, ui->Para_RS485BaudRate,
                         ui->Para_RS485CommVerify, ui->Para_RS485StopBit, ui->Para_CANBaudRate,
                         ui->Para_CANIDAddress})
        widget->setEnabled(!ethernet);
    for (QWidget* widget : QList<QWidget*>{
             ui->Para_SensorEtherMode, ui->Para_SensorIPAddress1, ui->Para_SensorIPAddress2,
             ui->Para_SensorIPAddress3, ui->Para_SensorIPAddress4, ui->Para_ScanSensorAngle,
             ui->Para_ScanMotorSpeed, ui->Set_ScanFilterLevel, ui->Set_ScanMotorSpeed,
             ui->Set_ScanSensorAngle, ui->Set_SensorSleepMode, ui->ScanGroupBox,
             ui->Para_CrossFilterEnable})
        widget->setEnabled(ethernet);
    ui->Para_CrossFilterNumber->setEnabled(ethernet &&
                                           ui->Para_CrossFilterEnable->currentIndex() != 0);
}
