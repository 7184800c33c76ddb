// An editor build's windows as a person sees them on a real X server: each one in both
// languages, every text whole, every tab reachable, on the screen; the pictures go to the
// test artifacts.
#include <QDockWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include "about.h"
#include "create.h"
#include "ethnertsetting.h"
#include "mainwindow_fixture.h"
#include "screen_check.h"
#include "settingsdialog.h"

using ScreenCheck::ShowAndCheck;

// The actions that open the IO-simulation dock and, where the build has one, the self-check
// dock.
QList<QAction*> LinkDockActions(MainWindow& window) {
    QList<QAction*> actions{Child<QAction>(window, "IOSimulation")};
    if (auto* selfCheck = window.findChild<QAction*>("SelfCheck")) actions << selfCheck;
    return actions;
}

// Makes every tab page that holds `widget` the current one, outermost last.
void ShowPageHolding(QWidget* widget) {
    for (QWidget* page = widget; page->parentWidget(); page = page->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget()))
            if (tabs->indexOf(page) >= 0) tabs->setCurrentWidget(page);
}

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

        ShowAndCheck(editor.window.get(), program + "-main-" + language);
        // A dock that shares its place with the editing dock is looked at on its tab.
        auto* edition = editor.Form<QDockWidget>("EditionControlDock");
        for (QDockWidget* dock : editor.window->tabifiedDockWidgets(edition)) {
            dock->raise();
            ShowAndCheck(editor.window.get(),
                         program + "-main-" + dock->objectName() + "-" + language);
        }
        edition->raise();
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

    // Every column title of the data table stays whole when the user changes the language on
    // the shown window, wherever the table's dock stands. A first run starts in Chinese.
    void dataTableShowsEveryColumnTitle_data() { windowsShowEveryText_data(); }

    void dataTableShowsEveryColumnTitle() {
        QFETCH(bool, english);
        MainWindowFixture editor;
        if (!english) editor.window->LanguageToEnglish();
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        QTest::qWait(200);  // the docks take their starting widths
        auto* dock = editor.Form<QDockWidget>("DataTableDock");
        if (dock->isHidden()) editor.Action("DataTable")->trigger();
        english ? editor.window->LanguageToEnglish() : editor.window->LanguageToChinese();
        dock->raise();
        QTRY_VERIFY(dock->isVisible());

        const QHeaderView* header =
            editor.Form<QTableWidget>("DataTableWidget")->horizontalHeader();
        QStringList cut;
        const auto titlesWhole = [&] {
            cut.clear();
            ScreenCheck::CheckHeader(header, &cut);
            return cut.isEmpty();
        };
        QTest::qWait(200);  // the docks take their widths for the new texts
        QTRY_VERIFY2(titlesWhole(), qPrintable(cut.join('\n')));
        QVERIFY(ScreenCheck::SaveScreenshot(
            editor.window.get(),
            QString(EDITOR_PROGRAM) + "-main-data-table-" + (english ? "en" : "cn")));
    }

    void linkDocksShowEveryText_data() { windowsShowEveryText_data(); }

    // The docks an open link offers show all they hold beside the others; once they close,
    // the editing dock has its width back, and a window closed with them open stores the
    // layout without them.
    void linkDocksShowEveryText() {
        QFETCH(bool, english);
        const QString language = english ? "en" : "cn";
        int editionWidth = 0;
        {
            MainWindowFixture editor;
            english ? editor.window->LanguageToEnglish() : editor.window->LanguageToChinese();
            editor.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
            auto* edition = editor.Form<QDockWidget>("EditionControlDock");
            editionWidth = edition->width();

            const QList<QAction*> actions = LinkDockActions(*editor.window);
            for (QAction* action : actions) {
                action->setEnabled(true);  // as an open link leaves them
                action->trigger();
            }
            // The widest value the self-check fields show: a 16-bit motor speed.
            if (auto* selfCheck = editor.window->findChild<QDockWidget*>("SelfCheckDock"))
                for (QLineEdit* field : selfCheck->findChildren<QLineEdit*>())
                    field->setText("65535r/min");
            // A dock that had to become a tab is looked at on its tab.
            for (QAction* action : actions) {
                auto* dock =
                    Child<QDockWidget>(*editor.window, qPrintable(action->objectName() + "Dock"));
                dock->raise();
                ShowAndCheck(editor.window.get(), QString(EDITOR_PROGRAM) + "-main-" +
                                                      dock->objectName() + "-" + language);
            }

            for (QAction* action : actions) action->trigger();
            QTRY_COMPARE(edition->width(), editionWidth);
            for (QAction* action : actions) action->trigger();
            editor.window->close();
        }
        MainWindow again;
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QTRY_COMPARE(Child<QDockWidget>(again, "EditionControlDock")->width(), editionWidth);
    }

    // The editing tabs never hide a tab behind scroll buttons, in every build: each tab of
    // each of them lies whole inside its bar on the shown window.
    void editingTabsShowEveryTab_data() {
        QTest::addColumn<QByteArray>("tabs");
        for (const char* name : {"ParametersEditTab", "AreaEditTab", "TableCoordinatesOut1",
                                 "TableCoordinatesOut2", "TableCoordinatesOut3",
                                 "CoordinatesTypeOut1", "CoordinatesTypeOut2",
                                 "CoordinatesTypeOut3"})
            QTest::newRow(name) << QByteArray(name);
    }

    void editingTabsShowEveryTab() {
        QFETCH(QByteArray, tabs);
        MainWindowFixture editor;
        editor.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.window.get()));
        auto* tabWidget = editor.Form<QTabWidget>(tabs.constData());
        QVERIFY(!tabWidget->usesScrollButtons());
        ShowPageHolding(tabWidget);
        const QTabBar* bar = tabWidget->tabBar();
        QTRY_VERIFY(bar->isVisible());
        for (int tab = 0; tab < bar->count(); ++tab)
            QTRY_VERIFY2(bar->rect().contains(bar->tabRect(tab)), qPrintable(bar->tabText(tab)));
    }

    // The starting widths and the shared place of the docks are for a first run only: the
    // window and the docks come back as the user left them.
    void storedLayoutWins() {
        const QSize left(1360, 600);
        // The sensor dock shares the right side with an open data table, which needs the room
        // of its column titles.
        const QList<int> dockWidths{400, 280};
        {
            MainWindowFixture first;
            first.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(first.window.get()));
            first.window->resize(left);
            auto* edition = first.Form<QDockWidget>("EditionControlDock");
            auto* sensor = first.Form<QDockWidget>("SensorSettingDock");
            first.window->addDockWidget(Qt::RightDockWidgetArea, sensor);
            first.window->resizeDocks({edition, sensor}, dockWidths, Qt::Horizontal);
            QTRY_COMPARE(QList<int>({edition->width(), sensor->width()}), dockWidths);
            first.window->close();
        }
        MainWindow again;
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QCOMPARE(again.size(), left);
        auto* edition = Child<QDockWidget>(again, "EditionControlDock");
        auto* sensor = Child<QDockWidget>(again, "SensorSettingDock");
        QCOMPARE(again.dockWidgetArea(sensor), Qt::RightDockWidgetArea);
        QVERIFY(again.tabifiedDockWidgets(sensor).isEmpty());
        QCOMPARE(QList<int>({edition->width(), sensor->width()}), dockWidths);
    }
};

QTEST_MAIN(TestEditorScreens)
#include "tst_editor_screens.moc"
