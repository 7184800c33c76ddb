/*
 * Drives a complete MainWindow through its real signals and checks how its parts cooperate. It
 * covers the start state after a stored layout, the tool bars and menu button the window adds, and
 * the order in which case clicks, typed points and clipboard actions reach the point tables, the
 * parameter panel and the view's handles. Before each case, init calls StartAsFirstRun. Cases that
 * need data write areaCaseData before Build so the window starts from those records, and cleanup
 * destroys the window. Order checks attach lambdas to model and spin-box signals and record what
 * the other widgets show at that moment.
 */
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "create.h"
#include "editor_records.h"
#include "editor_resources.h"
#include "ethnertsetting.h"
#include "mainwindow.h"
#include "mainwindow_fixture.h"
#include "point_handle.h"
#include "viewwindow.h"
#include "warning_log.h"
#include "widget_lookup.h"

namespace {

// Scene positions of the point handles, in creation order.
QList<QPointF> HandlePositions(QGraphicsView* view) {
    QList<QPointF> positions;
    // Qt::AscendingOrder lists items from the bottom of the stack up. The z-value filter keeps
    // only point handles, so other scene items do not shift the list. The tests expect a record
    // point's y to be negated in the scene: point (1000, 2000) gives a handle at (1000, -2000).
    const QList<QGraphicsItem*> items = view->scene()->items(Qt::AscendingOrder);
    for (QGraphicsItem* item : items)
        if (item->zValue() == POINT_HANDLE::Z) positions << item->pos();
    return positions;
}

// Only the Out1 points and the minimum steer angle are set. Every other field keeps its default,
// so any difference the window shows comes from these two.
AreaCaseRecord PolygonCase(QList<QPoint> points, int32_t steerMin) {
    AreaCaseRecord area;
    area.Out1Points = points;
    area.SteerMinDegree = steerMin;
    return area;
}

}  // namespace

// Counts the close events a widget receives.
class CloseEventCounter : public QObject {
public:
    // The counter filters the widget from construction on. Qt drops the filter when the counter is
    // destroyed at the end of its scope.
    explicit CloseEventCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close) ++count;
        // Returning false passes the event on, so the window still handles it and can accept it.
        // The counter only observes.
        return false;
    }
};

// Every case gets its own MainWindow through Build and loses it in cleanup, so widgets and
// connections never carry over between cases.
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

    // Looks up a named child of the current window. It is valid only between Build and cleanup.
    template <typename T>
    T* Form(const char* name) {
        return Child<T>(*window, name);
    }
    void Build() { window = std::make_unique<MainWindow>(); }

private slots:
    // Resources are registered once, before any window is built, so icons and images in the form
    // can load.
    void initTestCase() { InitEditorResources(); }
    void init() { StartAsFirstRun(); }
    // Destroying the window also removes the lambdas that cases connect to its widgets. Those
    // lambdas capture locals by reference.
    void cleanup() { window.reset(); }

    // A misspelt or missing sender or receiver would silently drop a behaviour.
    void constructionWarnsOfNoConnection() {
        // The log is created before Build so it sees warnings raised during construction. The
        // narrower "QObject::connect" check gives a clearer failure; the wider prefix catches
        // other QObject warnings too.
        WarningLog log;
        Build();
        QCOMPARE(log.Containing("QObject::connect"), QStringList());
        QCOMPARE(log.Containing("QObject::"), QStringList());
    }

    // Whatever layout the store asks for, the window starts in editing mode with the
    // link actions off and the 30 m model's zoom range.
    void startState() {
        {
            // Shows every dock and saves that layout and geometry under the keys the window may
            // read. The scope ends both the stored window and the QSettings object before Build,
            // so the values are written and only one window exists at a time.
            MainWindow stored;
            for (QDockWidget* dock : stored.findChildren<QDockWidget*>()) dock->show();
            QSettings settings("DorozIdiDivuro", "Parameters");
            settings.setValue("windowState", stored.saveState(0));
            settings.setValue("geometry", stored.saveGeometry());
        }
        Build();

        QCOMPARE(window->windowTitle(), QString::fromUtf8("柯沃克斯机器人科技 Korvex"));
        const QStringList shown{"EditionControlDock", "SensorSettingDock"};
        // A dock must be hidden exactly when it is not in the shown list. With all docks stored as
        // visible, this proves the stored state is not applied.
        for (QDockWidget* dock : window->findChildren<QDockWidget*>())
            QVERIFY2(dock->isHidden() != shown.contains(dock->objectName()),
                     qPrintable(dock->objectName()));

        for (const char* name : {"ReadAllSetting", "WriteAllSetting", "DisConnection", "SoftReboot",
                                 "SensorInformation", "IOSimulation", "SelfCheck", "DataTable"})
            QVERIFY2(!Form<QAction>(name)->isEnabled(), name);
        for (const char* name : {"Connection", "Open", "Save", "SerialSetting", "Edition"})
            QVERIFY2(Form<QAction>(name)->isEnabled(), name);
        for (const char* name : {"Edition", "SensorSetting", "Distance", "Intensity"})
            QVERIFY2(Form<QAction>(name)->isChecked(), name);
        QVERIFY(!Form<QAction>("DataTable")->isChecked());

        // The bare form gives this slider 0..99 (see the form test). The window itself resets it
        // to -55..350 and starts at the minimum.
        auto* zoom = Form<QSlider>("ZoomSlider");
        QCOMPARE(zoom->minimum(), -55);
        QCOMPARE(zoom->maximum(), 350);
        QCOMPARE(zoom->value(), -55);
        QCOMPARE(zoom->tickPosition(), QSlider::TicksBelow);
        QCOMPARE(Form<ViewWindow>("graphicsView")->Zoom(), -55);

        // A DetectionSize of 1 maps to the second list entry, "1.0°", because the form's list runs
        // 0.5°, 1.0°, … 5.0°.
        for (const AreaCaseRecord& area : areaCaseData.areas) QCOMPARE(area.DetectionSize, 1);
        QCOMPARE(areaCaseData.areas[0].OpenDelay, 0);
        QCOMPARE(Form<QComboBox>("Area_DetectionSize")->currentText(), QString::fromUtf8("1.0°"));
        QCOMPARE(areaCaseData.undoPos[0], 0);

        for (const char* name : {"ArealineText", "RegionsLineText"}) {
            QVERIFY(!Form<QLineEdit>(name)->isEnabled());
            QCOMPARE(Form<QLineEdit>(name)->alignment(), Qt::AlignCenter);
        }
        for (const char* name : {"ButtonTeachOut1", "ButtonTeachOut2", "ButtonTeachOut3"})
            QVERIFY(!Form<QPushButton>(name)->isEnabled());
    }

    // The edit and sensor tool bars in their docks, the model menu button and the zoom
    // buttons that repeat while held.
    void toolBars() {
        Build();
        auto actionNames = [](QToolBar* bar) {
            QStringList names;
            for (QAction* action : bar->actions()) names << action->objectName();
            return names.join(' ');
        };
        auto* editBar = Form<QWidget>("AreaEditContents")->findChild<QToolBar*>();
        QVERIFY(editBar);
        QCOMPARE(actionNames(editBar), QString("Copy Cut Paste Delete DeleteAll"));
        QCOMPARE(Form<QHBoxLayout>("EditionMenuLayout")->indexOf(editBar), 0);
        auto* sensorBar = Form<QWidget>("SensorSettingContents")->findChild<QToolBar*>();
        QVERIFY(sensorBar);
        QCOMPARE(actionNames(sensorBar), QString("ReadAllSetting WriteAllSetting"));
        QCOMPARE(Form<QHBoxLayout>("SensorMenuLayout")->indexOf(sensorBar), 0);

        auto* fileBar = Form<QToolBar>("FileToolBar");
        auto* newButton =
            qobject_cast<QToolButton*>(fileBar->widgetForAction(fileBar->actions()[0]));
        QVERIFY(newButton);
        QCOMPARE(newButton->menu(), Form<QMenu>("New"));
        QCOMPARE(newButton->popupMode(), QToolButton::MenuButtonPopup);
        QCOMPARE(newButton->iconSize(), QSize(24, 24));
        QVERIFY(!newButton->icon().isNull());
        QCOMPARE(fileBar->actions()[1], Form<QAction>("Open"));

        QVERIFY(Form<QToolButton>("ZoomIn")->autoRepeat());
        QVERIFY(Form<QToolButton>("ZoomOut")->autoRepeat());
    }

    // Choosing a case refreshes the point tables first, then the parameter panel, and
    // only then the handles in the view.
    void caseClickRefreshesTablesPanelThenHandles() {
        // Case 5 gets three points and a steer minimum of 42. The panel's spin box must change
        // from 0, so valueChanged fires.
        areaCaseData.areas[5] =
            PolygonCase({QPoint(1000, 2000), QPoint(3000, 4000), QPoint(-2000, 1000)}, 42);
        Build();
        auto* view = Form<QGraphicsView>("graphicsView");
        auto* table = Form<QTableWidget>("CoordTableWidgetOut1");
        auto* steerMin = Form<QSpinBox>("SteerMinDgree");
        const QList<QPointF> oldHandles = HandlePositions(view);
        // Row counts in these cases run one above the number of points: 1 for none, 3 for two, 4
        // for three.
        QCOMPARE(table->rowCount(), 1);

        QStringList order;
        int rowsAtPanel = -1;
        QList<QPointF> handlesAtTable, handlesAtPanel;
        // Only the first inserted row is recorded, because filling the table can insert several
        // rows. At that moment the spin box must still show 0, meaning the panel has not been
        // refreshed yet.
        connect(table->model(), &QAbstractItemModel::rowsInserted, this, [&] {
            if (order.contains("table")) return;
            order << "table";
            handlesAtTable = HandlePositions(view);
            QCOMPARE(steerMin->value(), 0);
        });
        // When the panel updates, the table must already hold all four rows while the handles
        // still sit where they were.
        connect(steerMin, qOverload<int>(&QSpinBox::valueChanged), this, [&] {
            order << "panel";
            rowsAtPanel = table->rowCount();
            handlesAtPanel = HandlePositions(view);
        });

        // Emitting the signal directly takes the same path as a user click on row 5 without
        // needing a visible window.
        emit Form<QTableWidget>("AreaTableWidget")->cellClicked(5, 0);

        QCOMPARE(areaCaseData.currentArea, 5);
        QCOMPARE(order, QStringList({"table", "panel"}));
        QCOMPARE(rowsAtPanel, 4);
        QCOMPARE(handlesAtTable, oldHandles);
        QCOMPARE(handlesAtPanel, oldHandles);
        const QList<QPointF> newHandles = HandlePositions(view);
        // The record points (1000, 2000) and (-2000, 1000) appear with y negated once the handles
        // move last.
        QVERIFY(newHandles.contains(QPointF(1000, -2000)));
        QVERIFY(newHandles.contains(QPointF(-2000, -1000)));
    }

    // A typed point is recorded for undo before the case's row is marked, and the handles
    // follow last.
    void pointEditRecordsUndoThenMarksThenMovesHandles() {
        areaCaseData.areas[0] = PolygonCase({QPoint(1000, 2000), QPoint(3000, 4000)}, 0);
        Build();
        auto* view = Form<QGraphicsView>("graphicsView");
        auto* table = Form<QTableWidget>("CoordTableWidgetOut1");
        // Switches to case 1 and back, so case 0 and its two points are loaded through the same
        // click path the previous case uses.
        emit Form<QTableWidget>("AreaTableWidget")->cellClicked(1, 0);
        emit Form<QTableWidget>("AreaTableWidget")->cellClicked(0, 0);
        const int undoBefore = areaCaseData.undoPos[0];

        bool marked = false;
        connect(Form<QTableWidget>("AreaTableWidget")->model(), &QAbstractItemModel::dataChanged,
                this, [&] {
                    // Only the first change to the area table is checked. At that point undo must
                    // already have advanced by one, and no handle may be at the new position yet.
                    if (marked) return;
                    marked = true;
                    QCOMPARE(areaCaseData.undoPos[0], undoBefore + 1);
                    QVERIFY(!HandlePositions(view).contains(QPointF(1500, -2000)));
                });
        // Column 1 holds x: editing row 0 turns (1000, 2000) into (1500, 2000). Setting the text
        // fires the table's own change signals, as typing would.
        table->item(0, 1)->setText("1500");

        QVERIFY(marked);
        QCOMPARE(areaCaseData.areas[0].Out1Points[0], QPoint(1500, 2000));
        QVERIFY(HandlePositions(view).contains(QPointF(1500, -2000)));
    }

    // The edit actions reach the area table, and every view follows the changed case.
    void clipboardActionsReachTheCase() {
        areaCaseData.areas[0] = PolygonCase({QPoint(1000, 2000), QPoint(3000, 4000)}, 42);
        Build();
        emit Form<QTableWidget>("AreaTableWidget")->cellClicked(1, 0);
        emit Form<QTableWidget>("AreaTableWidget")->cellClicked(0, 0);
        auto* table = Form<QTableWidget>("CoordTableWidgetOut1");
        auto* view = Form<QGraphicsView>("graphicsView");
        QCOMPARE(table->rowCount(), 3);

        // Copy runs before Delete, so the clipboard keeps both points and the steer minimum of 42.
        // Delete then empties the case back to one table row and a steer value of 0.
        Form<QAction>("Copy")->trigger();
        Form<QAction>("Delete")->trigger();
        QVERIFY(areaCaseData.areas[0].Out1Points.isEmpty());
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(Form<QSpinBox>("SteerMinDgree")->value(), 0);
        QVERIFY(!HandlePositions(view).contains(QPointF(1000, -2000)));

        // Paste restores both the points and the steer value, so the copy covers the whole case,
        // not only its points.
        Form<QAction>("Paste")->trigger();
        QCOMPARE(areaCaseData.areas[0].Out1Points.size(), 2);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(Form<QSpinBox>("SteerMinDgree")->value(), 42);
        QVERIFY(HandlePositions(view).contains(QPointF(1000, -2000)));
    }

    // The zoom buttons and the slider drive the view; the view moves the slider.
    void zoomControlsAndViewStayInStep() {
        Build();
        auto* view = Form<ViewWindow>("graphicsView");
        auto* slider = Form<QSlider>("ZoomSlider");
        // ZoomIn moves both view and slider one step, from -55 to -54.
        Form<QToolButton>("ZoomIn")->click();
        QCOMPARE(view->Zoom(), -54);
        QCOMPARE(slider->value(), -54);
        Form<QToolButton>("ZoomOut")->click();
        // The first ZoomOut returns to -55. The second is already at the minimum, so the zoom
        // stays at -55 instead of going to -56.
        Form<QToolButton>("ZoomOut")->click();
        QCOMPARE(view->Zoom(), -55);
        QCOMPARE(slider->value(), -55);
        // Moving the slider drives the view. A zoom of 250 corresponds to a scale of exactly 1.0.
        slider->setValue(250);
        QCOMPARE(view->Zoom(), 250);
        QCOMPARE(view->Scale(), 1.0);
    }

    // Two rows send quit through different routes, the Quit action and the start dialog's
    // QuitSignal. Both must end in the same single close.
    void quitClosesTheWindow_data() {
        QTest::addColumn<bool>("fromStartDialog");
        QTest::newRow("Quit action") << false;
        QTest::newRow("start dialog") << true;
    }
    void quitClosesTheWindow() {
        QFETCH(bool, fromStartDialog);
        Build();
        window->show();
        // The window must be shown and exposed first, otherwise isVisible would be false before
        // the quit and prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // A close, not a hide: the window gets its close event (closing the last window is
        // what ends the program) and accepts it.
        CloseEventCounter closeEvents(window.get());
        if (fromStartDialog)
            emit window->StartDialog()->QuitSignal();
        else
            Form<QAction>("Quit")->trigger();
        // Exactly one close event arrives, and the window ends hidden, so the close was accepted.
        QCOMPARE(closeEvents.count, 1);
        QVERIFY(!window->isVisible());
    }

    // Both Ethernet dialogs hand the chosen address to the open slot itself.
    void ethernetDialogsHandTheAddressToTheOpenSlot() {
        Build();
        // qOverload picks the QString overload. disconnect returns true only if that exact sender,
        // signal, receiver and slot were connected, so each check proves the wiring without
        // opening a dialog.
        const auto open = qOverload<QString>(&MainWindow::CreatEthernetPort);
        QVERIFY(QObject::disconnect(window->StartDialog(), &Create::OpenEthernetSignal,
                                    window.get(), open));
        QVERIFY(QObject::disconnect(TopLevel<EthnertSetting>(), &EthnertSetting::OpenEthernetSignal,
                                    window.get(), open));
    }

    void settingsActionShowsTheSerialDialog() {
        Build();
        // Counts visible top-level widgets whose class inherits SettingsDialog, by class name.
        // Before the action none may be visible, after it exactly one.
        auto visibleDialogs = [] {
            int count = 0;
            for (QWidget* top : QApplication::topLevelWidgets())
                count += top->inherits("SettingsDialog") && top->isVisible();
            return count;
        };
        QCOMPARE(visibleDialogs(), 0);
        Form<QAction>("SerialSetting")->trigger();
        QCOMPARE(visibleDialogs(), 1);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
