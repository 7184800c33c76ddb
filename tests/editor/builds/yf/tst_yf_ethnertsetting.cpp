/*
 * Checks the YF Ethernet settings dialog over the single-socket search fixture. Enter emits the
 * mode line from the scanner's reply, then the chosen address, and closes the dialog. With nothing
 * found, Enter only prompts and the dialog stays open. The hand-over signal carries the address
 * alone.
 */
#include <QtTest>

#include "ethnertsetting.h"
#include "recorded_prompts.h"
#include "single_socket_fixture.h"

class TestYfEthnertSetting : public SingleSocketTestCase {
    Q_OBJECT

    QStringList events;

    // Clears events first, then records each mode and address emission in order.
    void Record(EthnertSetting& dialog) {
        events.clear();
        connect(&dialog, &EthnertSetting::OpenEthernetMode, this,
                [this](const QString& mode) { events << mode; });
        connect(&dialog, &EthnertSetting::OpenEthernetSignal, this,
                [this](const QString& address) { events << "ethernet " + address; });
    }

private slots:
    void enterHandsOverTheChosenAddressAlone() {
        EthnertSetting dialog;
        Record(dialog);
        AnswerAtOnce(1, {ScannerA, ScannerB}, "HTTP/1.1 200 OK\r\nMODE: TCP\r\n");
        QComboBox* list = Child<QComboBox>(dialog, "Eth_ComboBox");
        QTRY_COMPARE(Items(*list), QStringList({ScannerA, ScannerB}));
        // Index 1 picks the second of two answering scanners, so the emitted address shows the
        // current item is used, not the first.
        list->setCurrentIndex(1);
        dialog.show();
        Click(dialog, "Enter");
        QCOMPARE(events, QStringList({"MODE: TCP", "ethernet " + ScannerB}));
        QVERIFY(!dialog.isVisible());
    }

    void enterWithNothingFoundSaysWhatIsMissing() {
        RecordedPrompts prompts;
        EthnertSetting dialog;
        Record(dialog);
        dialog.LanguageDisplayChinese();
        dialog.show();
        QTRY_COMPARE(responder->searches.size(), 1);
        QCOMPARE(SearchStateShown(dialog), QString("正在查找传感器…"));
        Click(dialog, "Enter");
        // The prompt is the dialog title, a bar, then the still-searching text, since the search
        // shown above has not ended.
        QCOMPARE(prompts.Shown(), QStringList{QString("以太网设置 | ") + EthernetStillSearchingZh});
        QVERIFY(events.isEmpty());
        QVERIFY(dialog.isVisible());
    }

    void handOverSignature() {
        EthnertSetting dialog;
        QVERIFY(dialog.metaObject()->indexOfSignal("OpenEthernetSignal(QString)") >= 0);
        QCOMPARE(dialog.metaObject()->indexOfSignal("OpenEthernetSignal(QString,QHostAddress)"),
                 -1);
    }
};

QTEST_MAIN(TestYfEthnertSetting)
#include "tst_yf_ethnertsetting.moc"
