#include "ethernet_discovery.h"

#include <QComboBox>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QUdpSocket>

#include "discovery_codec.h"

namespace {
// Ports tried above a taken one: the start dialog and the Ethernet dialog search at the
// same time from the same addresses, and each must get its own replies.
constexpr int PortsTried = 64;

EthernetDiscovery::AddressLookup& InstalledLookup() {
    static EthernetDiscovery::AddressLookup lookup;
    return lookup;
}

QList<QHostAddress> HostAddresses() {
    return QHostInfo::fromName(QHostInfo::localHostName()).addresses();
}

QList<QHostAddress> LocalAddresses() {
    const auto& lookup = InstalledLookup();
    return lookup ? lookup() : HostAddresses();
}
}  // namespace

EthernetDiscovery::EthernetDiscovery(QComboBox* addressList, QObject* parent)
    : QObject(parent), addressList(addressList) {}

// Silent: whoever shows the search state may already be gone.
EthernetDiscovery::~EthernetDiscovery() {
    blockSignals(true);
    DeleteSockets();
}

void EthernetDiscovery::SetAddressLookup(AddressLookup lookup) {
    InstalledLookup() = std::move(lookup);
}

void EthernetDiscovery::Search() {
    DeleteSockets();
    addresses.clear();
    for (const QHostAddress& address : LocalAddresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol) addresses.append(address);

    quint16 port = FirstLocalPort;
    for (const QHostAddress& address : addresses) {
        QUdpSocket* socket = BindSocket(address, port);
        if (!socket) continue;
        ++port;
        connect(socket, &QUdpSocket::readyRead, this, &EthernetDiscovery::ReadReplies);
        sockets.append(socket);
    }

    firstAnswerPending = true;
    const QByteArray search = DiscoverySearchDatagram(QStringLiteral(SUITE_SEARCH_DOMAIN));
    for (QUdpSocket* socket : sockets)
        socket->writeDatagram(search, QHostAddress::Broadcast, SearchPort);
    emit SearchStarted(!sockets.isEmpty());
}

// Binds to `port` or, when another socket holds it, to the next free one; leaves `port`
// at the bound number. An address that cannot be bound at all gets no socket.
QUdpSocket* EthernetDiscovery::BindSocket(const QHostAddress& address, quint16& port) {
    for (int tries = 0; tries < PortsTried && port != 0; ++tries, ++port) {
        auto* socket = new QUdpSocket;
        if (socket->bind(address, port, QAbstractSocket::DontShareAddress)) return socket;
        const bool taken = socket->error() == QAbstractSocket::AddressInUseError;
        delete socket;
        if (!taken) return nullptr;
    }
    return nullptr;
}

void EthernetDiscovery::DeleteSockets() {
    for (QUdpSocket* socket : sockets) {
        disconnect(socket, &QUdpSocket::readyRead, this, &EthernetDiscovery::ReadReplies);
        delete socket;
    }
    sockets.clear();
    emit SearchEnded();
}

QString EthernetDiscovery::ChosenMode() const {
    return addressList->currentData(ModeRole).toString();
}

void EthernetDiscovery::ReadReplies() {
    for (QUdpSocket* socket : sockets) {
        while (socket->hasPendingDatagrams()) {
            const QNetworkDatagram reply = socket->receiveDatagram();
            if (reply.senderAddress().isNull()) break;  // a failed read, not an answer
            AddAnswer(reply.senderAddress(), DiscoveryReplyMode(reply.data()));
        }
    }
}

// Each answering address is listed once per search; its latest announced mode stays on
// its item, so a connection to it uses its own mode whatever others answered.
void EthernetDiscovery::AddAnswer(const QHostAddress& sender, const QString& mode) {
    if (firstAnswerPending) {
        addressList->clear();
        firstAnswerPending = false;
    }
    const QString address = sender.toString();
    int item = addressList->findText(address);
    if (item < 0) {
        addressList->addItem(address);
        item = addressList->count() - 1;
    }
    if (!mode.isEmpty()) addressList->setItemData(item, mode, ModeRole);
}
