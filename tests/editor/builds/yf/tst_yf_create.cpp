/*
 * Drives the YF line's Create dialog over the single-socket search fixture. It checks the dialog's
 * size, model list, first tab and the one search it sends. It checks which model type and
 * interface index Create reports, and what Connect hands over from each page, with and without a
 * found scanner. It also checks the search label beside the Ethernet list and the argument list of
 * the hand-over signal. Record must run before any click so that events holds every emission in
 * order.
 */
#include <QtTest>

#include "create.h"
#include "recorded_prompts.h"
#include "single_socket_fixture.h"

class TestYfCreate : public SingleSocketTestCase {
    Q_OBJECT

    QStringList events;

    // Leaves the start signals to RecordStartDialog and adds each Ethernet hand-over as "ethernet"
    // plus the address, so one list shows the order of everything emitted.
    void Record(Create& dialog) {
        RecordStartDialog(dialog, this, events);
        connect(&dialog, &Create::OpenEthernetSignal, this,
                [this](const QString& address) { events << "ethernet " + address; });
    }

private slots:
    void startState() {
        Create dialog;
        QCOMPARE(dialog.size(), QSize(489, 287));
        QCOMPARE(Items(*Box(dialog, "VarevIdiravType")),
                 QStringList({"YF-05XX", "YF-10XX", "YF-20XX", "YF-30XX", "YF-50XX"}));
        QCOMPARE(Box(dialog, "VarevIdiravType")->currentIndex(), 0);
        QCOMPARE(Tabs(dialog)->currentIndex(), 0);
        // Polled, since the test itself sends nothing: building the dialog alone leads to exactly
        // one search.
        QTRY_COMPARE(responder->searches.size(), 1);
        QCOMPARE(responder->searches[0].data, ExpectedSearch());
    }

    void createGivesTheChosenModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("expected");
        // Model and tab are reported separately: YF-30XX is index 3 on tab 1, giving "type 3" and
        // "interface 1".
        QTest::newRow("YF-05XX") << 0 << 0 << QStringList{"type 0", "interface 0"};
        QTest::newRow("YF-10XX") << 1 << 1 << QStringList{"type 1", "interface 1"};
        QTest::newRow("YF-20XX") << 2 << 0 << QStringList{"type 2", "interface 0"};
        QTest::newRow("YF-30XX") << 3 << 1 << QStringList{"type 3", "interface 1"};
        QTest::newRow("YF-50XX") << 4 << 0 << QStringList{"type 4", "interface 0"};
    }
    void createGivesTheChosenModel() {
        QFETCH(int, model);
        QFETCH(int, tab);
        QFETCH(QStringList, expected);
        Create dialog;
        Record(dialog);
        Box(dialog, "VarevIdiravType")->setCurrentIndex(model);
        Tabs(dialog)->setCurrentIndex(tab);
        dialog.show();
        Click(dialog, "Button_Create");
        QCOMPARE(events, expected);
        QVERIFY(!dialog.isVisible());
    }

    void connectGivesNoModel_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("serial page") << 0 << true << QStringList{"serial /tmp/pty/ttyA"};
        QTest::newRow("Ethernet page, scanner found")
            << 1 << true << QStringList{"MODE: UDP", "ethernet " + ScannerB};
        QTest::newRow("Ethernet page, nothing found") << 1 << false << QStringList{};
    }
    // Whatever model is chosen, connecting hands over the port or the address alone.
    void connectGivesNoModel() {
        QFETCH(int, tab);
        QFETCH(bool, found);
        QFETCH(QStringList, expected);
        RecordedPrompts prompts;
        Create dialog;
        Record(dialog);
        if (found) {
            // With a scanner answering, the list has to be filled before Connect, or the Ethernet
            // row would act as nothing found.
            AnswerAtOnce(1, {ScannerB}, "HTTP/1.1 200 OK\r\nMODE: UDP\r\n");
            QTRY_COMPARE(Box(dialog, "comboBox_Ethernet")->count(), 1);
        }
        Box(dialog, "comboBox_Serial")->insertItem(0, "/tmp/pty/ttyA");
        Box(dialog, "comboBox_Serial")->setCurrentIndex(0);
        // Model index 3 is chosen, yet no expected row holds a type entry.
        Box(dialog, "VarevIdiravType")->setCurrentIndex(3);
        Tabs(dialog)->setCurrentIndex(tab);
        Click(dialog, "Button_Connect");
        QCOMPARE(events, expected);
        QCOMPARE(prompts.requests.size(), expected.isEmpty() ? 1 : 0);
    }

    // The YF form has the label beside the Ethernet list too.
    void emptyListShowsTheSearchState() {
        Create dialog;
        // Chinese is set before showing so the label matches the Chinese searching text; one
        // answering scanner empties it.
        dialog.LanguageDisplayChinese();
        Tabs(dialog)->setCurrentIndex(1);
        dialog.show();
        QCOMPARE(SearchStateShown(dialog), QString("正在查找传感器…"));
        AnswerAtOnce(1, {ScannerA}, "MODE: TCP");
        QTRY_COMPARE(SearchStateShown(dialog), QString());
    }

    void handOverSignature() {
        Create dialog;
        // The QString form must exist and the QString, QHostAddress form must not, so a connection
        // to the hand-over receives only the address text.
        QVERIFY(dialog.metaObject()->indexOfSignal("OpenEthernetSignal(QString)") >= 0);
        QCOMPARE(dialog.metaObject()->indexOfSignal("OpenEthernetSignal(QString,QHostAddress)"),
                 -1);
    }
};

QTEST_MAIN(TestYfCreate)
#include "tst_yf_create.moc"
