/*
 * Connects one emulated scanner to three local transports. The constructor routes each transport's
 * incoming bytes to ScannerPeer::Receive under that transport's channel, and routes the emulator's
 * Transmit and HangUp signals back here, where the channel picks the transport. Only one TCP
 * client and one UDP sender are answered at a time: a new connection replaces the old client, and
 * each datagram resets the UDP reply address.
 */
#include "scanner_endpoints.h"

#include <QNetworkDatagram>

#include "scanner_peer.h"

ScannerEndpoints::ScannerEndpoints(ScannerPeer* emulator, QObject* parent)
    : QObject(parent), emulator(emulator) {
    connect(emulator, &ScannerPeer::Transmit, this, &ScannerEndpoints::Transmit);
    connect(emulator, &ScannerPeer::HangUp, this, &ScannerEndpoints::HangUp);
    connect(&serialPort, &QSerialPort::readyRead, this,
            [this] { this->emulator->Receive(ChannelSerial, serialPort.readAll()); });
    connect(&tcpServer, &QTcpServer::newConnection, this, &ScannerEndpoints::AcceptTcpClient);
    connect(&udpSocket, &QUdpSocket::readyRead, this, &ScannerEndpoints::ReadUdp);
}

bool ScannerEndpoints::OpenSerial(const QString& path) {
    serialPort.setPortName(path);
    serialPort.setBaudRate(QSerialPort::Baud115200);
    if (!serialPort.open(QIODevice::ReadWrite)) return false;
    // Discards bytes already waiting in the port, so stale bytes never reach the emulator.
    serialPort.clear();
    return true;
}

bool ScannerEndpoints::ListenTcp(quint16 port) {
    return tcpServer.listen(QHostAddress::LocalHost, port);
}

bool ScannerEndpoints::ListenUdp(quint16 port) {
    return udpSocket.bind(QHostAddress::LocalHost, port);
}

void ScannerEndpoints::DropTcpClient() {
    if (tcpClient) tcpClient->abort();
}

void ScannerEndpoints::HangUp(int channel) {
    if (channel == ChannelTcp) DropTcpClient();
    if (channel == ChannelSerial) serialPort.close();
}

void ScannerEndpoints::AcceptTcpClient() {
    while (QTcpSocket* next = tcpServer.nextPendingConnection()) {
        // Each new connection replaces the served client, and the old socket is deleted after this
        // handler returns.
        if (tcpClient) tcpClient->deleteLater();
        tcpClient = next;
        next->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(next, &QTcpSocket::readyRead, this,
                [this, next] { emulator->Receive(ChannelTcp, next->readAll()); });
        connect(next, &QTcpSocket::disconnected, next, &QObject::deleteLater);
        // Passes on bytes that arrived before the readyRead connection was made.
        if (next->bytesAvailable() > 0) emulator->Receive(ChannelTcp, next->readAll());
    }
}

void ScannerEndpoints::ReadUdp() {
    while (udpSocket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = udpSocket.receiveDatagram();
        udpPeer = datagram.senderAddress();
        udpPeerPort = static_cast<quint16>(datagram.senderPort());
        emulator->Receive(ChannelUdp, datagram.data());
    }
}

void ScannerEndpoints::Transmit(int channel, const QByteArray& bytes) {
    // Bytes for a channel that has no open device, no client or no UDP sender yet are dropped.
    if (channel == ChannelSerial && serialPort.isOpen()) {
        serialPort.write(bytes);
    } else if (channel == ChannelTcp && tcpClient) {
        tcpClient->write(bytes);
    } else if (channel == ChannelUdp && udpPeerPort != 0) {
        udpSocket.writeDatagram(bytes, udpPeer, udpPeerPort);
    }
}
