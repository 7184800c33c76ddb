// The link's progress offers no button in either of the program's languages, however often
// the language changes; its close button and Escape cancel the transfer, once.
#include <QAbstractButton>
#include <QApplication>
#include <QProgressDialog>
#include <QWindow>
#include <QtTest>

#include "link_progress_dialog.h"
#include "qt_translations.h"

namespace {

enum class Ending { CloseButton, Escape, ClosedByTheLink };

// The progress as the link holds it, counting the cancels it reports.
struct CountedProgress {
    LinkProgressDialog progress;
    int cancels = 0;

    CountedProgress() {
        progress.OnCancel([this] { ++cancels; });
    }

    static QProgressDialog* Dialog() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QProgressDialog*>(widget)) return dialog;
        qFatal("no progress dialog");
    }
};

// Switches Qt's own texts as the program does and hands the change to every window now.
bool SwitchLanguage(DisplayLanguage language) {
    if (!UseQtTranslations(language)) return false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return true;
}

// The texts of the dialog's buttons, hidden ones too: Enter or Space could still press one.
QString ButtonTexts(const QWidget& dialog) {
    QStringList texts;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts << button->text();
    return texts.join(", ");
}

}  // namespace

Q_DECLARE_METATYPE(Ending)

class TestLinkProgressDialog : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QVERIFY(UseQtTranslations(LANGUAGE_ENGLISH)); }

    void noButtonInEitherLanguage_data() {
        QTest::addColumn<bool>("shownFirst");
        QTest::newRow("switched while it shows") << true;
        QTest::newRow("switched before it shows") << false;
    }
    void noButtonInEitherLanguage() {
        QFETCH(bool, shownFirst);
        CountedProgress link;
        if (shownFirst) link.progress.Show();
        for (int round = 0; round < 3; ++round) {
            for (DisplayLanguage language : {LANGUAGE_CHINESE, LANGUAGE_ENGLISH}) {
                QVERIFY(SwitchLanguage(language));
                QCOMPARE(ButtonTexts(*link.Dialog()), QString());
            }
        }
        link.progress.Show();
        QCOMPARE(ButtonTexts(*link.Dialog()), QString());
    }

    // After the languages changed: the user's close or Escape is one cancel, the link's own
    // close none.
    void endingsReportOneCancelAtMost_data() {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<int>("cancels");
        QTest::newRow("close button") << Ending::CloseButton << 1;
        QTest::newRow("Escape") << Ending::Escape << 1;
        QTest::newRow("closed by the link") << Ending::ClosedByTheLink << 0;
    }
    void endingsReportOneCancelAtMost() {
        QFETCH(Ending, ending);
        QFETCH(int, cancels);
        CountedProgress link;
        for (DisplayLanguage language : {LANGUAGE_CHINESE, LANGUAGE_ENGLISH, LANGUAGE_CHINESE})
            QVERIFY(SwitchLanguage(language));
        link.progress.Show();
        QProgressDialog* dialog = link.Dialog();
        if (ending == Ending::CloseButton) {
            QVERIFY(dialog->windowHandle()->close());  // as the window manager's close button
        } else if (ending == Ending::Escape) {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else {
            link.progress.Close();
        }
        QCOMPARE(link.cancels, cancels);
        QVERIFY(!dialog->isVisible());
    }
};

QTEST_MAIN(TestLinkProgressDialog)
#include "tst_link_progress_dialog.moc"
