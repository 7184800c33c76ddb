// Built once per editor build (see CMakeLists.txt): the warning for a connect with no scanner
// chosen names only buttons that the dialog showing it has, and the one that goes on from
// there, in both languages, while the search runs and once nothing answered. The start
// dialog searches again with its refresh button; the Ethernet dialog has none.
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "create.h"
#include "ethernet_discovery.h"
#include "ethnertsetting.h"
#include "loopback_only.h"
#include "recorded_prompts.h"
#include "search_state_label.h"
#include "widget_lookup.h"

namespace {

constexpr int EthernetTab = 1;

// A button a warning may name: by its word in one language, and how to tell the dialog has it.
struct ButtonWord {
    QString word;
    std::function<bool(const QDialog&)> has;
};

std::unique_ptr<QDialog> MakeDialog(const QString& which, bool english) {
    if (which == "start") {
        auto dialog = std::make_unique<Create>();
        english ? dialog->LanguageDisplayEnglish() : dialog->LanguageDisplayChinese();
        Child<QTabWidget>(*dialog, "ConnecttabWidget")->setCurrentIndex(EthernetTab);
        return dialog;
    }
    auto dialog = std::make_unique<EthnertSetting>();
    english ? dialog->LanguageDisplayEnglish() : dialog->LanguageDisplayChinese();
    return dialog;
}

bool HasButtonReading(const QDialog& dialog, const QString& text) {
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text) return true;
    return false;
}

// Every button of both dialogs in the language: the captioned ones by their caption, the
// refresh buttons (a picture without caption) by the word for them.
QList<ButtonWord> ButtonWords(bool english) {
    QList<ButtonWord> words;
    for (const char* which : {"start", "Ethernet"}) {
        const std::unique_ptr<QDialog> dialog = MakeDialog(which, english);
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            const QString text = button->text();
            if (text.isEmpty()) continue;
            words << ButtonWord{text,
                                [text](const QDialog& d) { return HasButtonReading(d, text); }};
        }
    }
    words << ButtonWord{english ? "refresh" : QString::fromUtf8("刷新"), [](const QDialog& d) {
                            return d.findChild<QPushButton*>("Button_Refresh_ETH") != nullptr;
                        }};
    return words;
}

// A Chinese word anywhere in the text; an English one as a word of its own, in any case.
bool Mentions(const QString& text, const QString& word) {
    if (word.front().unicode() > 0x7F) return text.contains(word);
    const QRegularExpression asWord("\\b" + QRegularExpression::escape(word) + "\\b",
                                    QRegularExpression::CaseInsensitiveOption);
    return asWord.match(text).hasMatch();
}

}  // namespace

class TestNothingChosenTexts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        SKIP_UNLESS_ONLY_LOOPBACK();
        EthernetDiscovery::SetAddressLookup([] { return QList<QHostAddress>(); });
    }

    void warningNamesOnlyTheDialogsButtons_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("searching");
        for (const char* dialog : {"start", "Ethernet"}) {
            const QString confirm = QString(dialog) == "start" ? "Button_Connect" : "Enter";
            for (const bool english : {false, true}) {
                for (const bool searching : {true, false}) {
                    QTest::addRow("%s, %s, %s", dialog, english ? "English" : "Chinese",
                                  searching ? "searching" : "none answered")
                        << dialog << confirm << english << searching;
                }
            }
        }
    }
    void warningNamesOnlyTheDialogsButtons() {
        QFETCH(QString, dialog);
        QFETCH(QString, confirm);
        QFETCH(bool, english);
        QFETCH(bool, searching);
        RecordedPrompts prompts;
        const std::unique_ptr<QDialog> shown = MakeDialog(dialog, english);
        SearchStateLabel* state = shown->findChild<SearchStateLabel*>();
        state->SearchStarted(searching);
        QCOMPARE(state->IsSearching(), searching);

        QPushButton* goOn = Child<QPushButton>(*shown, qPrintable(confirm));
        goOn->click();

        QCOMPARE(prompts.requests.size(), 1);
        const QString text = prompts.requests[0].text;
        for (const ButtonWord& button : ButtonWords(english)) {
            if (Mentions(text, button.word))
                QVERIFY2(button.has(*shown), qPrintable("names \"" + button.word + "\": " + text));
        }
        QVERIFY2(Mentions(text, goOn->text()), qPrintable(text));
    }
};

QTEST_MAIN(TestNothingChosenTexts)
#include "tst_nothing_chosen_texts.moc"
