/*
 * Connects the link under test to in-process scanner endpoints over one transport per test row (a
 * pty pair, TCP or UDP), then builds a SERIAL_COMM on the bench's own port, sockets, buffers,
 * progress and LED display. `ready` records whether connecting worked. SendToLink hands bytes to
 * the link on the row's channel, and AwaitRequests waits until the emulator has recorded enough
 * requests.
 */
#include "link_bench.h"

#include <QtTest>

LinkBench::LinkBench(const QString& transport) {
    // Connecting comes first, so the link is handed a port or socket that is already open; the
    // link is built even when `ready` is false.
    ready = Connect(transport);
    link = std::make_unique<SERIAL_COMM>(&serialPort, &scan, &areas, &para, &control, &tcpSocket,
                                         &udpSocket, progress, &led);
    link->SetLanguageEnglish();
}

// Resetting here destroys the link before the members it points to, whatever their declaration
// order.
LinkBench::~LinkBench() { link.reset(); }

bool LinkBench::Connect(const QString& transport) {
    if (transport == "pty") {
        channel = ScannerEndpoints::ChannelSerial;
        scan.connType = CONNECT_SERIAL;
        if (!pty.Start() || !endpoints.OpenSerial(pty.DeviceEnd())) return false;
        serialPort.setPortName(pty.EditorEnd());
        if (!serialPort.open(QIODevice::ReadWrite)) return false;
        // Drops any bytes buffered before the test starts.
        serialPort.clear();
        return true;
    }
    scan.connType = CONNECT_ETHERNET;
    if (transport == "tcp") {
        channel = ScannerEndpoints::ChannelTcp;
        scan.ethMode = ETHERNET_TCP;
        // Port 0 lets the system pick a free port, read back through TcpPort.
        if (!endpoints.ListenTcp(0)) return false;
        tcpSocket.connectToHost(QHostAddress::LocalHost, endpoints.TcpPort());
        // Waits, each for up to 3000 ms, for the socket to connect and for the endpoint to accept
        // it.
        return tcpSocket.waitForConnected(3000) &&
               QTest::qWaitFor([this] { return endpoints.HasTcpClient(); }, 3000);
    }
    channel = ScannerEndpoints::ChannelUdp;
    scan.ethMode = ETHERNET_UDP;
    if (!endpoints.ListenUdp(0)) return false;
    udpSocket.connectToHost(QHostAddress::LocalHost, endpoints.UdpPort());
    // UDP has no handshake, so only the open socket is checked.
    return udpSocket.isOpen();
}

void LinkBench::SendToLink(const QByteArray& bytes) { emit emulator.Transmit(channel, bytes); }

bool LinkBench::AwaitRequests(int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return emulator.requests.size() >= count; }, timeoutMs);
}

void AddTransportRows() {
    QTest::addColumn<QString>("transport");
    QTest::newRow("pty") << "pty";
    QTest::newRow("tcp") << "tcp";
    QTest::newRow("udp") << "udp";
}
