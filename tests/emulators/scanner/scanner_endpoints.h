#pragma once

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

class ScannerPeer;

// The transports of an emulated scanner, all on this machine: a serial device (one end of
// a socat pty pair), a TCP server and a UDP socket on 127.0.0.1. Each feeds its bytes to the
// emulator under its own channel and sends the emulator's replies for that channel. The TCP
// server serves its newest client; UDP answers the sender of the last datagram.
class ScannerEndpoints : public QObject {
    Q_OBJECT
public:
    enum Channel { ChannelSerial = 0, ChannelTcp = 1, ChannelUdp = 2 };

    explicit ScannerEndpoints(ScannerPeer* emulator, QObject* parent = nullptr);

    bool OpenSerial(const QString& path);
    // Port 0 takes any free port; the ports report the one in use.
    bool ListenTcp(quint16 port);
    bool ListenUdp(quint16 port);
    quint16 TcpPort() const { return tcpServer.serverPort(); }
    quint16 UdpPort() const { return udpSocket.localPort(); }
    bool HasTcpClient() const { return !tcpClient.isNull(); }
    // Drops the TCP client, as a scanner that loses its link would.
    void DropTcpClient();
    // Ends the connection on `channel`: drops the TCP client or closes the serial device (the
    // owner of a pty pair stops it, so that the other end hangs up); UDP has no connection.
    void HangUp(int channel);

private:
    void AcceptTcpClient();
    void ReadUdp();
    void Transmit(int channel, const QByteArray& bytes);

    ScannerPeer* emulator;
    QSerialPort serialPort;
    QTcpServer tcpServer;
    QPointer<QTcpSocket> tcpClient;
    QUdpSocket udpSocket;
    QHostAddress udpPeer;
    quint16 udpPeerPort = 0;
};
