/*
 * Drives EthernetDiscovery against the local responder of BaseDiscoveryTestCase, with the host's
 * address list replaced through LookUp, to check how searches are sent and how answers fill a
 * combo box. Search sends one datagram from each IPv4 address on its own socket, with ports
 * counting up from 50000. Each answer adds its sender's address, with the reply's mode stored
 * under ModeRole. A later search keeps the old list until its own first answer arrives.
 * ListWithState wires SearchStarted and SearchEnded to a SearchStateLabel, so the tests can read
 * what the label beside an empty list says.
 */
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QUdpSocket>
#include <QVBoxLayout>
#include <QtTest>

#include "base_discovery_test_case.h"
#include "create_texts.h"
#include "discovery_codec.h"
#include "ethernet_discovery.h"
#include "search_state_label.h"

namespace {
void LookUp(const QStringList& addresses) {
    // The lambda holds its own copy of the addresses, and the lookup is asked at each Search.
    // Calling this between two searches therefore changes where the second search binds, as
    // repliesToAnOldSearchAreNotRead does.
    EthernetDiscovery::SetAddressLookup([addresses] {
        QList<QHostAddress> found;
        for (const QString& a : addresses) found.append(QHostAddress(a));
        return found;
    });
}

QStringList Items(const QComboBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
    return items;
}

QString ModeOf(const QComboBox& list, const QString& address) {
    // findText gives -1 for an address not in the list, and itemData then gives an empty variant,
    // so a missing address reads as an empty mode.
    return list.itemData(list.findText(address), EthernetDiscovery::ModeRole).toString();
}

// An address list on screen with the search state beside it, as the dialogs show them.
struct ListWithState {
    // Members are built in declaration order. The window comes first so the list and label can be
    // its children, then the discovery on the list, then the state that needs both. On
    // destruction, state and discovery go first and the window then deletes the two widgets.
    QWidget window;
    QComboBox* list = new QComboBox(&window);
    QLabel* label = new QLabel(&window);
    EthernetDiscovery discovery{list};
    SearchStateLabel state{label, list, kCreateNothingChosen};

    ListWithState() {
        QObject::connect(&discovery, &EthernetDiscovery::SearchStarted, &state,
                         &SearchStateLabel::SearchStarted);
        QObject::connect(&discovery, &EthernetDiscovery::SearchEnded, &state,
                         &SearchStateLabel::SearchEnded);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(label);
        window.show();
    }
    // What the label shows; empty when it is not on screen.
    QString Says() const { return label->isVisible() ? label->text() : QString(); }
};
}  // namespace

class TestEthernetDiscovery : public BaseDiscoveryTestCase {
    Q_OBJECT

    // A discovery that has searched once from 127.0.0.1 and whose search arrived.
    void StartSearch(EthernetDiscovery& discovery) {
        // Clearing first makes the wait count only this search's datagrams. One datagram arrives
        // for each socket that bound, which can be fewer than the looked-up addresses.
        responder->searches.clear();
        discovery.Search();
        QTRY_COMPARE(responder->searches.size(), discovery.clientSockets().size());
    }

private slots:
    void searchGoesOutFromEveryIPv4Address() {
        // ::1 is IPv6 and is skipped, so two sockets send. The order in which they reach the
        // responder is not fixed, hence the sort by port before checking.
        LookUp({"127.0.0.1", "::1", "127.0.0.4"});
        QComboBox list;
        EthernetDiscovery discovery(&list);
        discovery.Search();
        QCOMPARE(discovery.localAddresses(),
                 QList<QHostAddress>({QHostAddress("127.0.0.1"), QHostAddress("127.0.0.4")}));
        QTRY_COMPARE(responder->searches.size(), 2);
        std::sort(responder->searches.begin(), responder->searches.end(),
                  [](const auto& a, const auto& b) { return a.port < b.port; });
        const QByteArray expected = DiscoverySearchDatagram(SUITE_SEARCH_DOMAIN);
        // The suite's domain follows the same 105-plus-length rule that the codec test checks.
        QCOMPARE(expected.size(), 105 + QString(SUITE_SEARCH_DOMAIN).size());
        QCOMPARE(responder->searches[0].from, QHostAddress("127.0.0.1"));
        QCOMPARE(responder->searches[0].port, quint16(50000));
        QCOMPARE(responder->searches[0].data, expected);
        QCOMPARE(responder->searches[1].from, QHostAddress("127.0.0.4"));
        QCOMPARE(responder->searches[1].port, quint16(50001));
        QCOMPARE(responder->searches[1].data, expected);
    }

    void anUnbindableAddressLeavesItsPortToTheNext() {
        LookUp({"192.0.2.77", "127.0.0.1"});
        QComboBox list;
        EthernetDiscovery discovery(&list);
        StartSearch(discovery);
        QCOMPARE(discovery.localAddresses().size(), 2);
        QCOMPARE(discovery.clientSockets().size(), 1);
        QCOMPARE(discovery.clientSockets()[0]->localAddress(), QHostAddress("127.0.0.1"));
        QCOMPARE(discovery.clientSockets()[0]->localPort(), quint16(50000));
    }

    // The start dialog and the Ethernet dialog search at once from the same address:
    // each gets its own port and so its own replies.
    void twoDiscoveriesAtOnceEachHearTheirReplies() {
        QComboBox first, second;
        EthernetDiscovery a(&first), b(&second);
        a.Search();
        b.Search();
        QTRY_COMPARE(responder->searches.size(), 2);
        // b binds the next port because a already holds 50000. The responder can therefore tell
        // the two searches apart by port and answer each with a different scanner.
        QCOMPARE(a.clientSockets()[0]->localPort(), quint16(50000));
        QCOMPARE(b.clientSockets()[0]->localPort(), quint16(50001));
        for (const auto& search : responder->searches)
            DiscoveryResponder::Answer(search.port == 50000 ? ScannerA : ScannerB, "MODE: TCP",
                                       search);
        QTRY_COMPARE(Items(first), QStringList{ScannerA});
        QTRY_COMPARE(Items(second), QStringList{ScannerB});
    }

    void replyAddsItsSenderAndMode_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("mode");
        QTest::newRow("UDP") << QByteArray("HTTP/1.1 200 OK\r\nMODE: UDP\r\n") << "MODE: UDP";
        // As in the codec test, text after TCP is allowed, while a missing blank, lower case, a
        // zero byte or a cut-off mode leave the mode empty. The sender is listed in every row.
        QTest::newRow("runs on") << QByteArray("MODE: TCPX") << "MODE: TCP";
        QTest::newRow("no blank") << QByteArray("MODE:TCP") << "";
        QTest::newRow("lower case") << QByteArray("mode: udp") << "";
        QTest::newRow("zero byte") << QByteArray("MODE: U\0DP", 10) << "";
        QTest::newRow("ends inside") << QByteArray("MODE: UD") << "";
    }
    void replyAddsItsSenderAndMode() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, mode);
        QComboBox list;
        EthernetDiscovery discovery(&list);
        StartSearch(discovery);
        responder->Answer(ScannerA, reply);
        QTRY_COMPARE(Items(list), QStringList{ScannerA});
        QCOMPARE(discovery.ChosenMode(), mode);
    }

    // Two scanners answering in separate reads both stay listed, once each, each with
    // its own mode, and the user's choice survives later answers.
    void answersAccumulateWithTheirOwnModes() {
        QComboBox list;
        EthernetDiscovery discovery(&list);
        StartSearch(discovery);
        responder->Answer(ScannerA, "MODE: TCP");
        QTRY_COMPARE(Items(list), QStringList{ScannerA});
        responder->Answer(ScannerB, "MODE: UDP");
        QTRY_COMPARE(Items(list), QStringList({ScannerA, ScannerB}));
        // Repeats from A, with or without a mode, neither add a second A nor change A's stored TCP
        // mode.
        responder->Answer(ScannerA, "no mode this time");
        responder->Answer(ScannerA, "MODE: TCP");
        // A fixed wait is used because the check is that nothing changes, so there is nothing to
        // poll for.
        QTest::qWait(100);
        QCOMPARE(Items(list), QStringList({ScannerA, ScannerB}));

        // The first address listed stays current through later answers, and ChosenMode follows the
        // current item's stored mode.
        QCOMPARE(list.currentText(), ScannerA);
        QCOMPARE(discovery.ChosenMode(), QString("MODE: TCP"));
        list.setCurrentIndex(1);
        QCOMPARE(discovery.ChosenMode(), QString("MODE: UDP"));
        QCOMPARE(ModeOf(list, ScannerA), QString("MODE: TCP"));
    }

    void aNewSearchListsAfreshFromItsFirstAnswer() {
        QComboBox list;
        EthernetDiscovery discovery(&list);
        StartSearch(discovery);
        responder->Answer(ScannerA, "MODE: TCP");
        responder->Answer(ScannerB, "MODE: UDP");
        QTRY_COMPARE(Items(list).size(), 2);

        // The QPointer turns null when its socket is deleted, which shows that the next search
        // deletes the sockets of the last one.
        QPointer<QUdpSocket> old = discovery.clientSockets()[0];
        StartSearch(discovery);
        QVERIFY(!old);
        // Right after the new search the two old entries remain; the first answer then replaces
        // them with its sender alone.
        QCOMPARE(Items(list).size(), 2);
        responder->Answer(ScannerB, "MODE: TCP");
        QTRY_COMPARE(Items(list), QStringList{ScannerB});
        QCOMPARE(discovery.ChosenMode(), QString("MODE: TCP"));
    }

    void aSearchWithoutAnswersKeepsTheList() {
        QComboBox list;
        EthernetDiscovery discovery(&list);
        StartSearch(discovery);
        responder->Answer(ScannerA, "MODE: UDP");
        QTRY_COMPARE(Items(list), QStringList{ScannerA});
        StartSearch(discovery);
        // This search gets no answer, so after the wait the old entry and its mode are unchanged.
        QTest::qWait(200);
        QCOMPARE(Items(list), QStringList{ScannerA});
        QCOMPARE(discovery.ChosenMode(), QString("MODE: UDP"));
    }

    void repliesToAnOldSearchAreNotRead() {
        QComboBox list;
        EthernetDiscovery discovery(&list);
        StartSearch(discovery);
        const DiscoveryResponder::Search oldSearch = responder->searches.last();
        LookUp({"127.0.0.5"});
        StartSearch(discovery);
        QCOMPARE(discovery.clientSockets()[0]->localAddress(), QHostAddress("127.0.0.5"));
        DiscoveryResponder::Answer(ScannerA, "MODE: TCP", oldSearch);
        responder->Answer(ScannerB, "MODE: UDP");
        QTRY_COMPARE(Items(list), QStringList{ScannerB});
        QTest::qWait(100);
        QCOMPARE(Items(list), QStringList{ScannerB});
    }

    void deletedSocketsReadNoMore() {
        QComboBox list;
        EthernetDiscovery discovery(&list);
        StartSearch(discovery);
        responder->Answer(ScannerA, "MODE: TCP");
        QTRY_COMPARE(Items(list), QStringList{ScannerA});
        // DeleteSockets empties clientSockets but leaves the list and localAddresses as they were,
        // so B's later answer has no socket to arrive on.
        discovery.DeleteSockets();
        QVERIFY(discovery.clientSockets().isEmpty());
        responder->Answer(ScannerB, "MODE: UDP");
        QTest::qWait(200);
        QCOMPARE(Items(list), QStringList{ScannerA});
        QCOMPARE(discovery.localAddresses(), QList<QHostAddress>{QHostAddress("127.0.0.1")});
    }

    // An empty list has a label beside it that says it is searching, then that nothing
    // answered, in the dialog's language; the label hides once a scanner is listed.
    void anEmptyListSaysWhatTheSearchFound_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("searching");
        QTest::addColumn<QString>("nothingFound");
        QTest::newRow("Chinese") << int(LANGUAGE_CHINESE) << "正在查找传感器…"
                                 << "未找到传感器";
        QTest::newRow("English") << int(LANGUAGE_ENGLISH) << "Searching for scanners…"
                                 << "No scanner found";
    }
    void anEmptyListSaysWhatTheSearchFound() {
        QFETCH(int, language);
        QFETCH(QString, searching);
        QFETCH(QString, nothingFound);
        ListWithState shown;
        // The language is set on the state label, not on the discovery.
        shown.state.SetLanguage(static_cast<DisplayLanguage>(language));
        StartSearch(shown.discovery);
        QCOMPARE(shown.Says(), searching);
        // The timeout allows a second beyond the label's own wait before it switches to the
        // nothing-found text.
        QTRY_COMPARE_WITH_TIMEOUT(shown.Says(), nothingFound,
                                  SearchStateLabel::AnswerWaitMs + 1000);
        QCOMPARE(shown.list->count(), 0);

        // A second search on the still-empty list shows the searching text again. The first answer
        // then lists its sender, makes it current and hides the label.
        StartSearch(shown.discovery);
        QCOMPARE(shown.Says(), searching);
        responder->Answer(ScannerA, "MODE: TCP");
        QTRY_COMPARE(Items(*shown.list), QStringList{ScannerA});
        QCOMPARE(shown.list->currentText(), ScannerA);
        QCOMPARE(shown.Says(), QString());
    }

    void withNoAddressToSearchFromTheListSaysNothingWasFound() {
        LookUp({"::1"});
        ListWithState shown;
        shown.state.SetLanguage(LANGUAGE_ENGLISH);
        // With only ::1, no socket binds, and the label says nothing was found at once instead of
        // waiting.
        shown.discovery.Search();
        QCOMPARE(shown.Says(), QString("No scanner found"));
    }

    void endingTheSearchEndsTheWait() {
        ListWithState shown;
        StartSearch(shown.discovery);
        // Deleting the sockets ends the search, so the nothing-found text shows without waiting.
        // With no SetLanguage call, the label shows the Chinese text.
        shown.discovery.DeleteSockets();
        QCOMPARE(shown.Says(), QString("未找到传感器"));
    }

    void noLocalAddressSendsNothing() {
        LookUp({"::1"});
        QComboBox list;
        // An entry already in the list is not cleared by a search that sends nothing.
        list.addItem("192.168.1.88");
        EthernetDiscovery discovery(&list);
        discovery.Search();
        QVERIFY(discovery.clientSockets().isEmpty());
        QTest::qWait(100);
        QVERIFY(responder->searches.isEmpty());
        QCOMPARE(Items(list), QStringList{"192.168.1.88"});
    }
};

// QTEST_MAIN starts a widget application, which the combo boxes and labels need.
QTEST_MAIN(TestEthernetDiscovery)
#include "tst_ethernet_discovery.moc"
