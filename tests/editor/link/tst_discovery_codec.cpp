/*
 * Checks the two pure functions of the discovery codec: the search datagram built from a domain,
 * compared byte for byte, and the mode read out of a reply. Neither needs a socket, so the test
 * runs without a widget application.
 */
#include <QtTest>

#include "discovery_codec.h"

class TestDiscoveryCodec : public QObject {
    Q_OBJECT
private slots:
    void searchDatagramIsExact() {
        const QByteArray datagram = DiscoverySearchDatagram("example.com");
        QCOMPARE(datagram, QByteArray("M-SEARCH * HTTP/1.1\r\n"
                                      "HOST: 239.255.255.250:1900\r\n"
                                      "MAN: \"ssdp:discover\"\r\n"
                                      "MX: 1\r\n"
                                      "ST: urn:example-com:device:QJ-10:1.0\r\n"));
        // The datagram is 105 fixed bytes plus the domain, whose dot comes out as a dash in the ST
        // line. That gives 105 + 11 for example-com and 105 + 17 for maker-example-org.
        QCOMPARE(datagram.size(), 105 + int(strlen("example-com")));
        QVERIFY(!datagram.contains('\0'));
        QCOMPARE(DiscoverySearchDatagram("maker-example-org").size(), 105 + 17);
    }

    void replyModes_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("mode");
        QTest::newRow("TCP") << QByteArray("HTTP/1.1 200 OK\r\nMODE: TCP\r\n") << "MODE: TCP";
        QTest::newRow("UDP") << QByteArray("HTTP/1.1 200 OK\r\nMODE: UDP\r\n") << "MODE: UDP";
        QTest::newRow("at the very end") << QByteArray("x MODE: UDP") << "MODE: UDP";
        // A mode counts only as MODE: TCP or MODE: UDP, in upper case with one blank. Text may
        // follow, so TCPSERVER reads as TCP. A zero byte inside the mode word gives no mode, but
        // one after it does not matter. Only the first MODE: is looked at, and an empty or cut-off
        // reply gives an empty string.
        QTest::newRow("runs on") << QByteArray("MODE: TCPSERVER") << "MODE: TCP";
        QTest::newRow("no blank") << QByteArray("MODE:TCP\r\n") << "";
        QTest::newRow("lower case") << QByteArray("mode: tcp\r\n") << "";
        QTest::newRow("other mode") << QByteArray("MODE: RAW\r\n") << "";
        QTest::newRow("zero byte inside") << QByteArray("MODE: T\0CP\r\n", 12) << "";
        QTest::newRow("zero byte after") << QByteArray("MODE: UDP\0\r\n", 12) << "MODE: UDP";
        QTest::newRow("ends inside") << QByteArray("HTTP/1.1 200 OK\r\nMODE: TC") << "";
        QTest::newRow("first MODE counts") << QByteArray("MODE: XYZ MODE: TCP") << "";
        QTest::newRow("none") << QByteArray("HTTP/1.1 200 OK\r\n") << "";
        QTest::newRow("empty") << QByteArray() << "";
    }
    void replyModes() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, mode);
        QCOMPARE(DiscoveryReplyMode(reply), mode);
    }
};

QTEST_GUILESS_MAIN(TestDiscoveryCodec)
#include "tst_discovery_codec.moc"
