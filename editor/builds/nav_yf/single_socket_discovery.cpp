#include "single_socket_discovery.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include "discovery_codec.h"
#include "discovery_reply_list.h"

namespace {
// The never-bound socket is dual-stack, so an IPv4 scanner's address comes as
// "::ffff:192.168.1.88"; the list shows and hands on its IPv4 form.
QString ScannerAddressText(const QHostAddress& sender) {
    bool isIPv4 = false;
    const quint32 ipv4 = sender.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(ipv4).toString() : sender.toString();
}
}  // namespace

SingleSocketDiscovery::SingleSocketDiscovery(QObject* parent)
    : QObject(parent),
      discoverySocket(new QUdpSocket(this)),
      replies(new DiscoveryReplyList(this)) {
    connect(discoverySocket, &QUdpSocket::readyRead, this, &SingleSocketDiscovery::ReadReplies);
}

// The list is emptied here rather than at each arrival, so that every reply to this
// search stays listed however the replies are spread over notifications.
void SingleSocketDiscovery::Search() {
    replies->Clear();
    const qint64 sent =
        discoverySocket->writeDatagram(DiscoverySearchDatagram(QStringLiteral(SUITE_SEARCH_DOMAIN)),
                                       QHostAddress::Broadcast, SearchPort);
    emit SearchStarted(sent >= 0);
}

QHostAddress SingleSocketDiscovery::LocalAddress() const { return discoverySocket->localAddress(); }

void SingleSocketDiscovery::ReadReplies() {
    while (discoverySocket->hasPendingDatagrams()) {
        const QNetworkDatagram reply = discoverySocket->receiveDatagram();
        if (!reply.isValid()) break;  // a failed read, not an answer
        replies->AddReply(ScannerAddressText(reply.senderAddress()), reply.data());
    }
}
