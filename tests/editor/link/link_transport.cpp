/*
 * Connects the editor's serial, TCP or UDP device to the emulated scanner for a named transport,
 * and sets the caller's connection type and Ethernet mode to match. LinkTransports holds
 * references, so passing it by value still opens the caller's own devices.
 */
#include "link_transport.h"

#include <QtTest>

#include "event_wait.h"
#include "link_types.h"

namespace {
bool ConnectSerial(LinkTransports d) {
    // The socat pair must be running before the emulator opens its end; the editor then opens the
    // other end.
    if (!d.pty.Start() || !d.endpoints.OpenSerial(d.pty.DeviceEnd())) return false;
    d.serialPort.setPortName(d.pty.EditorEnd());
    if (!d.serialPort.open(QIODevice::ReadWrite)) return false;
    // Drops bytes already buffered in either direction before the test begins.
    d.serialPort.clear();
    return true;
}

bool ConnectTcp(LinkTransports d) {
    // Listens on port 0, then reads back the bound port through TcpPort.
    if (!d.endpoints.ListenTcp(0)) return false;
    d.tcpSocket.connectToHost(QHostAddress::LocalHost, d.endpoints.TcpPort());
    // Far above what a loaded machine needs; a connection that comes ends the wait at once.
    return d.tcpSocket.waitForConnected(60000) &&
           WaitUntil([&] { return d.endpoints.HasTcpClient(); }, 60000);
}

bool ConnectUdp(LinkTransports d) {
    if (!d.endpoints.ListenUdp(0)) return false;
    d.udpSocket.connectToHost(QHostAddress::LocalHost, d.endpoints.UdpPort());
    // UDP has no handshake, so an open socket is all that can be checked here.
    return d.udpSocket.isOpen();
}
}  // namespace

int ConnectTransport(const QString& transport, LinkTransports devices, int32_t* connType,
                     int32_t* ethMode) {
    if (transport == "pty") {
        *connType = CONNECT_SERIAL;
        return ConnectSerial(devices) ? ScannerEndpoints::ChannelSerial : -1;
    }
    *connType = CONNECT_ETHERNET;
    if (transport == "tcp") {
        *ethMode = ETHERNET_TCP;
        return ConnectTcp(devices) ? ScannerEndpoints::ChannelTcp : -1;
    }
    *ethMode = ETHERNET_UDP;
    // Any name other than "pty" or "tcp" ends up here as UDP.
    return ConnectUdp(devices) ? ScannerEndpoints::ChannelUdp : -1;
}

void AddTransportRows() {
    // The row values are the strings that ConnectTransport compares against.
    QTest::addColumn<QString>("transport");
    QTest::newRow("pty") << "pty";
    QTest::newRow("tcp") << "tcp";
    QTest::newRow("udp") << "udp";
}
