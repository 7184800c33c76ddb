// The emulator answers the editor's discovery the way a scanner does, so the editor's
// Ethernet lists offer it without a device.
#include <QComboBox>
#include <QProcess>
#include <QtTest>

#include "discovery_answer.h"
#include "discovery_codec.h"
#include "ethernet_discovery.h"
#include "loopback_only.h"

// QTest runs each private slot as a test, and a slot named with a _data suffix supplies the rows
// for the slot of the same name.
class TestDiscoveryAnswer : public QObject {
    Q_OBJECT
private slots:
    void replyNamesTheMode_data() {
        QTest::addColumn<QByteArray>("search");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("announced");
        // Every row but the last sends the same search. The reply is expected to carry the ST line
        // checked at the end of replyNamesTheMode.
        const QByteArray search = DiscoverySearchDatagram("example.com");
        QTest::newRow("TCP") << search << int(DiscoveryAnswer::Tcp) << "MODE: TCP";
        QTest::newRow("UDP") << search << int(DiscoveryAnswer::Udp) << "MODE: UDP";
        // A NOTIFY datagram is not a search, so Reply must return nothing. DiscoveryReplyMode of
        // that empty reply must then give an empty string.
        QTest::newRow("no search, no reply")
            << QByteArray("NOTIFY * HTTP/1.1\r\n") << int(DiscoveryAnswer::Tcp) << "";
    }
    void replyNamesTheMode() {
        QFETCH(QByteArray, search);
        QFETCH(int, mode);
        QFETCH(QString, announced);
        const QByteArray reply =
            DiscoveryAnswer::Reply(search, static_cast<DiscoveryAnswer::Mode>(mode));
        // An empty expected mode stands for no reply at all. Comparing emptiness fails both when a
        // non-search gets a reply and when a search gets none.
        QCOMPARE(reply.isEmpty(), announced.isEmpty());
        QCOMPARE(DiscoveryReplyMode(reply), announced);
        if (!reply.isEmpty()) QVERIFY(reply.contains("ST: urn:example-com:device:QJ-10:1.0\r\n"));
    }

    // The program with --discovery: the editor's search from 127.0.0.1 lists the emulator's
    // address with the announced mode.
    void editorDiscoveryFindsTheProgram_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("announced");
        QTest::newRow("tcp") << "tcp"
                             << "MODE: TCP";
        QTest::newRow("udp") << "udp"
                             << "MODE: UDP";
    }
    void editorDiscoveryFindsTheProgram() {
        SKIP_UNLESS_ONLY_LOOPBACK();
        QFETCH(QString, mode);
        QFETCH(QString, announced);
        QProcess program;
        program.start(qEnvironmentVariable("SCANNER_EMULATOR"),
                      {"--tcp", "0", "--discovery", mode});
        QVERIFY(program.waitForStarted());
        QByteArray printed;
        // QTRY_VERIFY evaluates this expression again on each poll. The += keeps what earlier
        // polls read, so a line that arrives in pieces is still found.
        QTRY_VERIFY((printed += program.readAllStandardOutput()).contains("discovery 127.0.0.1"));

        // The lookup is replaced so the search uses the loopback address only; the empty lookup
        // set afterwards clears it for later tests.
        EthernetDiscovery::SetAddressLookup(
            [] { return QList<QHostAddress>{QHostAddress::LocalHost}; });
        QComboBox list;
        EthernetDiscovery discovery(&list);
        discovery.Search();
        // The emulator must be the one entry found.
        QTRY_COMPARE(list.count(), 1);
        QCOMPARE(list.currentText(), QString("127.0.0.1"));
        QCOMPARE(discovery.ChosenMode(), announced);
        EthernetDiscovery::SetAddressLookup({});

        program.terminate();
        QVERIFY(program.waitForFinished(3000));
    }

    void programRefusesAnUnknownMode() {
        QProcess program;
        program.start(qEnvironmentVariable("SCANNER_EMULATOR"), {"--discovery", "serial"});
        QVERIFY(program.waitForFinished(3000));
        // An unknown mode such as "serial" must make the program exit by itself with code 2 within
        // 3 s.
        QCOMPARE(program.exitCode(), 2);
    }
};

QTEST_MAIN(TestDiscoveryAnswer)
#include "tst_discovery_answer.moc"
