// An editor build's windows as a person sees them on a real X server: each one in both
// languages, every text whole, every tab reachable, on the screen; the pictures go to the
// test artifacts.
#include <QDockWidget>
#include <QtTest>

#include "about.h"
#include "create.h"
#include "ethnertsetting.h"
#include "mainwindow_fixture.h"
#include "screen_check.h"
#include "settingsdialog.h"

using ScreenCheck::ShowAndCheck;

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

    // The starting widths and the shared place of the docks are for a first run only: the
    // window and the docks come back as the user left them.
    void storedLayoutWins() {
        const QSize left(1360, 600);
        const QList<int> dockWidths{400, 200};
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
