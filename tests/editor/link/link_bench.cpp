#include "link_bench.h"

#include <QtTest>

LinkBench::LinkBench(const QString& transport) {
    channel = ConnectTransport(transport, {endpoints, pty, serialPort, tcpSocket, udpSocket},
                               &scan.connType, &scan.ethMode);
    ready = channel >= 0;
    link = std::make_unique<SERIAL_COMM>(&serialPort, &scan, &areas, &para, &control, &tcpSocket,
                                         &udpSocket, progress, &led);
    link->SetLanguageEnglish();
}

LinkBench::~LinkBench() { link.reset(); }

void LinkBench::SendToLink(const QByteArray& bytes) { emit emulator.Transmit(channel, bytes); }

bool LinkBench::AwaitRequests(int count, int timeoutMs) {
    return QTest::qWaitFor([&] { return emulator.requests.size() >= count; }, timeoutMs);
}
