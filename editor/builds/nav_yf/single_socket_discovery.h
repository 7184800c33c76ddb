#pragma once

#include <QHostAddress>
#include <QObject>

class DiscoveryReplyList;
class QUdpSocket;

// Finds scanners from one UDP socket that lives as long as its owner. The socket is never
// bound here: the first search binds it where the platform chooses, and the replies to
// every later search come back to that same port.
class SingleSocketDiscovery : public QObject {
    Q_OBJECT

public:
    static constexpr quint16 SearchPort = 1900;

    explicit SingleSocketDiscovery(QObject* parent = nullptr);

    // Empties the list and broadcasts one search; the replies are read as they come.
    void Search();
    DiscoveryReplyList* Replies() const { return replies; }
    // Where the socket is bound: what a connection to a found scanner goes out from.
    QHostAddress LocalAddress() const;

signals:
    // `sent`: the search left the socket.
    void SearchStarted(bool sent);

public slots:
    void ReadReplies();

private:
    QUdpSocket* discoverySocket;
    DiscoveryReplyList* replies;
};
