/*
 * Checks the dialog that finds Ethernet scanners through one discovery socket. The dialog sends
 * its search without being shown and adds one combo entry for each reply. On Enter it emits the
 * scanner's mode, when the reply carried one, and then hands over the address together with the
 * socket's local address. Record turns both signals into an ordered event list, and
 * FindTwoScanners answers the first search so that a test starts from a known two-entry list.
 * Enter and Cancel only hide the dialog, and later replies keep being added.
 */
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ethnertsetting.h"
#include "recorded_prompts.h"
#include "search_state_label.h"
#include "single_socket_fixture.h"

namespace {
// Every test reaches the scanner list through this object name, so renaming the combo box in the
// form breaks all of them.
QComboBox* List(EthnertSetting& dialog) { return Child<QComboBox>(dialog, "Eth_ComboBox"); }
}  // namespace

class TestNavEthnertSetting : public SingleSocketTestCase {
    Q_OBJECT

    QStringList events;
    // Keeps the local address from the last hand-over, so enter can compare it with the discovery
    // socket's own address.
    QHostAddress handedOverLocal;

    // Clearing first means a test sees only this dialog's signals; both signals append to one
    // list, so their order is kept.
    void Record(EthnertSetting& dialog) {
        events.clear();
        connect(&dialog, &EthnertSetting::OpenEthernetMode, this,
                [this](const QString& mode) { events << mode; });
        connect(&dialog, &EthnertSetting::OpenEthernetSignal, this,
                [this](const QString& address, const QHostAddress& local) {
                    events << "ethernet " + address;
                    handedOverLocal = local;
                });
    }

    // A shown dialog whose first search found scanner A (no marker) and scanner B (UDP).
    void FindTwoScanners(EthnertSetting& dialog) {
        // The answers below go out only after the dialog's own first search has arrived.
        QTRY_COMPARE(responder->searches.size(), 1);
        responder->Answer(ScannerA, "HTTP/1.1 200 OK\r\n");
        responder->Answer(ScannerB, "HTTP/1.1 200 OK\r\nMODE: UDP\r\n");
        // Replies appear in arrival order, A at index 0 and B at index 1, which the enter rows
        // rely on.
        QTRY_COMPARE(Items(*List(dialog)), QStringList({ScannerA, ScannerB}));
        dialog.show();
    }

private slots:
    void startState() {
        EthnertSetting dialog;
        QCOMPARE(dialog.objectName(), QString("EthnertSetting"));
        QCOMPARE(dialog.size(), QSize(288, 151));
        QCOMPARE(dialog.windowTitle(), QString("Dialog"));
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        QCOMPARE(Child<QLabel>(dialog, "label_IPAddress")->text(), QString("传感器以太网IP地址"));
        QCOMPARE(Child<QPushButton>(dialog, "Enter")->text(), QString("确认"));
        // The dialog is never shown here, yet one search has left, from the port of the dialog's
        // discovery socket.
        QTRY_COMPARE(responder->searches.size(), 1);
        QCOMPARE(responder->searches[0].data, ExpectedSearch());
        QCOMPARE(responder->searches[0].port, DiscoverySocket(dialog)->localPort());
    }

    void enter_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("expected");
        // Row 0 picks A, whose reply has no MODE line, so only the hand-over is logged; row 1
        // picks B, so its mode text comes before the hand-over.
        QTest::newRow("scanner without marker: the mode stays")
            << 0 << QStringList{"ethernet " + ScannerA};
        QTest::newRow("scanner in UDP mode")
            << 1 << QStringList{"MODE: UDP", "ethernet " + ScannerB};
    }
    // Enter hands over the chosen scanner in its own mode, with the address of the socket
    // that found it, and hides; the discovery goes on.
    void enter() {
        QFETCH(int, chosen);
        QFETCH(QStringList, expected);
        EthnertSetting dialog;
        Record(dialog);
        FindTwoScanners(dialog);
        // Finding scanners emits nothing; only Enter hands a scanner over.
        QVERIFY(events.isEmpty());
        List(dialog)->setCurrentIndex(chosen);
        Click(dialog, "Enter");
        QCOMPARE(events, expected);
        QCOMPARE(handedOverLocal, DiscoverySocket(dialog)->localAddress());
        QVERIFY(!dialog.isVisible());

        // A reply after Enter still reaches the hidden dialog's list, taking it from 2 to 3
        // entries.
        responder->Answer("127.0.0.4", "MODE: TCP");
        QTRY_COMPARE(List(dialog)->count(), 3);
    }

    // The main window's connect action confirms without the dialog; with nothing found
    // it hands nothing over and says which step is missing. The dialog's list says on
    // screen what the search found.
    void confirmWithNothingFoundSaysWhatIsMissing() {
        RecordedPrompts prompts;
        EthnertSetting dialog;
        Record(dialog);
        dialog.LanguageDisplayEnglish();
        dialog.show();
        QTRY_COMPARE(responder->searches.size(), 1);
        // Allows the label's full answer window plus 5 s of margin to report that no scanner
        // answered.
        QTRY_COMPARE_WITH_TIMEOUT(SearchStateShown(dialog), QString("No scanner found"),
                                  SearchStateLabel::AnswerWaitMs + 5000);
        dialog.hide();
        dialog.update();
        // Exactly one prompt is recorded: the English window title and the no-answer text, joined
        // by " | ".
        QCOMPARE(prompts.Shown(),
                 QStringList{QString("Ethnert Setting | ") + EthernetNoneAnsweredEn});
        QVERIFY(events.isEmpty());
    }

    void cancelHidesAndTheListGoesOnFilling() {
        EthnertSetting dialog;
        Record(dialog);
        FindTwoScanners(dialog);
        Click(dialog, "Cancel");
        QVERIFY(!dialog.isVisible());
        responder->Answer(ScannerA, "MODE: TCP");
        // Replies are appended rather than merged, so A answering again gets a second entry.
        QTRY_COMPARE(Items(*List(dialog)), QStringList({ScannerA, ScannerB, ScannerA}));
        QVERIFY(events.isEmpty());
    }

    // Each opening through the main window searches again from the same socket; the list
    // then holds the new search's replies only.
    void reopeningSearchesAgain() {
        EthnertSetting dialog;
        FindTwoScanners(dialog);
        // fillPortsInfo empties the list at once; only the new search's replies refill it.
        dialog.fillPortsInfo();
        QCOMPARE(List(dialog)->count(), 0);
        AnswerAtOnce(2, {"127.0.0.4"}, "MODE: TCP");
        // The same source port on both searches shows that the socket is reused, not reopened.
        QCOMPARE(responder->searches[1].port, responder->searches[0].port);
        QCOMPARE(responder->searches[1].data, ExpectedSearch());
        QTRY_COMPARE(Items(*List(dialog)), QStringList{"127.0.0.4"});
        // The first entry of the new search becomes the current one.
        QCOMPARE(List(dialog)->currentIndex(), 0);
    }

    void languageTexts() {
        EthnertSetting dialog;
        dialog.LanguageDisplayEnglish();
        QCOMPARE(dialog.windowTitle(), QString("Ethnert Setting"));
        QCOMPARE(Child<QPushButton>(dialog, "Enter")->text(), QString("OK"));
        dialog.LanguageDisplayChinese();
        QCOMPARE(dialog.windowTitle(), QString("以太网设置"));
        QCOMPARE(Child<QPushButton>(dialog, "Enter")->text(), QString("确定"));
        QCOMPARE(Child<QLabel>(dialog, "label_IPAddress")->text(), QString("传感器以太网IP地址"));
    }

    void handOverSignature() {
        EthnertSetting dialog;
        // The hand-over signal must carry the local address, and the form with only the address
        // must not exist.
        QVERIFY(dialog.metaObject()->indexOfSignal("OpenEthernetSignal(QString,QHostAddress)") >=
                0);
        QCOMPARE(dialog.metaObject()->indexOfSignal("OpenEthernetSignal(QString)"), -1);
    }
};

QTEST_MAIN(TestNavEthnertSetting)
#include "tst_nav_ethnertsetting.moc"
