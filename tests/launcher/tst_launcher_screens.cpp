// The launcher's window and About dialog as a person sees them on a real X server, in
// both languages, from a staged folder: every text whole, on the screen.
#include <QtTest>

#include "about.h"
#include "launcher_fixture.h"
#include "mainwindow.h"
#include "screen_check.h"
#include "stage_files.h"

class TestLauncherScreens : public QObject {
    Q_OBJECT
private slots:
    void windowsShowEveryText_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Chinese") << false;
        QTest::newRow("English") << true;
    }

    void windowsShowEveryText() {
        QFETCH(bool, english);
        LauncherFixture fixture;
        StageFiles stage(fixture.path());
        QVERIFY2(stage.WriteAll(), qPrintable(stage.errors().join('\n')));
        MainWindow window;
        english ? window.LanguageToEnglish() : window.LanguageToChinese();
        const QString language = english ? "en" : "cn";

        ScreenCheck::ShowAndCheck(&window, "launcher-main-" + language);
        About* about = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<About*>(top)) about = dialog;
        QVERIFY(about);
        ScreenCheck::ShowAndCheck(about, "launcher-About-" + language);
        about->hide();
    }
};

QTEST_MAIN(TestLauncherScreens)
#include "tst_launcher_screens.moc"
