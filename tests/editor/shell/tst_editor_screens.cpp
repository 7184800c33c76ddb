// An editor build's windows as a person sees them on a real X server: each one in both
// languages, every text whole, every tab reachable, on the screen; the pictures go to the
// test artifacts.
#include <QtTest>

#include "about.h"
#include "create.h"
#include "ethnertsetting.h"
#include "mainwindow_fixture.h"
#include "screen_check.h"
#include "settingsdialog.h"

namespace {

void ShowAndCheck(QWidget* window, const QString& picture, bool cutsKnown = false) {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(50);  // the layouts settle after the first show
    QVERIFY(ScreenCheck::SaveScreenshot(window, picture));
    const QStringList clipped = ScreenCheck::ClippedTexts(window);
    for (const QString& finding : clipped) qWarning().noquote() << finding;
    if (cutsKnown)
        QEXPECT_FAIL("", "the docks and the lamp strip need more width than these screens give",
                     Continue);
    QVERIFY2(clipped.isEmpty(), qPrintable(picture + " cuts texts (see the warnings)"));
    const QString off = ScreenCheck::OffScreen(window);
    QVERIFY2(off.isEmpty(), qPrintable(off));
}

}  // namespace

class TestEditorScreens : public QObject {
    Q_OBJECT
private slots:
    void windowsShowEveryText_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Chinese") << false;
        QTest::newRow("English") << true;
    }

    void windowsShowEveryText() {
        QFETCH(bool, english);
        MainWindowFixture editor;
        english ? editor.window->LanguageToEnglish() : editor.window->LanguageToChinese();
        const QString language = english ? "en" : "cn";
        const QString program = EDITOR_PROGRAM;

        ShowAndCheck(editor.window.get(), program + "-main-" + language, MAIN_WINDOW_CUTS_KNOWN);
        ShowAndCheck(editor.window->StartDialog(), program + "-start-" + language);
        editor.window->StartDialog()->hide();
        for (QWidget* dialog : {static_cast<QWidget*>(TopLevel<EthnertSetting>()),
                                static_cast<QWidget*>(TopLevel<SettingsDialog>()),
                                static_cast<QWidget*>(TopLevel<About>())}) {
            ShowAndCheck(dialog, program + "-" + QString(dialog->metaObject()->className()) + "-" +
                                     language);
            dialog->hide();
        }
    }
};

QTEST_MAIN(TestEditorScreens)
#include "tst_editor_screens.moc"
