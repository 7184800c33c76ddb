// Connecting and disconnecting the link over serial, TCP and UDP.
#include <QHostAddress>
#include <QScopedValueRollback>
#include <QSignalBlocker>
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
#include "serial_device_loss.h"
#include "settingsdialog.h"
#include "status_texts.h"
#include "ui_mainwindow.h"
#include "user_prompt.h"

namespace {

constexpr quint16 ScannerPort = 8080;
constexpr int EthernetConnectTimeoutMs = 3000;

}  // namespace

// A mode switch away from the link being connected or open abandons it first.
void MainWindow::ConnectChangeUSARTModeSlot() {
    if (linkState->BoundToOtherLink(CONNECT_SERIAL)) CloseSerialPort();
    ui->EthernetConnection->setChecked(false);
    ui->SerialConnection->setChecked(true);
    ui->EthnernetSetting->setEnabled(false);
    ui->SerialSetting->setEnabled(true);
    scanDataBuffers.connType = CONNECT_SERIAL;
    EnableLinkModeWidgets(CONNECT_SERIAL);
}

void MainWindow::ConnectChangeEthernetModeSlot() {
    if (linkState->BoundToOtherLink(CONNECT_ETHERNET)) CloseSerialPort();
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

// A link opens again on the port and settings, or the scanner and its mode, last chosen, by
// the start dialog or the settings dialog of the link; only before any choice does the
// settings dialog's current one count.
void MainWindow::OpenSerialPort() {
    if (scanDataBuffers.connType == CONNECT_SERIAL) {
        if (serialLine)
            OpenSerialLine(*serialLine);
        else
            settingsDialog->update();
    }
    if (scanDataBuffers.connType == CONNECT_ETHERNET) {
        if (ethernetEndpoint)
            OpenEthernetEndpoint(*ethernetEndpoint);
        else
            ethernetDialog->update();
    }
}

// The start dialog names only the port; the line settings are the serial settings dialog's.
void MainWindow::CreatOpenSerialPort(QString portName) {
    SettingsDialog::Settings line = settingsDialog->settings();
    line.portName = portName;
    OpenSerialLine(line);
}

void MainWindow::OpenSerialLine(const SettingsDialog::Settings& line) {
    ConnectChangeUSARTModeSlot();
    AbandonLink();
    linkState->Connect(CONNECT_SERIAL);
    serialLine = line;
    serialPort->setPortName(line.portName);
    serialPort->setBaudRate(line.baudRate);
    serialPort->setDataBits(QSerialPort::DataBits(line.dataBits));
    serialPort->setParity(QSerialPort::Parity(line.parity));
    serialPort->setStopBits(QSerialPort::StopBits(line.stopBits));
    serialPort->setFlowControl(QSerialPort::FlowControl(line.flowControl));
    if (!serialPort->open(QIODevice::ReadWrite)) {
        ReportOpenFailure(SerialOpenFailedText(language, line.portName));
        return;
    }
    linkState->Open(CONNECT_SERIAL);
    StartPolls();
    serialComm->ReadSensorAllDataSlots();
}

void MainWindow::CreatEthernetPort(QString address) { CreatEthernetPort(address, QHostAddress()); }

// The dialogs announce the scanner's mode before its address.
void MainWindow::CreatEthernetPort(QString address, QHostAddress localAddress) {
    OpenEthernetEndpoint({address, localAddress, scanDataBuffers.ethMode});
}

// The link counts as open only once the socket is connected; EthernetConnected or
// EthernetConnectFailed carries the outcome.
void MainWindow::OpenEthernetEndpoint(const EthernetEndpoint& endpoint) {
    ConnectChangeEthernetModeSlot();
    AbandonLink();
    // close() leaves a socket connecting, or sending what it still holds; it would refuse
    // the bind and the connect.
    AbortEthernetConnect();
    linkState->Connect(CONNECT_ETHERNET);
    ethernetEndpoint = endpoint;
    scanDataBuffers.ethMode = endpoint.mode;  // the link sends on the socket of this mode
    const QHostAddress host(endpoint.address);
    QAbstractSocket* socket = nullptr;
    if (endpoint.mode == ETHERNET_TCP) socket = tcpSocket;
    if (endpoint.mode == ETHERNET_UDP) socket = udpSocket;
    if (!socket || host.protocol() != QAbstractSocket::IPv4Protocol) {
        ReportOpenFailure(TextPair{"以太网连接失败", "Ethernet Open error"}.In(language));
        return;
    }
    // Any free port; a failed bind leaves the system to choose the address, so its error
    // must not fail the connect.
    if (!endpoint.localAddress.isNull()) {
        const QSignalBlocker quiet(tcpSocket);
        tcpSocket->bind(endpoint.localAddress, 0);
    }
    connectTimer->start();
    socket->connectToHost(host, ScannerPort, QIODevice::ReadWrite);
}

void MainWindow::EthernetConnected() {
    if (!linkState->Open(CONNECT_ETHERNET)) return;
    connectTimer->stop();
    serialComm->ReadSensorAllDataSlots();
    StartPolls();
}

// The scan and intensity polls as their View entries are checked, and the simulation poll.
void MainWindow::StartPolls() {
    OpenCloseReadScanf(ui->Distance->isChecked());
    OpenCloseReadIntensity(ui->Intensity->isChecked());
    serialComm->OpenSendReadSimulation();
}

bool MainWindow::EthernetConnectPending() const {
    return linkState->IsConnecting() && linkState->link() == CONNECT_ETHERNET;
}

// A refused or unreachable address, or no answer within the connect time.
void MainWindow::EthernetConnectFailed() {
    if (!EthernetConnectPending()) return;
    AbortEthernetConnect();
    ReportOpenFailure(TextPair{"以太网连接失败", "Ethernet Open error"}.In(language));
}

// A TCP link that drops while open goes the way of a vanished serial device.
void MainWindow::TcpSocketError() {
    if (EthernetConnectPending())
        EthernetConnectFailed();
    else if (linkState->IsOpen() && linkState->link() == CONNECT_ETHERNET)
        ReportLinkLost(tcpSocket->errorString());
}

// Only the loss of the device counts; every other error is left to the link's time-outs.
void MainWindow::handleError(QSerialPort::SerialPortError error) {
    const QString reason = CloseIfDeviceLost(serialPort, error);
    if (!reason.isNull()) ReportLinkLost(reason);
}

// The link closes before the box: left running under it, its progress would stay up and its
// time-outs would bring a second box. The one box also says what became of a transfer.
void MainWindow::ReportLinkLost(const QString& reason) {
    if (reportingLoss) return;  // the device keeps failing while the box is up
    const QScopedValueRollback<bool> reporting(reportingLoss, true);
    const QString cutShort = serialComm->TransferCutShortText();
    CloseSerialPort();
    PromptCritical(this, "Critical Error", cutShort.isEmpty() ? reason : reason + '\n' + cutShort);
}

void MainWindow::CloseSerialPort() {
    connectTimer->stop();
    IOPortDisplayer(0, 0);
    serialComm->CloseSendReadScanf();
    serialComm->CloseSendReadIntensity();
    serialComm->CloseSendReadSimulation();
    serialComm->ResetCommState();
    linkState->Close();
    serialPort->close();
    tcpSocket->close();
    udpSocket->close();
    serialComm->CloseSerialPortSlots();
}

QList<QAction*> MainWindow::LinkActions() const {
    return {ui->DisConnection, ui->ReadAllSetting, ui->WriteAllSetting, ui->SoftReboot,
            ui->SensorInformation};
}

// The one place where the window follows its link: actions, docks, scan items and status.
void MainWindow::ApplyLinkState(LINK_STATE::Phase phase) {
    if (phase == LINK_STATE::LINK_CONNECTING) {
        ui->SerialSetting->setEnabled(false);
        ui->EthnernetSetting->setEnabled(false);
    } else if (phase == LINK_STATE::LINK_OPEN) {
        for (QAction* action :
             {ui->SerialConnection, ui->EthernetConnection, ui->Connection, ui->SerialSetting})
            action->setEnabled(false);
        for (QAction* action : LinkActions()) action->setEnabled(true);
        for (const LinkDock& linkDock : LineLinkDocks()) linkDock.action->setEnabled(true);
        ShowStatus(ConnectedStatus());
    } else {
        ApplyClosedLink();
    }
}

void MainWindow::ApplyClosedLink() {
    ui->Connection->setEnabled(true);
    EnableCurrentSettingsAction();
    for (QAction* action : LinkActions()) action->setEnabled(false);
    for (const LinkDock& linkDock : LineLinkDocks()) {
        linkDock.action->setChecked(false);
        linkDock.action->setEnabled(false);
        linkDock.dock->hide();
    }
    optionScene->paintOutline->hide();
    optionScene->paintStrength->hide();
    ShowStatus("Disconnected");
    ui->SerialConnection->setEnabled(true);
    ui->EthernetConnection->setEnabled(true);
}

QString MainWindow::ConnectedStatus() const {
    if (linkState->link() == CONNECT_ETHERNET)
        return EthernetConnectedStatus(language, ethernetEndpoint->address);
    return SerialConnectedStatus(
        language, serialLine->portName,
        {serialLine->baudRateText, serialLine->dataBitsText, serialLine->parityText,
         serialLine->stopBitsText, serialLine->flowControlText});
}

// A failed open leaves the window closed and ready for another try with the same mode.
void MainWindow::ReportOpenFailure(const QString& text) {
    linkState->Close();
    PromptCritical(this, TextPair{"错误", "Error"}.In(language), text);
    ShowStatus(TextPair{"打开错误", "Open error"}.In(language));
}

// The link stays open, so the connected status would claim a scanner that never answered.
void MainWindow::ReportNoAnswer() {
    if (!linkState->IsOpen()) return;
    const QString where = linkState->link() == CONNECT_ETHERNET
                              ? ethernetEndpoint->address + ":" + QString::number(ScannerPort)
                              : serialPort->portName();
    ShowStatus(NoAnswerStatus(language, where));
}

// The scanner answered the user after the link gave up on it: the window is connected again,
// as a connect leaves it.
void MainWindow::ResumeAfterNoAnswer() {
    if (!linkState->IsOpen()) return;
    ShowStatus(ConnectedStatus());
    StartPolls();
}

void MainWindow::EnableCurrentSettingsAction() {
    if (scanDataBuffers.connType == CONNECT_SERIAL) ui->SerialSetting->setEnabled(true);
    if (scanDataBuffers.connType == CONNECT_ETHERNET) ui->EthnernetSetting->setEnabled(true);
}

void MainWindow::ConnectLinkDevices() {
    linkState = new LINK_STATE(this);
    connect(linkState, &LINK_STATE::PhaseChanged, this, &MainWindow::ApplyLinkState);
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

// A new open first gives up the connect under way, or the link still open.
void MainWindow::AbandonLink() {
    if (linkState->phase() != LINK_STATE::LINK_CLOSED) CloseSerialPort();
}

void MainWindow::AbortEthernetConnect() {
    connectTimer->stop();
    tcpSocket->abort();
    udpSocket->abort();
}

void MainWindow::ShowStatus(const QString& text) { ui->statusBar->showMessage(text); }
