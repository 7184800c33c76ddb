/*
 * Checks SingleSocketDiscovery against a responder from the fixture, which records each search
 * datagram and can answer it. Search broadcasts one datagram from a socket that the first search
 * binds and later searches keep using. Replies land in the DiscoveryReplyList returned by Replies,
 * one row per datagram, holding the sender's address and any MODE line. Addresses flattens that
 * list for comparison, and StartSearch waits until the responder has the first search before a
 * slot answers it.
 */
#include <QtTest>

#include "discovery_reply_list.h"
#include "single_socket_discovery.h"
#include "single_socket_fixture.h"

namespace {
// Keeps the rows in list order, so a comparison also checks arrival order and duplicates.
QStringList Addresses(const DiscoveryReplyList& list) {
    QStringList addresses;
    for (int row = 0; row < list.rowCount(); ++row) addresses << list.AddressAt(row);
    return addresses;
}
}  // namespace

class TestSingleSocketDiscovery : public SingleSocketTestCase {
    Q_OBJECT

    // A discovery whose first search has arrived at the responder.
    void StartSearch(SingleSocketDiscovery& discovery) {
        discovery.Search();
        QTRY_COMPARE(responder->searches.size(), 1);
    }

private slots:
    void oneSearchIsOneExactDatagramToTheBroadcastAddress() {
        SingleSocketDiscovery discovery;
        StartSearch(discovery);
        // The wait gives a second datagram time to arrive, and the count must still be one.
        QTest::qWait(100);
        QCOMPARE(responder->searches.size(), 1);
        QCOMPARE(responder->searches[0].data, ExpectedSearch());
        // QHostAddress::Broadcast is the limited broadcast address 255.255.255.255.
        QCOMPARE(responder->searches[0].to, QHostAddress(QHostAddress::Broadcast));
    }

    // The socket is bound by the first search where the platform chooses, and kept: later
    // searches leave from the same port, and late replies to an earlier one still count.
    void everySearchLeavesFromTheSameSocket() {
        SingleSocketDiscovery discovery;
        // Before any search the local address is still null; after the first search it is Any, on
        // the port the platform picked.
        QCOMPARE(discovery.LocalAddress(), QHostAddress());
        StartSearch(discovery);
        QUdpSocket* socket = DiscoverySocket(discovery);
        QVERIFY(socket->localPort() != 0);
        QCOMPARE(responder->searches[0].port, socket->localPort());
        QCOMPARE(discovery.LocalAddress(), QHostAddress(QHostAddress::Any));

        // Copied before the second search, so the first search's port can be compared and answered
        // afterwards.
        const DiscoveryResponder::Search first = responder->searches[0];
        discovery.Search();
        QTRY_COMPARE(responder->searches.size(), 2);
        QCOMPARE(DiscoverySocket(discovery), socket);
        QCOMPARE(responder->searches[1].port, first.port);
        // Goes to the port of the first search, which the second search shares.
        DiscoveryResponder::Answer(ScannerA, "MODE: TCP", first);
        QTRY_COMPARE(Addresses(*discovery.Replies()), QStringList{ScannerA});
    }

    void repliesOfOneSearch_data() {
        QTest::addColumn<QStringList>("scanners");
        QTest::addColumn<bool>("atOnce");
        // The same scanner answering twice is listed twice.
        QTest::newRow("two scanners at one notification")
            << QStringList{ScannerA, ScannerB} << true;
        QTest::newRow("two scanners, one notification each")
            << QStringList{ScannerA, ScannerB} << false;
        QTest::newRow("one scanner twice at one notification")
            << QStringList{ScannerA, ScannerA} << true;
        QTest::newRow("one scanner twice, one notification each")
            << QStringList{ScannerA, ScannerA} << false;
    }
    // Every reply stays listed, in arrival order and in its IPv4 form, however the replies
    // are spread over notifications.
    void repliesOfOneSearch() {
        QFETCH(QStringList, scanners);
        QFETCH(bool, atOnce);
        SingleSocketDiscovery discovery;
        StartSearch(discovery);
        QStringList expected;
        for (const QString& scanner : scanners) {
            // With atOnce every answer is sent before any wait, so one readiness notification may
            // carry several; otherwise each answer is waited for in turn.
            responder->Answer(scanner, "HTTP/1.1 200 OK\r\nMODE: TCP\r\n");
            expected << scanner;
            if (!atOnce) QTRY_COMPARE(Addresses(*discovery.Replies()), expected);
        }
        QTRY_COMPARE(Addresses(*discovery.Replies()), expected);
    }

    // Any datagram that comes back answers the search, whatever it holds.
    void anyDatagramIsAReply_data() {
        // The mode column holds the MODE line found anywhere in the reply, without its line
        // ending, and is empty when the reply has none; an empty datagram still makes a row.
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("mode");
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("no marker") << QByteArray("HTTP/1.1 200 OK\r\n") << "";
        QTest::newRow("zero bytes only") << QByteArray(64, '\0') << "";
        QTest::newRow("marker after 8000 bytes") << QByteArray(8000, 'x') + "MODE: UDP\r\n"
                                                 << "MODE: UDP";
    }
    void anyDatagramIsAReply() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, mode);
        SingleSocketDiscovery discovery;
        StartSearch(discovery);
        responder->Answer(ScannerB, reply);
        QTRY_COMPARE(discovery.Replies()->rowCount(), 1);
        // The address comes from the datagram's sender, not from its contents.
        QCOMPARE(discovery.Replies()->AddressAt(0), ScannerB);
        QCOMPARE(discovery.Replies()->ModeAt(0), mode);
    }

    // A new search starts a new list; the replies of the old one are gone at once.
    void aNewSearchEmptiesTheList() {
        SingleSocketDiscovery discovery;
        StartSearch(discovery);
        AnswerAtOnce(1, {ScannerA, ScannerB}, "MODE: TCP");
        QTRY_COMPARE(discovery.Replies()->rowCount(), 2);
        discovery.Search();
        // Checked without waiting, so the list must already be empty when Search returns.
        QCOMPARE(discovery.Replies()->rowCount(), 0);
        AnswerAtOnce(2, {ScannerB}, "MODE: UDP");
        // Only the answer to the new search is listed; nothing from the first search is left.
        QTRY_COMPARE(Addresses(*discovery.Replies()), QStringList{ScannerB});
    }

    void aNotificationWithNothingPendingKeepsTheList() {
        SingleSocketDiscovery discovery;
        StartSearch(discovery);
        AnswerAtOnce(1, {ScannerA}, "MODE: TCP");
        QTRY_COMPARE(discovery.Replies()->rowCount(), 1);
        // Called directly with no datagram pending, it must neither clear nor change the rows.
        discovery.ReadReplies();
        QCOMPARE(Addresses(*discovery.Replies()), QStringList{ScannerA});
    }
};

QTEST_GUILESS_MAIN(TestSingleSocketDiscovery)
#include "tst_single_socket_discovery.moc"
