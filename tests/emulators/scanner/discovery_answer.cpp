#include "discovery_answer.h"

#include <QNetworkDatagram>

namespace {
constexpr quint16 kSearchPort = 1900;
}

DiscoveryAnswer::DiscoveryAnswer(Mode mode, QObject* parent) : QObject(parent), mode(mode) {
    connect(&listener, &QUdpSocket::readyRead, this, &DiscoveryAnswer::AnswerSearches);
}

bool DiscoveryAnswer::Listen() {
    // Replies leave from 127.0.0.1, so the address the editor lists is the one the
    // emulator's TCP and UDP listeners are bound to.
    return listener.bind(QHostAddress::AnyIPv4, kSearchPort,
                         QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint) &&
           sender.bind(QHostAddress(QHostAddress::LocalHost), 0);
}

QByteArray DiscoveryAnswer::Reply(const QByteArray& search, Mode mode) {
    // Any datagram that does not begin with "M-SEARCH" gets an empty reply, and AnswerSearches
    // drops it.
    if (!search.startsWith("M-SEARCH")) return QByteArray();
    QByteArray target;
    for (const QByteArray& line : search.split('\n'))
        if (line.startsWith("ST:")) target = line.trimmed();
    return "HTTP/1.1 200 OK\r\n"
           "CACHE-CONTROL: max-age=1800\r\n" +
           (target.isEmpty() ? QByteArray() : target + "\r\n") +
           (mode == Tcp ? "MODE: TCP\r\n" : "MODE: UDP\r\n") + "\r\n";
}

void DiscoveryAnswer::AnswerSearches() {
    // Every queued datagram is drained in one call.
    while (listener.hasPendingDatagrams()) {
        const QNetworkDatagram search = listener.receiveDatagram();
        const QByteArray reply = Reply(search.data(), mode);
        if (!reply.isEmpty())
            sender.writeDatagram(reply, search.senderAddress(),
                                 static_cast<quint16>(search.senderPort()));
    }
}
