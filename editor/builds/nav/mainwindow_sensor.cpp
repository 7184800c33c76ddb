// What the navigation line changes in the main window: the link reads the LED display from
// the dock, the dock has the navigation parameter set, one model action, a found scanner is
// handed over with the local address that found it, the scan settings with frequency and
// filter number, and no dock widget follows the link mode.
#include <QComboBox>
#include <QSpinBox>
#include <QTcpSocket>
#include <QTextEdit>
#include <QUdpSocket>

#include "create.h"
#include "editor_records.h"
#include "ethnertsetting.h"
#include "led_frames.h"
#include "mainwindow.h"
#include "sensor_setting.h"
#include "serial_comm.h"
#include "ui_mainwindow.h"

namespace {

// The dock's LED rows as the link reads them at every "WLedp" send. A child of the window,
// so it outlives the link, which the window deletes first.
class DockLedDisplay : public QObject, public LedDisplaySource {
public:
    DockLedDisplay(const QComboBox* mode, const QComboBox* speed, const QTextEdit* text,
                   QObject* parent)
        : QObject(parent), mode(mode), speed(speed), text(text) {}

    LedDisplay CurrentLedDisplay() const override {
        return {mode->currentIndex(), speed->currentIndex(), text->toPlainText()};
    }

private:
    const QComboBox* mode;
    const QComboBox* speed;
    const QTextEdit* text;
};

}  // namespace

void MainWindow::CreateLink() {
    auto* ledDisplay = new DockLedDisplay(ui->DispMode, ui->DispSpeed, ui->DispString, this);
    sensorControl = {new SensorControlData, [](SensorControlData* record) { delete record; }};
    serialComm = new SERIAL_COMM(serialPort, &scanDataBuffers, &areaCaseData, sensorPara,
                                 sensorControl.get(), tcpSocket, udpSocket, nullptr, ledDisplay);
}

void MainWindow::CreateSensorSetting() {
    sensorSetting = new SENSOR_SETTING(
        sensorPara, ui->Para_ControlMode, ui->Para_RS485IDAddress, ui->Para_RS485BaudRate,
        ui->Para_RS485CommVerify, ui->Para_RS485StopBit, ui->Para_CANIDAddress,
        ui->Para_CANBaudRate, ui->Para_SensorOutputLogic, ui->Para_SensorScanFerq,
        ui->Para_ScanMotorSpeed, ui->Para_ScanFilterNumber, ui->Para_ScanFilterLevel,
        ui->Para_StartScanEnable, ui->Para_LowPowModeEnable, ui->Para_LowPowModeTimer,
        ui->Para_SensorEtherMode, ui->Para_SensorIPAddress1, ui->Para_SensorIPAddress2,
        ui->Para_SensorIPAddress3, ui->Para_SensorIPAddress4, ui->AngleResult);
}

// The line has one model on the menu; the other types come only from project files.
void MainWindow::ConnectModelActions() {
    connect(ui->Laser50, &QAction::triggered, this, &MainWindow::CreateDeviceLaser50);
}

// The dialogs hand a found scanner over with the local address that found it: the TCP socket
// connects from there.
void MainWindow::ConnectEthernetHandOver() {
    const auto open = qOverload<QString, QHostAddress>(&MainWindow::CreatEthernetPort);
    connect(createDialog, &Create::OpenEthernetSignal, this, open);
    connect(ethernetDialog, &EthnertSetting::OpenEthernetSignal, this, open);
}

// The self-check dock and its values, and the scan-control group, whose record is filled
// once from the form here and then follows every change.
void MainWindow::ConnectLineControls() {
    connect(ui->SelfCheck, &QAction::triggered, this, &MainWindow::OpenCloseSelfCheck);
    connect(serialComm, &SERIAL_COMM::SelfCheckStatus, this, &MainWindow::SelfCheckDisp);
    connect(ui->ScanGroupBox, &QGroupBox::clicked, this, &MainWindow::SensorControlEnableSlot);
    for (QComboBox* setting : {ui->Set_SensorSleepMode, ui->Set_SensorScanFerq,
                               ui->Set_ScanMotorSpeed, ui->Set_ScanFilterLevel})
        connect(setting, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &MainWindow::SensorControlChangeSlot);
    connect(ui->Set_ScanFilterNumber, qOverload<int>(&QSpinBox::valueChanged), this,
            &MainWindow::SensorControlChangeSlot);
    SensorControlEnableSlot();
    SensorControlChangeSlot();
}

void MainWindow::SensorControlChangeSlot() {
    sensorControl->SensorSleepMode = ui->Set_SensorSleepMode->currentIndex();
    sensorControl->SensorScanFerq = ui->Set_SensorScanFerq->currentIndex();
    sensorControl->ScanMotorSpeed = ui->Set_ScanMotorSpeed->currentIndex();
    sensorControl->ScanFilterNumber = ui->Set_ScanFilterNumber->value();
    sensorControl->ScanFilterLevel = ui->Set_ScanFilterLevel->currentIndex();
}

// The whole dock and the scan settings stay editable on both links.
void MainWindow::EnableLinkModeWidgets(int32_t) {}
