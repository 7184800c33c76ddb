#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <functional>

class QComboBox;
class QUdpSocket;

// Finds scanners on the PC's networks: sends the SSDP search from every local IPv4
// address and lists each scanner that answers in an address list, with the interface
// mode it announced kept on its item. The start dialog and the Ethernet dialog each
// carry one, and show the search state beside the list from its signals.
class EthernetDiscovery : public QObject {
    Q_OBJECT

public:
    using AddressLookup = std::function<QList<QHostAddress>()>;

    static constexpr quint16 FirstLocalPort = 50000;
    static constexpr quint16 SearchPort = 1900;
    static constexpr int ModeRole = Qt::UserRole;  // item data: "MODE: TCP", "MODE: UDP"

    explicit EthernetDiscovery(QComboBox* addressList, QObject* parent = nullptr);
    ~EthernetDiscovery() override;

    // Replaces the lookup of the PC's own addresses (by default its host name resolved,
    // a blocking call) for every discovery; an empty function restores the default.
    // Tests hand in loopback addresses, or none to send nothing.
    static void SetAddressLookup(AddressLookup lookup);

    // Deletes the sockets of the last search, binds one socket per local IPv4 address
    // and sends the search from each. The list keeps its items until the first reply.
    void Search();
    // Ends the search: later replies are no longer read. The list stays.
    void DeleteSockets();
    // The mode announced by the chosen address; empty when it announced none.
    QString ChosenMode() const;

    const QList<QUdpSocket*>& clientSockets() const { return sockets; }
    const QList<QHostAddress>& localAddresses() const { return addresses; }

signals:
    // `sent`: the search went out from at least one address.
    void SearchStarted(bool sent);
    void SearchEnded();

public slots:
    void ReadReplies();

private:
    QUdpSocket* BindSocket(const QHostAddress& address, quint16& port);
    void AddAnswer(const QHostAddress& sender, const QString& mode);

    QComboBox* addressList;
    QList<QUdpSocket*> sockets;
    QList<QHostAddress> addresses;
    bool firstAnswerPending = false;  // the next answer replaces the previous search's list
};
