// Built once per editor build (see CMakeLists.txt): each dock's View entry follows the dock
// however it closes, so one click of the entry opens it again, in front of the docks it
// shares a tab area with, and the mode the entry sets follows a close by the dock's own
// title bar too.
#include <algorithm>

#include <QAbstractButton>
#include <QDockWidget>
#include <QGroupBox>
#include <QTabBar>
#include <QtTest>

#include "mainwindow_fixture.h"

namespace {

enum class Closing { Call, TitleBarButton, FloatingTitleBarButton };

// Closes `dock` as the user does with its title bar's close button, or as a call to its
// close() does.
void CloseDock(QDockWidget* dock, Closing closing) {
    if (closing == Closing::Call) {
        dock->close();
        return;
    }
    if (closing == Closing::FloatingTitleBarButton) dock->setFloating(true);
    dock->raise();  // a dock behind another's tab shows no title bar
    auto* button = dock->findChild<QAbstractButton*>("qt_dockwidget_closebutton");
    QVERIFY(button);
    QVERIFY(QTest::qWaitForWindowExposed(dock->window()));
    QTest::mouseClick(button, Qt::LeftButton);
}

// The title of the tab in front in the tab area that holds `dock`'s tab; empty where no tab
// area holds it.
QString TitleInFront(QMainWindow& window, const QDockWidget* dock) {
    for (QTabBar* tabs : window.findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!tabs->isVisibleTo(&window)) continue;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == dock->windowTitle()) return tabs->tabText(tabs->currentIndex());
    }
    return QString();
}

// The name of the dock in front in the tab area that holds `dock`'s tab; the tabs show the
// docks' titles.
QString DockInFront(QMainWindow& window, const QDockWidget* dock) {
    const QString title = TitleInFront(window, dock);
    for (const QDockWidget* tabbed : window.findChildren<QDockWidget*>())
        if (!title.isEmpty() && tabbed->windowTitle() == title) return tabbed->objectName();
    return QString();
}

// The docks each build offers, with their View entries; a link dock's entry is offered
// while a link is open.
struct OfferedDock {
    const char* dock;
    const char* entry;
    bool linkDock;
};
const OfferedDock OfferedDocks[] = {{"EditionControlDock", "Edition", false},
                                    {"SensorSettingDock", "SensorSetting", false},
#if defined(EDITOR_LINE_yf)
                                    {"DataTableDock", "DataTable", false},
#else
                                    {"SelfCheckDock", "SelfCheck", true},
#endif
                                    {"IOSimulationDock", "IOSimulation", true}};

const OfferedDock& Offered(const QByteArray& dock) {
    return *std::find_if(std::begin(OfferedDocks), std::end(OfferedDocks),
                         [&dock](const OfferedDock& offered) { return dock == offered.dock; });
}

}  // namespace

Q_DECLARE_METATYPE(Closing)

class TestDockEntries : public QObject {
    Q_OBJECT

    // The window shown, with `entry` offered as an open link offers the link docks' entries,
    // and `dock` open; nullptr where the build has no such dock or does not offer it.
    static QDockWidget* OpenDock(MainWindowFixture& f, const char* dockName, const char* entry,
                                 bool linkDock) {
        auto* dock = f.window->findChild<QDockWidget*>(dockName);
        if (!dock) return nullptr;
        if (linkDock) f.Action(entry)->setEnabled(true);
        if (!f.Action(entry)->isEnabled()) return nullptr;
        f.window->show();
        if (!QTest::qWaitForWindowExposed(f.window.get())) return nullptr;
        if (dock->isHidden()) f.Action(entry)->trigger();
        return dock;
    }
    static QDockWidget* OpenDock(MainWindowFixture& f, const OfferedDock& offered) {
        return OpenDock(f, offered.dock, offered.entry, offered.linkDock);
    }

private slots:
    void oneClickOpensAClosedDock_data() {
        QTest::addColumn<QByteArray>("dock");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<bool>("linkDock");
        QTest::addColumn<Closing>("closing");
        const struct {
            const char* name;
            Closing closing;
        } closings[] = {{"close()", Closing::Call},
                        {"title bar button", Closing::TitleBarButton},
                        {"floating, title bar button", Closing::FloatingTitleBarButton}};
        for (const OfferedDock& dock : OfferedDocks)
            for (const auto& closing : closings)
                QTest::addRow("%s, %s", dock.dock, closing.name)
                    << QByteArray(dock.dock) << QByteArray(dock.entry) << dock.linkDock
                    << closing.closing;
    }
    void oneClickOpensAClosedDock() {
        QFETCH(QByteArray, dock);
        QFETCH(QByteArray, entry);
        QFETCH(bool, linkDock);
        QFETCH(Closing, closing);
        MainWindowFixture f;
        QDockWidget* opened = OpenDock(f, dock, entry, linkDock);
        QVERIFY2(opened, "the build offers the dock");
        QVERIFY(!opened->isHidden());
        QVERIFY(f.Action(entry)->isChecked());

        CloseDock(opened, closing);
        QVERIFY(opened->isHidden());
        QVERIFY(!f.Action(entry)->isChecked());

        f.Action(entry)->trigger();
        QVERIFY(!opened->isHidden());
        QVERIFY(f.Action(entry)->isChecked());
        f.Action(entry)->trigger();
        QVERIFY(opened->isHidden());
        QVERIFY(!f.Action(entry)->isChecked());
    }

    // An entry that opens a dock brings it to the front of the tab area it comes back to, or
    // the user, who sees the tab in front, sees no change. Each dock comes back behind the
    // editing dock (the editing dock behind the sensor dock); monitoring, which closes the
    // editing dock, opens the dock it shows behind the simulation dock.
    void entryOpensItsDockInFront_data() {
        QTest::addColumn<QByteArray>("dock");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QByteArray>("front");
        for (const OfferedDock& dock : OfferedDocks) {
            const bool edition = QByteArray(dock.dock) == "EditionControlDock";
            QTest::newRow(dock.dock)
                << QByteArray(dock.dock) << QByteArray(dock.entry)
                << QByteArray(edition ? "SensorSettingDock" : "EditionControlDock");
        }
#if defined(EDITOR_LINE_yf)
        const char* monitored = "DataTableDock";
#else
        const char* monitored = "SensorSettingDock";
#endif
        QTest::addRow("monitoring, %s", monitored)
            << QByteArray(monitored) << QByteArray("Monitoring") << QByteArray("IOSimulationDock");
    }
    void entryOpensItsDockInFront() {
        QFETCH(QByteArray, dock);
        QFETCH(QByteArray, entry);
        QFETCH(QByteArray, front);
        MainWindowFixture f;
        QDockWidget* opened = OpenDock(f, Offered(dock));
        QDockWidget* inFront = OpenDock(f, Offered(front));
        QVERIFY2(opened && inFront, "the build offers both docks");
        f.window->tabifyDockWidget(inFront, opened);
        CloseDock(opened, Closing::TitleBarButton);
        QVERIFY(opened->isHidden());
        inFront->raise();
        QCOMPARE(DockInFront(*f.window, inFront), inFront->objectName());

        f.Action(entry)->trigger();
        QVERIFY(!opened->isHidden());
        QCOMPARE(DockInFront(*f.window, opened), opened->objectName());
    }

    // Closing the editing dock by its title bar enters monitoring mode, as unchecking its
    // entry does; checking the entry again leaves it.
    void closingTheEditingDockEntersMonitoring_data() {
        QTest::addColumn<Closing>("closing");
        QTest::newRow("close()") << Closing::Call;
        QTest::newRow("title bar button") << Closing::TitleBarButton;
        QTest::newRow("floating, title bar button") << Closing::FloatingTitleBarButton;
    }
    void closingTheEditingDockEntersMonitoring() {
        QFETCH(Closing, closing);
        MainWindowFixture f;
        QDockWidget* edition = OpenDock(f, "EditionControlDock", "Edition", false);
        QVERIFY(edition);
        areaCaseData.currentArea = 7;
        f.window->MonitorGraphicDisplay(4, 0);  // editing: the reported case is not shown
        QCOMPARE(areaCaseData.currentArea, 7);

        CloseDock(edition, closing);
        f.window->MonitorGraphicDisplay(5, 0);
        QCOMPARE(areaCaseData.currentArea, 5);

        f.Action("Edition")->trigger();
        QVERIFY(!edition->isHidden());
        f.window->MonitorGraphicDisplay(6, 0);
        QCOMPARE(areaCaseData.currentArea, 5);
    }

    // Closing the simulation dock by its title bar switches every simulation off, as
    // unchecking its entry does.
    void closingTheSimulationDockSimulatesNothing_data() {
        closingTheEditingDockEntersMonitoring_data();
    }
    void closingTheSimulationDockSimulatesNothing() {
        QFETCH(Closing, closing);
        MainWindowFixture f;
        QDockWidget* simulation = OpenDock(f, "IOSimulationDock", "IOSimulation", true);
        QVERIFY(simulation);
        auto* caseBox = f.Form<QGroupBox>("CaseSimulationBox");
        auto* outputs = f.Form<QGroupBox>("OutportGrouptBox");
        QTest::keyClick(caseBox, Qt::Key_Space);
        QTest::keyClick(outputs, Qt::Key_Space);
        QVERIFY(areaCaseData.io.CaseSimulation && areaCaseData.io.OutputSimulation);

        CloseDock(simulation, closing);
        QVERIFY(!caseBox->isChecked() && !outputs->isChecked());
        const IoSimulationState& io = areaCaseData.io;
        QVERIFY(!io.InputSimulation && !io.OutputSimulation && !io.FaultSimulation &&
                !io.CaseSimulation);
    }
};

QTEST_MAIN(TestDockEntries)
#include "tst_dock_entries.moc"
