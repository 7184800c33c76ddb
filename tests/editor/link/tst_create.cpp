/*
 * Drives the Create start dialog through its named child widgets and checks what it emits, shows
 * and sends. Record turns each signal into a line of text in events, so a test compares one list
 * in emission order. The responder from BaseDiscoveryTestCase logs each Ethernet discovery search
 * the dialog sends, and it can answer as a scanner. The dialog starts a search when built, ends it
 * when a button closes it, and starts another on the Ethernet refresh button. The state label and
 * the connect prompt depend on how far that search has gone.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTabWidget>
#include <QtTest>

#include "base_discovery_test_case.h"
#include "create.h"
#include "ethernet_discovery.h"
#include "recorded_prompts.h"
#include "search_state_label.h"
#include "widget_lookup.h"

// Registers DisplayLanguage so it can serve as a QTest data column.
Q_DECLARE_METATYPE(DisplayLanguage)

namespace {
// Lookups go by object name, so these strings must match the names the dialog gives its children.
QComboBox* Box(Create& dialog, const char* name) { return Child<QComboBox>(dialog, name); }
QTabWidget* Tabs(Create& dialog) { return Child<QTabWidget>(dialog, "ConnecttabWidget"); }
QLabel* SearchState(Create& dialog) { return Child<QLabel>(dialog, "label_SearchState"); }

void Click(Create& dialog, const char* button) {
    QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
}

// Index 1 is the Ethernet tab, so the search state label is on the visible page once the dialog is
// shown.
void ShowInLanguage(Create& dialog, DisplayLanguage language) {
    language == LANGUAGE_ENGLISH ? dialog.LanguageDisplayEnglish()
                                 : dialog.LanguageDisplayChinese();
    Tabs(dialog)->setCurrentIndex(1);
    dialog.show();
}
}  // namespace

class TestCreate : public BaseDiscoveryTestCase {
    Q_OBJECT

    QStringList events;

    // Records everything the dialog emits, in order, as text.
    void Record(Create& dialog) {
        // Cleared so a test sees only what its own dialog emits.
        events.clear();
        connect(&dialog, &Create::QuitSignal, this, [this] { events << "quit"; });
        connect(&dialog, &Create::OpenProjectSignal, this, [this] { events << "open project"; });
        // The device type arrives by pointer and is recorded as its number. Model index 0 gives
        // "type 3" and index 1 gives "type 4", as the buttons rows show.
        connect(&dialog, &Create::CreateSignal, this,
                [this](DEVICETYPE* type) { events << QString("type %1").arg(*type); });
        connect(&dialog, &Create::CreateInterface, this,
                [this](int link) { events << QString("interface %1").arg(link); });
        connect(&dialog, &Create::OpenSerialSignal, this,
                [this](const QString& port) { events << "serial " + port; });
        connect(&dialog, &Create::OpenEthernetSignal, this,
                [this](const QString& address) { events << "ethernet " + address; });
        connect(&dialog, &Create::OpenEthernetMode, this,
                [this](const QString& mode) { events << mode; });
    }

private slots:
    void startState() {
        Create dialog;
        // Opens on the Ethernet tab with the first of two models chosen. The serial list matches
        // the ports the system reports at that moment.
        QCOMPARE(Tabs(dialog)->currentIndex(), 1);
        QCOMPARE(Box(dialog, "VarevIdiravType")->currentText(), QString("VR-30xx"));
        QCOMPARE(Box(dialog, "VarevIdiravType")->count(), 2);
        QCOMPARE(Box(dialog, "comboBox_Serial")->count(),
                 QSerialPortInfo::availablePorts().count());
        // Building the dialog alone sends one discovery search, to port 50000.
        QTRY_COMPARE(responder->searches.size(), 1);
        QCOMPARE(responder->searches[0].port, quint16(50000));
        // Application modal, with a title bar but no close, minimize or maximize buttons, so the
        // dialog is left only through its own buttons.
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint) && flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
        QVERIFY(dialog.isWindow());
        QCOMPARE(dialog.windowTitle(), QString("Dialog"));
    }

    void buttons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("expected");
        // Rows pick the button, tab and model. The tab index is sent as the interface, 0 for
        // serial and 1 for Ethernet. Serial connect with an empty list still emits, with an empty
        // port name.
        QTest::newRow("create, serial, VR-50xx")
            << "Button_Create" << 0 << 1 << QStringList{"type 4", "interface 0"};
        QTest::newRow("create, Ethernet, VR-30xx")
            << "Button_Create" << 1 << 0 << QStringList{"type 3", "interface 1"};
        QTest::newRow("open") << "Button_Open" << 1 << 1 << QStringList{"open project"};
        QTest::newRow("quit") << "Button_Quit" << 1 << 0 << QStringList{"quit"};
        QTest::newRow("connect, serial, no port")
            << "Button_Connect" << 0 << 1 << QStringList{"type 4", "serial "};
    }
    // Every button emits, ends the search and hides the dialog.
    void buttons() {
        QFETCH(QString, button);
        QFETCH(int, tab);
        QFETCH(int, model);
        QFETCH(QStringList, expected);
        Create dialog;
        Record(dialog);
        // Emptied so the serial connect row has no port to name.
        Box(dialog, "comboBox_Serial")->clear();
        Tabs(dialog)->setCurrentIndex(tab);
        Box(dialog, "VarevIdiravType")->setCurrentIndex(model);
        dialog.show();
        QTest::mouseClick(Child<QPushButton>(dialog, button.toLatin1()), Qt::LeftButton);
        QCOMPARE(events, expected);
        QVERIFY(!dialog.isVisible());

        // The answer comes after the dialog has closed, and the 150 ms wait gives it time to
        // arrive. The Ethernet list must stay empty because the search was already ended.
        QTRY_COMPARE(responder->searches.size(), 1);
        responder->Answer(ScannerA, "MODE: TCP");
        QTest::qWait(150);
        QCOMPARE(Box(dialog, "comboBox_Ethernet")->count(), 0);
    }

    // The Ethernet page says beside its list, on screen, what the search found while the
    // list is empty; the first scanner found replaces the text.
    void ethernetPageShowsTheSearchState_data() {
        QTest::addColumn<DisplayLanguage>("language");
        QTest::addColumn<QString>("searching");
        QTest::addColumn<QString>("nothingFound");
        QTest::newRow("Chinese") << LANGUAGE_CHINESE << "正在查找传感器…"
                                 << "未找到传感器";
        QTest::newRow("English") << LANGUAGE_ENGLISH << "Searching for scanners…"
                                 << "No scanner found";
    }
    void ethernetPageShowsTheSearchState() {
        QFETCH(DisplayLanguage, language);
        QFETCH(QString, searching);
        QFETCH(QString, nothingFound);
        Create dialog;
        ShowInLanguage(dialog, language);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLabel* state = SearchState(dialog);
        QVERIFY(state->isVisible());
        QVERIFY(!state->visibleRegion().isEmpty());
        // Shown at once, before any answer could arrive.
        QCOMPARE(state->text(), searching);
        // Waits past AnswerWaitMs, with five seconds of slack, for the search to end with no
        // answer.
        QTRY_COMPARE_WITH_TIMEOUT(state->text(), nothingFound,
                                  SearchStateLabel::AnswerWaitMs + 5000);
        QVERIFY(state->isVisible());

        // Refresh resets the text to searching at once and sends a second search.
        Click(dialog, "Button_Refresh_ETH");
        QCOMPARE(state->text(), searching);
        QTRY_COMPARE(responder->searches.size(), 2);
        responder->Answer(ScannerA, "MODE: TCP");
        // The first answer hides the label and makes that scanner the current list entry.
        QTRY_VERIFY(!state->isVisible());
        QCOMPARE(Box(dialog, "comboBox_Ethernet")->currentText(), ScannerA);
    }

    // Connect with no scanner listed emits nothing and keeps the dialog open: it says which
    // step is missing, by what the search has come to.
    void connectWithNoScannerListedSaysWhatIsMissing_data() {
        QTest::addColumn<DisplayLanguage>("language");
        QTest::addColumn<bool>("searchOver");
        QTest::addColumn<QString>("shown");
        QTest::newRow("still searching, Chinese")
            << LANGUAGE_CHINESE << false
            << "连接 | 未选择传感器：正在查找传感器，请等它出现在列表中后选择它再连接";
        QTest::newRow("nothing answered, English")
            << LANGUAGE_ENGLISH << true
            << "Connect | No scanner chosen: no scanner answered. Check the scanner's power and "
               "cable, press the refresh button to search again, choose a scanner from the "
               "list, then connect";
    }
    void connectWithNoScannerListedSaysWhatIsMissing() {
        QFETCH(DisplayLanguage, language);
        QFETCH(bool, searchOver);
        QFETCH(QString, shown);
        // Captures the text of each prompt the dialog shows.
        RecordedPrompts prompts;
        Create dialog;
        Record(dialog);
        ShowInLanguage(dialog, language);
        // Waits for the search to give up, so the "nothing answered" message is chosen instead of
        // the still-searching one.
        if (searchOver)
            QTRY_VERIFY_WITH_TIMEOUT(!dialog.findChild<SearchStateLabel*>()->IsSearching(),
                                     SearchStateLabel::AnswerWaitMs + 5000);
        Click(dialog, "Button_Connect");
        // Exactly one prompt, its text led by the button's caption.
        QCOMPARE(prompts.Shown(), QStringList{shown});
        QVERIFY(events.isEmpty());
        QVERIFY(dialog.isVisible());
    }

    // The serial list takes a typed port: pseudo-terminals are not enumerated.
    void connectOverSerialNamesTheTypedPort() {
        Create dialog;
        Record(dialog);
        // Tab 0 is serial. The model stays at index 0, hence type 3.
        Tabs(dialog)->setCurrentIndex(0);
        Box(dialog, "comboBox_Serial")->insertItem(0, "/tmp/pty/ttyA");
        Box(dialog, "comboBox_Serial")->setCurrentIndex(0);
        QTest::mouseClick(Child<QPushButton>(dialog, "Button_Connect"), Qt::LeftButton);
        QCOMPARE(events, QStringList({"type 3", "serial /tmp/pty/ttyA"}));
    }

    // With two scanners in different modes, the chosen one is opened in its own mode.
    void connectOverEthernetReportsTheChosenScannersMode() {
        Create dialog;
        Record(dialog);
        // List order follows answer order, so ScannerA, in UDP mode, lands at index 0.
        QTRY_COMPARE(responder->searches.size(), 1);
        responder->Answer(ScannerA, "HTTP/1.1 200 OK\r\nMODE: UDP\r\n");
        QTRY_COMPARE(Box(dialog, "comboBox_Ethernet")->count(), 1);
        responder->Answer(ScannerB, "HTTP/1.1 200 OK\r\nMODE: TCP\r\n");
        QTRY_COMPARE(Box(dialog, "comboBox_Ethernet")->count(), 2);
        QVERIFY(events.isEmpty());

        Box(dialog, "VarevIdiravType")->setCurrentIndex(1);
        Box(dialog, "comboBox_Ethernet")->setCurrentIndex(0);
        QTest::mouseClick(Child<QPushButton>(dialog, "Button_Connect"), Qt::LeftButton);
        // Emission order is the type, then the chosen scanner's mode line as its answer gave it,
        // then its address.
        QCOMPARE(events, QStringList({"type 4", "MODE: UDP", "ethernet " + ScannerA}));
    }

    void refreshButtons() {
        Create dialog;
        QComboBox* serial = Box(dialog, "comboBox_Serial");
        serial->addItem("/tmp/pty/ttyA");
        serial->setCurrentIndex(serial->count() - 1);
        // Serial refresh rebuilds the list from the system ports, so the added pseudo-terminal is
        // gone and the first port, if any, is chosen.
        QTest::mouseClick(Child<QPushButton>(dialog, "Button_Refresh"), Qt::LeftButton);
        QCOMPARE(serial->findText("/tmp/pty/ttyA"), -1);
        QCOMPARE(serial->currentIndex(), serial->count() ? 0 : -1);

        QTRY_COMPARE(responder->searches.size(), 1);
        const DiscoveryResponder::Search first = responder->searches[0];
        QTest::mouseClick(Child<QPushButton>(dialog, "Button_Refresh_ETH"), Qt::LeftButton);
        QTRY_COMPARE(responder->searches.size(), 2);
        QCOMPARE(responder->searches[1].port, first.port);  // the old socket was gone first
        responder->Answer(ScannerB, "MODE: TCP");
        // ScannerB is the only answer to the new search, so it becomes the current entry.
        QTRY_COMPARE(Box(dialog, "comboBox_Ethernet")->currentText(), ScannerB);
    }

    void languageTexts_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Chinese") << false << QStringList{"欢迎使用激光雷达区域设计软件",
                                                         "创建",
                                                         "打开",
                                                         "连接",
                                                         "打开工程文件",
                                                         "串口",
                                                         "以太网",
                                                         "退出"};
        QTest::newRow("English") << true
                                 << QStringList{
                                        "Welcome to Zonecraft", "Create", "Open",     "Connect",
                                        "Open Project file",    "Serial", "Ethernet", "Quit"};
    }
    void languageTexts() {
        QFETCH(bool, english);
        QFETCH(QStringList, texts);
        Create dialog;
        // Switches to the other language first, so the texts checked come from switching rather
        // than from the dialog's starting state.
        english ? dialog.LanguageDisplayChinese() : dialog.LanguageDisplayEnglish();
        english ? dialog.LanguageDisplayEnglish() : dialog.LanguageDisplayChinese();
        const QStringList shown = {
            dialog.windowTitle(),
            Child<QPushButton>(dialog, "Button_Create")->text(),
            Child<QPushButton>(dialog, "Button_Open")->text(),
            Child<QPushButton>(dialog, "Button_Connect")->text(),
            Child<QLabel>(dialog, "label_OpenProject")->text(),
            Tabs(dialog)->tabText(0),
            Tabs(dialog)->tabText(1),
            Child<QPushButton>(dialog, "Button_Quit")->text(),
        };
        QCOMPARE(shown, texts);
        // The model names read the same in both languages.
        QCOMPARE(Box(dialog, "VarevIdiravType")->itemText(1), QString("VR-50xx"));
    }
};

QTEST_MAIN(TestCreate)
#include "tst_create.moc"
