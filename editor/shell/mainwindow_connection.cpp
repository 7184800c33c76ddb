// Connecting and disconnecting the link over serial, TCP and UDP.
#include <QHostAddress>
#include <QScopedValueRollback>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include "editor_records.h"
#include "ethnertsetting.h"
#include "mainwindow.h"
#include "option_scene.h"
#include "paint_outline.h"
#include "paint_strength.h"
#include "serial_comm.h"
#include "settingsdialog.h"
#include "status_texts.h"
#include "ui_mainwindow.h"
#include "user_prompt.h"

namespace {

constexpr quint16 ScannerPort = 8080;
constexpr int EthernetConnectTimeoutMs = 3000;

}  // namespace

void MainWindow::ConnectChangeUSARTModeSlot() {
    ui->EthernetConnection->setChecked(false);
    ui->SerialConnection->setChecked(true);
    ui->EthnernetSetting->setEnabled(false);
    ui->SerialSetting->setEnabled(true);
    scanDataBuffers.connType = CONNECT_SERIAL;
    EnableLinkModeWidgets(CONNECT_SERIAL);
}

void MainWindow::ConnectChangeEthernetModeSlot() {
    ui->EthernetConnection->setChecked(true);
    ui->SerialConnection->setChecked(false);
    ui->EthnernetSetting->setEnabled(true);
    ui->SerialSetting->setEnabled(false);
    scanDataBuffers.connType = CONNECT_ETHERNET;
    EnableLinkModeWidgets(CONNECT_ETHERNET);
}

void MainWindow::CreatConnectTypeSignalSlot(int type) {
    if (type == CONNECT_SERIAL) ConnectChangeUSARTModeSlot();
    if (type == CONNECT_ETHERNET) ConnectChangeEthernetModeSlot();
}

void MainWindow::CreatEthnertModeSignalSlot(QString mode) {
    scanDataBuffers.ethMode = EthernetModeFromText(mode, scanDataBuffers.ethMode);
}

void MainWindow::OpenSerialPort() {
    if (scanDataBuffers.connType == CONNECT_SERIAL) settingsDialog->update();
    if (scanDataBuffers.connType == CONNECT_ETHERNET) ethernetDialog->update();
}

void MainWindow::CreatOpenSerialPort(QString portName) {
    ConnectChangeUSARTModeSlot();
    EnterConnectingState();
    const SettingsDialog::Settings line = settingsDialog->settings();
    serialPort->setPortName(portName);
    serialPort->setBaudRate(line.baudRate);
    serialPort->setDataBits(QSerialPort::DataBits(line.dataBits));
    serialPort->setParity(QSerialPort::Parity(line.parity));
    serialPort->setStopBits(QSerialPort::StopBits(line.stopBits));
    serialPort->setFlowControl(QSerialPort::FlowControl(line.flowControl));
    if (!serialPort->open(QIODevice::ReadWrite)) {
        ReportOpenFailure(Text("串口打开失败", "Serial Open error"));
        return;
    }
    EnterConnectedState();
    ShowStatus(SerialConnectedStatus(language == LANGUAGE_ENGLISH, serialPort->portName(),
                                     {line.baudRateText, line.dataBitsText, line.parityText,
                                      line.stopBitsText, line.flowControlText}));
    OpenCloseReadScanf(ui->Distance->isChecked());
    OpenCloseReadIntensity(ui->Intensity->isChecked());
    serialComm->OpenSendReadSimulation();
    serialComm->ReadSensorAllDataSlots();
}

// The link counts as open only once the socket is connected; TcpConnected or
// EthernetSocketError carries the outcome.
void MainWindow::CreatEthernetPort(QString address, QHostAddress localAddress) {
    ConnectChangeEthernetModeSlot();
    EnterConnectingState();
    AbortEthernetConnect();
    const QHostAddress host(address);
    QAbstractSocket* socket = nullptr;
    if (scanDataBuffers.ethMode == ETHERNET_TCP) socket = tcpSocket;
    if (scanDataBuffers.ethMode == ETHERNET_UDP) socket = udpSocket;
    if (!socket || host.protocol() != QAbstractSocket::IPv4Protocol) {
        ReportOpenFailure(Text("以太网连接失败", "Ethernet Open error"));
        return;
    }
    // Any free port; a failed bind leaves the system to choose the address.
    if (!localAddress.isNull()) tcpSocket->bind(localAddress, 0);
    ethernetAddress = address;
    ethernetConnecting = true;
    connectTimer->start();
    socket->connectToHost(host, ScannerPort, QIODevice::ReadWrite);
}

void MainWindow::EthernetConnected() {
    if (!ethernetConnecting) return;
    ethernetConnecting = false;
    connectTimer->stop();
    EnterConnectedState();
    ShowStatus(EthernetConnectedStatus(language == LANGUAGE_ENGLISH, ethernetAddress));
    serialComm->ReadSensorAllDataSlots();
    OpenCloseReadScanf(ui->Distance->isChecked());
    OpenCloseReadIntensity(ui->Intensity->isChecked());
    serialComm->OpenSendReadSimulation();
}

// A refused or unreachable address, or no answer within the connect time.
void MainWindow::EthernetConnectFailed() {
    if (!ethernetConnecting) return;
    AbortEthernetConnect();
    ReportOpenFailure(Text("以太网连接失败", "Ethernet Open error"));
}

// A TCP link that drops while open goes the way of a vanished serial device.
void MainWindow::TcpSocketError() {
    if (ethernetConnecting)
        EthernetConnectFailed();
    else if (linkOpen)
        ReportLinkLost(tcpSocket->errorString());
}

// Only the loss of the device counts; every other error is left to the link's time-outs.
void MainWindow::handleError(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::ResourceError && serialPort->isOpen())
        ReportLinkLost(serialPort->errorString());
}

void MainWindow::ReportLinkLost(const QString& reason) {
    if (reportingLoss) return;  // the device keeps failing while the box is up
    const QScopedValueRollback<bool> reporting(reportingLoss, true);
    PromptCritical(this, "Critical Error", reason);
    CloseSerialPort();
}

void MainWindow::CloseSerialPort() {
    linkOpen = false;
    ethernetConnecting = false;
    connectTimer->stop();
    IOPortDisplayer(0, 0);
    serialComm->CloseSendReadScanf();
    serialComm->CloseSendReadIntensity();
    serialComm->CloseSendReadSimulation();
    serialComm->ResetCommState();
    serialComm->StopOverTimer();
    ui->Connection->setEnabled(true);
    EnableCurrentSettingsAction();
    for (QAction* action : LinkActions()) action->setEnabled(false);
    ui->IOSimulation->setChecked(false);
    ui->IOSimulation->setEnabled(false);
    ui->IOSimulationDock->hide();
    ui->SelfCheck->setChecked(false);
    ui->SelfCheck->setEnabled(false);
    ui->SelfCheckDock->hide();
    optionScene->paintOutline->hide();
    optionScene->paintStrength->hide();
    ShowStatus("Disconnected");
    ui->SerialConnection->setEnabled(true);
    ui->EthernetConnection->setEnabled(true);
    serialPort->close();
    tcpSocket->close();
    udpSocket->close();
    serialComm->CloseSerialPortSlots();
}

QList<QAction*> MainWindow::LinkActions() const {
    return {ui->DisConnection, ui->ReadAllSetting, ui->WriteAllSetting, ui->SoftReboot,
            ui->SensorInformation};
}

void MainWindow::EnterConnectingState() {
    ui->SerialSetting->setEnabled(false);
    ui->EthnernetSetting->setEnabled(false);
}

void MainWindow::EnterConnectedState() {
    linkOpen = true;
    for (QAction* action :
         {ui->SerialConnection, ui->EthernetConnection, ui->Connection, ui->SerialSetting})
        action->setEnabled(false);
    for (QAction* action : LinkActions()) action->setEnabled(true);
    ui->IOSimulation->setEnabled(true);
    ui->SelfCheck->setEnabled(true);
}

// A failed open leaves the window ready for another try with the same mode.
void MainWindow::ReportOpenFailure(const QString& text) {
    PromptCritical(this, Text("错误", "Error"), text);
    ShowStatus(Text("打开错误", "Open error"));
    EnableCurrentSettingsAction();
}

void MainWindow::EnableCurrentSettingsAction() {
    if (scanDataBuffers.connType == CONNECT_SERIAL) ui->SerialSetting->setEnabled(true);
    if (scanDataBuffers.connType == CONNECT_ETHERNET) ui->EthnernetSetting->setEnabled(true);
}

void MainWindow::ConnectLinkDevices() {
    connectTimer = new QTimer(this);
    connectTimer->setSingleShot(true);
    connectTimer->setInterval(EthernetConnectTimeoutMs);
    connect(connectTimer, &QTimer::timeout, this, &MainWindow::EthernetConnectFailed);
    for (QAbstractSocket* socket :
         {static_cast<QAbstractSocket*>(tcpSocket), static_cast<QAbstractSocket*>(udpSocket)})
        connect(socket, &QAbstractSocket::connected, this, &MainWindow::EthernetConnected);
    connect(tcpSocket, &QAbstractSocket::errorOccurred, this, &MainWindow::TcpSocketError);
    connect(udpSocket, &QAbstractSocket::errorOccurred, this, &MainWindow::EthernetConnectFailed);
}

void MainWindow::AbortEthernetConnect() {
    ethernetConnecting = false;
    connectTimer->stop();
    tcpSocket->abort();
    udpSocket->abort();
}

bool MainWindow::LinkDeviceOpen() const {
    return serialPort->isOpen() || tcpSocket->state() == QAbstractSocket::ConnectedState ||
           udpSocket->state() == QAbstractSocket::ConnectedState;
}

void MainWindow::ShowStatus(const QString& text) { ui->statusBar->showMessage(text); }

QString MainWindow::Text(const char* chinese, const char* english) const {
    return QString::fromUtf8(language == LANGUAGE_ENGLISH ? english : chinese);
}
