#pragma once

#include <QSerialPort>
#include <QString>
#include <QTcpSocket>
#include <QUdpSocket>
#include <cstdint>

#include "scanner_endpoints.h"
#include "socat_pty_pair.h"

// The editor's three link devices and the emulated scanner's transports.
struct LinkTransports {
    ScannerEndpoints& endpoints;
    SocatPtyPair& pty;
    QSerialPort& serialPort;
    QTcpSocket& tcpSocket;
    QUdpSocket& udpSocket;
};

// Connects the editor's device of `transport` ("pty": a socat pair, "tcp" or "udp" on
// 127.0.0.1) to the scanner as the main window does, and sets the scan record's connection
// type and Ethernet mode to match. Returns the scanner's channel for it, or -1.
int ConnectTransport(const QString& transport, LinkTransports devices, int32_t* connType,
                     int32_t* ethMode);

// A data column "transport" with one row per transport.
void AddTransportRows();
