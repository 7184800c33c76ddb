/*
 * Checks the Ethernet setting dialog and the search it starts when it is built. Covered are its
 * layout and texts built in code, what Enter and Cancel announce, when the search stops, and the
 * prompts shown when nothing is chosen. Record logs the dialog's two open signals into events in
 * the order they fire. FindTwoScanners waits for the constructor's search, answers it from
 * scanners A and B, then shows the dialog.
 */
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "base_discovery_test_case.h"
#include "ethernet_discovery.h"
#include "ethnertsetting.h"
#include "recorded_prompts.h"
#include "widget_lookup.h"

namespace {
// Child finds widgets by object name, so these helpers depend on the names the dialog gives its
// list and buttons.
QComboBox* List(EthnertSetting& dialog) { return Child<QComboBox>(dialog, "Eth_ComboBox"); }

void Click(EthnertSetting& dialog, const char* button) {
    QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
}
}  // namespace

class TestEthnertSetting : public BaseDiscoveryTestCase {
    Q_OBJECT

    QStringList events;

    void Record(EthnertSetting& dialog) {
        // events is a member, so it is cleared for each dialog. The connections end when that
        // dialog is destroyed.
        events.clear();
        connect(&dialog, &EthnertSetting::OpenEthernetMode, this,
                [this](const QString& mode) { events << mode; });
        connect(&dialog, &EthnertSetting::OpenEthernetSignal, this,
                [this](const QString& address) { events << "ethernet " + address; });
    }

    // A shown dialog whose first search found scanner A (TCP) and scanner B (UDP).
    void FindTwoScanners(EthnertSetting& dialog) {
        // The constructor has already sent the one search, so no Search call is needed here.
        QTRY_COMPARE(responder->searches.size(), 1);
        responder->Answer(ScannerA, "MODE: TCP");
        responder->Answer(ScannerB, "MODE: UDP");
        QTRY_COMPARE(List(dialog)->count(), 2);
        dialog.show();
    }

private slots:
    void formBuiltInCode() {
        EthnertSetting dialog;
        QCOMPARE(dialog.objectName(), QString("EthnertSetting"));
        QCOMPARE(dialog.size(), QSize(288, 151));
        QCOMPARE(dialog.windowTitle(), QString("Dialog"));
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
        QVERIFY(grid);
        QCOMPARE(grid->objectName(), QString("gridLayout"));
        const QList<QPair<QWidget*, QPoint>> cells = {
            {Child<QLabel>(dialog, "label_IPAddress"), {0, 0}},
            {List(dialog), {0, 1}},
            {Child<QLabel>(dialog, "label_SearchState"), {1, 1}},
            {Child<QPushButton>(dialog, "Enter"), {2, 0}},
            {Child<QPushButton>(dialog, "Cancel"), {2, 1}},
        };
        for (const auto& cell : cells) {
            int row, column, rows, columns;
            grid->getItemPosition(grid->indexOf(cell.first), &row, &column, &rows, &columns);
            QCOMPARE(QPoint(row, column), cell.second);
            QCOMPARE(QPoint(rows, columns), QPoint(1, 1));
        }
        QCOMPARE(Child<QLabel>(dialog, "label_IPAddress")->text(), QString("传感器以太网IP地址"));
        QCOMPARE(Child<QPushButton>(dialog, "Enter")->text(), QString("确认"));
        QCOMPARE(Child<QPushButton>(dialog, "Cancel")->text(), QString("取消"));
        // Building the dialog alone sends exactly one search.
        QTRY_COMPARE(responder->searches.size(), 1);
    }

    void enterAnnouncesTheChosenScannerInItsModeAndEndsTheSearch() {
        EthnertSetting dialog;
        Record(dialog);
        FindTwoScanners(dialog);
        QVERIFY(events.isEmpty());
        List(dialog)->setCurrentIndex(1);
        Click(dialog, "Enter");
        // Enter emits the current item's mode before its address, then hides the dialog.
        QCOMPARE(events, QStringList({"MODE: UDP", "ethernet " + ScannerB}));
        QVERIFY(!dialog.isVisible());

        // The search has ended, so this third answer adds nothing to the two entries.
        responder->Answer("127.0.0.4", "MODE: TCP");
        QTest::qWait(150);
        QCOMPARE(List(dialog)->count(), 2);

        // The main window's connect action confirms again without a new search.
        dialog.update();
        QCOMPARE(events, QStringList({"MODE: UDP", "ethernet " + ScannerB, "MODE: UDP",
                                      "ethernet " + ScannerB}));
    }

    // OK with no scanner listed, from the dialog or from the main window's connect action,
    // announces nothing and says which step is missing; the list below says the search
    // state in the dialog's language.
    void enterWithNothingFoundSaysWhatIsMissing_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("searching");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Chinese")
            << false << "正在查找传感器…"
            << "以太网设置 | 未选择传感器：正在查找传感器，请等它出现在列表中后选择它再点击确定";
        QTest::newRow("English") << true << "Searching for scanners…"
                                 << "Ethnert Setting | No scanner chosen: the search is still "
                                    "running; wait for a scanner to appear in the list, choose "
                                    "it, then press OK";
    }
    void enterWithNothingFoundSaysWhatIsMissing() {
        QFETCH(bool, english);
        QFETCH(QString, searching);
        QFETCH(QString, shown);
        RecordedPrompts prompts;
        EthnertSetting dialog;
        Record(dialog);
        english ? dialog.LanguageDisplayEnglish() : dialog.LanguageDisplayChinese();
        dialog.show();
        QLabel* state = Child<QLabel>(dialog, "label_SearchState");
        QVERIFY(state->isVisible());
        QCOMPARE(state->text(), searching);
        // With an empty list, Enter shows one prompt, starting with the window title and a bar,
        // emits nothing and keeps the dialog open.
        Click(dialog, "Enter");
        QCOMPARE(prompts.Shown(), QStringList{shown});
        QVERIFY(events.isEmpty());
        QVERIFY(dialog.isVisible());
        dialog.hide();
        // update() on a hidden dialog with nothing listed shows the same prompt again and still
        // emits nothing.
        dialog.update();
        QCOMPARE(prompts.Shown(), QStringList({shown, shown}));
        QVERIFY(events.isEmpty());

        // Still one search: neither Enter nor update started another.
        QTRY_COMPARE(responder->searches.size(), 1);
        dialog.show();
        responder->Answer(ScannerA, "MODE: TCP");
        QTRY_VERIFY(!state->isVisible());
    }

    void cancelHidesButTheSearchGoesOn() {
        EthnertSetting dialog;
        Record(dialog);
        FindTwoScanners(dialog);
        // Cancel only hides and emits nothing. The search keeps running, so a third answer is
        // still listed.
        Click(dialog, "Cancel");
        QVERIFY(!dialog.isVisible());
        responder->Answer("127.0.0.4", "MODE: TCP");
        QTRY_COMPARE(List(dialog)->count(), 3);
        QVERIFY(events.isEmpty());
    }

    void aNewSearchKeepsTheListUntilItsFirstAnswer() {
        EthnertSetting dialog;
        FindTwoScanners(dialog);
        dialog.fillPortsInfo();
        QTRY_COMPARE(responder->searches.size(), 2);
        QCOMPARE(List(dialog)->count(), 2);
        responder->Answer("127.0.0.4", "MODE: TCP");
        QTRY_COMPARE(List(dialog)->count(), 1);
        QCOMPARE(List(dialog)->currentText(), QString("127.0.0.4"));
    }

    void languageTexts() {
        EthnertSetting dialog;
        dialog.LanguageDisplayEnglish();
        QCOMPARE(dialog.windowTitle(), QString("Ethnert Setting"));
        QCOMPARE(Child<QPushButton>(dialog, "Enter")->text(), QString("OK"));
        QCOMPARE(Child<QPushButton>(dialog, "Cancel")->text(), QString("Cancel"));
        // The address label keeps its Chinese text in both languages.
        QCOMPARE(Child<QLabel>(dialog, "label_IPAddress")->text(), QString("传感器以太网IP地址"));
        dialog.LanguageDisplayChinese();
        QCOMPARE(dialog.windowTitle(), QString("以太网设置"));
        QCOMPARE(Child<QPushButton>(dialog, "Enter")->text(), QString("确定"));
        QCOMPARE(Child<QPushButton>(dialog, "Cancel")->text(), QString("取消"));
        QCOMPARE(Child<QLabel>(dialog, "label_IPAddress")->text(), QString("传感器以太网IP地址"));
    }
};

QTEST_MAIN(TestEthnertSetting)
#include "tst_ethnertsetting.moc"
