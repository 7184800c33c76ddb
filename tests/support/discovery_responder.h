#pragma once

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QVector>
#include <QtTest>
#include <memory>

#include "loopback_only.h"

// Scanners on loopback: receives the discovery searches on 0.0.0.0:1900 and answers them
// from scanner addresses of its own (127.0.0.x), as scanners on other hosts would.
class DiscoveryResponder {
public:
    struct Search {
        QHostAddress from;
        quint16 port;
        QHostAddress to;
        QByteArray data;
    };

    bool Listen() {
        if (!listener.bind(QHostAddress::AnyIPv4, 1900,
                           QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
            return false;
        QObject::connect(&listener, &QUdpSocket::readyRead, [this] {
            while (listener.hasPendingDatagrams()) {
                const QNetworkDatagram d = listener.receiveDatagram();
                searches.append(
                    {d.senderAddress(), quint16(d.senderPort()), d.destinationAddress(), d.data()});
            }
        });
        return true;
    }

    // Sends `reply` from the scanner address to the socket that sent `search`.
    static void Answer(const QString& scanner, const QByteArray& reply, const Search& search) {
        QUdpSocket socket;
        if (!socket.bind(QHostAddress(scanner), 0)) qFatal("cannot bind %s", qPrintable(scanner));
        socket.writeDatagram(reply, search.from, search.port);
    }

    // Answers the newest search.
    void Answer(const QString& scanner, const QByteArray& reply) const {
        Answer(scanner, reply, searches.last());
    }

    QVector<Search> searches;

private:
    QUdpSocket listener;
};

// Two scanners on loopback, as the tests call them.
inline const QString ScannerA = "127.0.0.2";
inline const QString ScannerB = "127.0.0.3";

// Base of the discovery tests: they skip outside a private network namespace, and each
// test function gets fresh scanners.
class DiscoveryTestCase : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<DiscoveryResponder> responder;
    // Runs before each test function, ahead of its scanners.
    virtual void PrepareSearch() {}

private slots:
    void initTestCase() { SKIP_UNLESS_ONLY_LOOPBACK(); }
    void init() {
        PrepareSearch();
        responder.reset(new DiscoveryResponder);
        QVERIFY(responder->Listen());
    }
    void cleanup() { responder.reset(); }
};
