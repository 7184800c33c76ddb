// The parameter tool's window and dialogs as a person sees them on a real X server: each
// page of the window and each dialog in both languages, every text whole, on the screen.
// The same test runs against the gyroscope and the encoder build.
#include <QAction>
#include <QTabWidget>
#include <QtTest>

#include "mainwindow.h"
#include "screen_check.h"
#include "tool_build.h"
#include "tool_window_fixture.h"

using ScreenCheck::ShowAndCheck;

class TestToolScreens : public QObject, ToolWindowFixture<MainWindow> {
    Q_OBJECT
private slots:
    void init() { SetUpFixture(); }
    void cleanup() { TearDownFixture(); }

    void windowsShowEveryText_data() {
        QTest::addColumn<bool>("english");
        QTest::newRow("Chinese") << false;
        QTest::newRow("English") << true;
    }

    void windowsShowEveryText() {
        QFETCH(bool, english);
        Start();
        A(english ? "English" : "Chinese")->trigger();
        const QString name = QString(ToolBuild::kModelName) + (english ? "-en" : "-cn");

        auto* pages = window->findChild<QTabWidget*>();
        QVERIFY(pages);
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            ShowAndCheck(window.get(), QString("%1-page%2").arg(name).arg(page));
        }
        for (const char* dialog : {"SettingsDialog", "About"}) {
            QWidget* shown = TopLevelWidget(dialog);
            QVERIFY(shown);
            ShowAndCheck(shown, name + "-" + dialog);
            shown->hide();
        }
    }
};

QTEST_MAIN(TestToolScreens)
#include "tst_tool_screens.moc"
