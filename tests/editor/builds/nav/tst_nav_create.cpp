/*
 * Tests the start dialog Create against a discovery responder. On construction the dialog sends
 * one search from its only UDP socket, and the responder's answers fill the Ethernet list. Record
 * turns every signal the dialog emits into text in events, keeping the local address passed with
 * OpenEthernetSignal. Tests answer through the fixture's helpers so that replies arrive in a known
 * order, then pick a tab, click a button and compare the recorded sequence.
 */
#include <QLabel>
#include <QtTest>

#include "create.h"
#include "recorded_prompts.h"
#include "search_state_label.h"
#include "single_socket_fixture.h"

class TestNavCreate : public SingleSocketTestCase {
    Q_OBJECT

    QStringList events;
    // The local address that came with the last OpenEthernetSignal, compared with the discovery
    // socket's own address.
    QHostAddress handedOverLocal;

    // Must run before any click, since signals emitted earlier are not recorded.
    void Record(Create& dialog) {
        RecordStartDialog(dialog, this, events);
        connect(&dialog, &Create::OpenEthernetSignal, this,
                [this](const QString& address, const QHostAddress& local) {
                    events << "ethernet " + address;
                    handedOverLocal = local;
                });
    }

    // A dialog on its Ethernet page whose search found scanner A and then scanner B.
    void FindTwoScanners(Create& dialog, const QByteArray& replyA, const QByteArray& replyB) {
        // Scanner A is answered and listed before B is answered, so the list reads A then B
        // whatever the timing.
        AnswerAtOnce(1, {ScannerA}, replyA);
        QTRY_COMPARE(Box(dialog, "comboBox_Ethernet")->count(), 1);
        responder->Answer(ScannerB, replyB);
        QTRY_COMPARE(Box(dialog, "comboBox_Ethernet")->count(), 2);
        // Tab 1 is the Ethernet page; Connect uses the Ethernet list only there.
        Tabs(dialog)->setCurrentIndex(1);
    }

private slots:
    void startState() {
        Create dialog;
        QCOMPARE(dialog.size(), QSize(489, 287));
        QCOMPARE(dialog.windowTitle(), QString("Dialog"));
        QCOMPARE(Items(*Box(dialog, "VarevIdiravType")), QStringList{"WD-50xxx"});
        QCOMPARE(Box(dialog, "VarevIdiravType")->currentIndex(), 0);
        QCOMPARE(Tabs(dialog)->currentIndex(), 0);
        QCOMPARE(Tabs(dialog)->currentWidget()->objectName(), QString("Serial"));
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        const Qt::WindowFlags flags = dialog.windowFlags();
        // The window has a title but no close button, so it is left only through its buttons.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(dialog.isWindow());

        // One search is sent without any user action. Its source port is that of the dialog's only
        // socket; DiscoverySocket aborts on any other count of sockets.
        QTRY_COMPARE(responder->searches.size(), 1);
        QCOMPARE(responder->searches[0].data, ExpectedSearch());
        QCOMPARE(responder->searches[0].port, DiscoverySocket(dialog)->localPort());
    }

    // Refreshing searches again from the same socket and starts the list afresh.
    void refreshSearchesAgainFromTheSameSocket() {
        Create dialog;
        AnswerAtOnce(1, {ScannerA}, "MODE: TCP");
        QTRY_COMPARE(Box(dialog, "comboBox_Ethernet")->count(), 1);
        Click(dialog, "Button_Refresh_ETH");
        // Refresh empties the list at once, before the new search is answered.
        QCOMPARE(Box(dialog, "comboBox_Ethernet")->count(), 0);
        AnswerAtOnce(2, {ScannerB}, "MODE: TCP");
        // The same source port shows the second search left from the same socket.
        QCOMPARE(responder->searches[1].port, responder->searches[0].port);
        QTRY_COMPARE(Items(*Box(dialog, "comboBox_Ethernet")), QStringList{ScannerB});
        QCOMPARE(Box(dialog, "comboBox_Ethernet")->currentIndex(), 0);
    }

    void buttons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("expected");
        // Create emits the device type and then the interface, which follows the page: 0 on the
        // serial page, 1 on the Ethernet page.
        QTest::newRow("create on the serial page")
            << "Button_Create" << 0 << QStringList{"type 4", "interface 0"};
        QTest::newRow("create on the Ethernet page")
            << "Button_Create" << 1 << QStringList{"type 4", "interface 1"};
        QTest::newRow("open") << "Button_Open" << 1 << QStringList{"open project"};
        QTest::newRow("quit") << "Button_Quit" << 1 << QStringList{"quit"};
        QTest::newRow("connect on the serial page, no port")
            << "Button_Connect" << 0 << QStringList{"serial "};
    }
    // Every button emits and hides; none ends the discovery, whose list goes on filling.
    void buttons() {
        QFETCH(QString, button);
        QFETCH(int, tab);
        QFETCH(QStringList, expected);
        Create dialog;
        Record(dialog);
        // Clearing the serial list makes the no-port row send an empty port name.
        Box(dialog, "comboBox_Serial")->clear();
        Tabs(dialog)->setCurrentIndex(tab);
        dialog.show();
        Click(dialog, button.toLatin1());
        QCOMPARE(events, expected);
        QVERIFY(!dialog.isVisible());

        // The hidden dialog still answers its discovery: the first search's reply is listed.
        AnswerAtOnce(1, {ScannerA}, "MODE: TCP");
        QTRY_COMPARE(Items(*Box(dialog, "comboBox_Ethernet")), QStringList{ScannerA});
    }

    // Connecting hands over the typed port alone: the model stays the main window's.
    void connectOverSerialNamesTheTypedPort() {
        Create dialog;
        Record(dialog);
        Box(dialog, "comboBox_Serial")->insertItem(0, "/tmp/pty/ttyA");
        Box(dialog, "comboBox_Serial")->setCurrentIndex(0);
        Click(dialog, "Button_Connect");
        // Only the serial event is emitted, with no type or interface event.
        QCOMPARE(events, QStringList{"serial /tmp/pty/ttyA"});
    }

    // The chosen scanner goes with its own mode and with the address of the socket that
    // found it.
    void connectOverEthernetHandsOverTheChosenScanner_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("expected");
        // The mode is emitted before the address hand-over, and events compares the whole ordered
        // list.
        QTest::newRow("first scanner, UDP")
            << 0 << QStringList{"MODE: UDP", "ethernet " + ScannerA};
        QTest::newRow("second scanner, TCP")
            << 1 << QStringList{"MODE: TCP", "ethernet " + ScannerB};
    }
    void connectOverEthernetHandsOverTheChosenScanner() {
        QFETCH(int, chosen);
        QFETCH(QStringList, expected);
        Create dialog;
        Record(dialog);
        FindTwoScanners(dialog, "HTTP/1.1 200 OK\r\nMODE: UDP\r\n",
                        "HTTP/1.1 200 OK\r\nMODE: TCP\r\n");
        // Finding scanners alone emits nothing.
        QVERIFY(events.isEmpty());
        Box(dialog, "comboBox_Ethernet")->setCurrentIndex(chosen);
        Click(dialog, "Button_Connect");
        QCOMPARE(events, expected);
        QCOMPARE(handedOverLocal, DiscoverySocket(dialog)->localAddress());
        // Here the discovery socket is bound to the any-address, so the hand-over carries the
        // any-address.
        QCOMPARE(handedOverLocal, QHostAddress(QHostAddress::Any));
    }

    // The Ethernet page says beside its list, on screen, what the search found while the
    // list is empty. Connect then hands over nothing: it says which step is missing.
    void emptyListShowsTheSearchStateAndConnectSaysWhatIsMissing() {
        // RecordedPrompts collects message boxes as "title | text" instead of showing them.
        RecordedPrompts prompts;
        Create dialog;
        Record(dialog);
        dialog.LanguageDisplayChinese();
        Tabs(dialog)->setCurrentIndex(1);
        dialog.show();
        QTRY_COMPARE(responder->searches.size(), 1);
        QCOMPARE(SearchStateShown(dialog), QString("正在查找传感器…"));
        Click(dialog, "Button_Connect");
        QCOMPARE(prompts.Shown(), QStringList{QString("连接 | ") + CreateStillSearchingZh});

        dialog.LanguageDisplayEnglish();
        // With no answer after AnswerWaitMs, the label turns to "No scanner found"; the extra 5000
        // ms absorbs timer delays. The language switch made it show in English.
        QTRY_COMPARE_WITH_TIMEOUT(SearchStateShown(dialog), QString("No scanner found"),
                                  SearchStateLabel::AnswerWaitMs + 5000);
        Click(dialog, "Button_Connect");
        QCOMPARE(prompts.Shown().value(1), QString("Connect | ") + CreateNoneAnsweredEn);
        // Neither Connect click emitted a signal or hid the dialog.
        QVERIFY(events.isEmpty());
        QVERIFY(dialog.isVisible());

        Click(dialog, "Button_Refresh_ETH");
        // Refresh puts the label back to searching at once.
        QCOMPARE(SearchStateShown(dialog), QString("Searching for scanners…"));
        AnswerAtOnce(2, {ScannerA}, "MODE: TCP");
        // Once a reply fills the list, the label hides and reads empty, and the first reply is
        // current.
        QTRY_COMPARE(SearchStateShown(dialog), QString());
        QCOMPARE(Box(dialog, "comboBox_Ethernet")->currentText(), ScannerA);
    }

    // Only the two exact markers name a mode; without one the main window's mode stays.
    void modeMarker_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("expected");
        const QString handOver = "ethernet " + ScannerA;
        QTest::newRow("MODE: TCP with CR LF")
            << QByteArray("HTTP/1.1 200 OK\r\nMODE: TCP\r\n") << QStringList{"MODE: TCP", handOver};
        QTest::newRow("no blank") << QByteArray("HTTP/1.1 200 OK\r\nMODE:TCP\r\n")
                                  << QStringList{handOver};
        QTest::newRow("lower case") << QByteArray("mode: tcp\r\n") << QStringList{handOver};
        // After the colon only " UD" follows, three bytes, which is not a full marker.
        QTest::newRow("ends 3 bytes after the colon")
            << QByteArray("HTTP/1.1 200 OK\r\nMODE: UD") << QStringList{handOver};
        // The explicit length keeps the bytes after the zero byte, which would otherwise end the
        // array at "MODE: U".
        QTest::newRow("zero byte inside")
            << QByteArray("MODE: U\0DP\r\n", 12) << QStringList{handOver};
        QTest::newRow("no marker") << QByteArray("HTTP/1.1 200 OK\r\n") << QStringList{handOver};
    }
    void modeMarker() {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, expected);
        Create dialog;
        Record(dialog);
        AnswerAtOnce(1, {ScannerA}, reply);
        QTRY_COMPARE(Box(dialog, "comboBox_Ethernet")->count(), 1);
        Tabs(dialog)->setCurrentIndex(1);
        Click(dialog, "Button_Connect");
        // A row without a mode emits only the hand-over, so the main window keeps its own mode.
        QCOMPARE(events, expected);
    }

    // Both replies of one search stay listed, whether they come at one notification or
    // one each; the first is current.
    void repliesFillTheAddressList() {
        Create dialog;
        // Both replies are pending at the same notification, and both must still be listed.
        AnswerAtOnce(1, {"127.0.0.5", "127.0.0.6"}, "MODE: TCP");
        QTRY_COMPARE(Box(dialog, "comboBox_Ethernet")->count(), 2);
        responder->Answer(ScannerA, "MODE: TCP");
        QTRY_COMPARE(Items(*Box(dialog, "comboBox_Ethernet")),
                     QStringList({"127.0.0.5", "127.0.0.6", ScannerA}));
        // Later replies leave the first reply current.
        QCOMPARE(Box(dialog, "comboBox_Ethernet")->currentText(), QString("127.0.0.5"));
    }

    void languageTexts() {
        Create dialog;
        dialog.LanguageDisplayEnglish();
        QCOMPARE(dialog.windowTitle(), QString("Welcome to Zonecraft"));
        QCOMPARE(Tabs(dialog)->tabText(0), QString("Serial"));
        // Japanese keeps the English title.
        dialog.LanguageDisplayJapanese();
        QCOMPARE(dialog.windowTitle(), QString("Welcome to Zonecraft"));
        dialog.LanguageDisplayChinese();
        QCOMPARE(dialog.windowTitle(), QString("欢迎使用激光雷达区域设计软件"));
        QCOMPARE(Child<QLabel>(dialog, "label_OpenProject")->text(), QString("打开工程文件"));
        // The model list is not translated.
        QCOMPARE(Items(*Box(dialog, "VarevIdiravType")), QStringList{"WD-50xxx"});
    }

    // The main window connects the dialog by signature text.
    void handOverSignature() {
        Create dialog;
        // A connection made by signature text fails only at run time, so this pins the exact
        // two-argument signature.
        QVERIFY(dialog.metaObject()->indexOfSignal("OpenEthernetSignal(QString,QHostAddress)") >=
                0);
        // The one-argument form must not exist.
        QCOMPARE(dialog.metaObject()->indexOfSignal("OpenEthernetSignal(QString)"), -1);
    }
};

// The dialog is a widget, so a QApplication is needed.
QTEST_MAIN(TestNavCreate)
#include "tst_nav_create.moc"
