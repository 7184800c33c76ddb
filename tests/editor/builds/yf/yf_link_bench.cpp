#include "yf_link_bench.h"

YfLinkBench::YfLinkBench(const QString& transport) {
    channel = ConnectTransport(transport, {endpoints, pty, serialPort, tcpSocket, udpSocket},
                               &scan.connType, &scan.ethMode);
    ready = channel >= 0;
    link = std::make_unique<SERIAL_COMM>(&serialPort, &scan, &areas, &para, &tcpSocket, &udpSocket,
                                         progress);
    link->SetLanguageEnglish();
}

YfLinkBench::~YfLinkBench() { link.reset(); }

void YfLinkBench::SendToLink(const QByteArray& bytes) { emit emulator.Transmit(channel, bytes); }
