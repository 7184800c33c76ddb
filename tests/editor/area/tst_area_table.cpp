/*
 * Checks the 64-row case table through the wired fixture: its layout, choosing a case with the
 * mouse, the clipboard and delete actions, the context menu, undo and redo with their history cap,
 * the row edit mark, and refreshing after `currentArea` is set from outside. Each test builds its
 * own fixture, so none depends on another's model or history. Most tests compare `recordedSteps()`
 * before and after to show that refreshes and clipboard actions never add undo snapshots.
 */
#include <QMenu>
#include <QtTest>

#include "area_editing_fixture.h"
#include "paint_table.h"

using Points = QList<QPoint>;

namespace {
// Scrolls the row into view first; for a row below the visible area, the rect's centre lies
// outside the viewport and the click would miss the table.
void ClickRow(QTableWidget* table, int row) {
    table->scrollToItem(table->item(row, 0));
    const QRect cell = table->visualItemRect(table->item(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}
}  // namespace

class TestAreaTable : public QObject {
    Q_OBJECT
private slots:
    // Runs on a fresh fixture and checks the layout a maintainer must keep: 64 rows of 3 columns,
    // blue 18-point case numbers, no item in the mark column until a case is edited, and no
    // editing from the table itself.
    void setUp() {
        AreaEditingFixture f;
        QTableWidget* table = f.ui.AreaTableWidget;
        QCOMPARE(table->rowCount(), 64);
        QCOMPARE(table->columnCount(), 3);
        QCOMPARE(table->rowHeight(63), 100);
        QCOMPARE(table->item(63, 0)->text(), QString("63"));
        QCOMPARE(table->item(5, 0)->foreground().color(), QColor(Qt::blue));
        QCOMPARE(table->item(5, 0)->font().pointSize(), 18);
        QVERIFY(!table->item(5, 1));
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(table->horizontalHeader()->isHidden() && table->verticalHeader()->isHidden());
        // A set, so that one shared thumbnail widget placed in several rows would count once and
        // fail the comparison with 64.
        QSet<QWidget*> thumbnails;
        for (int row = 0; row < 64; ++row) {
            QVERIFY(qobject_cast<PAINT_TABLE*>(table->cellWidget(row, 2)));
            thumbnails.insert(table->cellWidget(row, 2));
        }
        QCOMPARE(thumbnails.size(), 64);
        QVERIFY(!f.areaTable->isVisible());
    }

    // Clicking row 9 makes case 9 current and, through the fixture's wiring, fills the panel (open
    // delay 3) and the first x/y table (x 11). The second click on the same row must emit nothing
    // and record nothing.
    void clickChoosesTheCase() {
        AreaEditingFixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.data.areas[9].OpenDelay = 3;
        f.data.areas[9].Out1Points = Points() << QPoint(11, 12);
        QSignalSpy index(f.areaTable.get(), &AREA_TABLE::AreaTableIndexChange);
        QSignalSpy data(f.areaTable.get(), &AREA_TABLE::EditAreaDataSignal);
        const int steps = f.recordedSteps();
        ClickRow(f.ui.AreaTableWidget, 9);
        QCOMPARE(f.data.currentArea, 9);
        QCOMPARE(index.count(), 1);
        QCOMPARE(f.ui.Area_OpenDelay->currentIndex(), 3);
        QCOMPARE(f.ui.CoordTableWidgetOut1->item(0, 1)->text(), QString("11"));
        ClickRow(f.ui.AreaTableWidget, 9);  // already current: nothing
        QCOMPARE(index.count(), 1);
        QCOMPARE(data.count(), 0);
        QCOMPARE(f.recordedSteps(), steps);
    }

    // The clipboard actions refresh every view but record nothing.
    void clipboardActions() {
        // Case 5 is copied, cut, pasted into case 9, then deleted, then all cases are deleted.
        // Copy leaves the model unmodified and emits no edit signal. The four later actions emit
        // one EditAreaDataSignal each (four in all), and none adds an undo snapshot.
        AreaEditingFixture f;
        f.data.currentArea = 5;
        f.data.areas[5].Out2Points = Points() << QPoint(42, 43);
        f.data.areas[5].SteerMaxDegree = 12;
        const AreaCaseRecord moved = f.data.areas[5];
        QSignalSpy data(f.areaTable.get(), &AREA_TABLE::EditAreaDataSignal);
        const int steps = f.recordedSteps();

        f.ui.Copy->trigger();
        QCOMPARE(data.count(), 0);
        QVERIFY(!f.data.modified);
        f.ui.Cut->trigger();
        QCOMPARE(f.data.areas[5].DetectionSize, 0);
        // One row: the cut output is empty and shows only its entry row.
        QCOMPARE(f.ui.CoordTableWidgetOut2->rowCount(), 1);
        f.data.currentArea = 9;
        f.ui.Paste->trigger();
        QCOMPARE(f.data.areas[9], moved);
        QCOMPARE(f.ui.CoordTableWidgetOut2->item(0, 1)->text(), QString("42"));
        QCOMPARE(f.ui.SteerMaxDgree->value(), 12);
        f.ui.Delete->trigger();
        QCOMPARE(f.data.areas[9], f.data.blankRecord);
        f.ui.DeleteAll->trigger();
        QCOMPARE(data.count(), 4);
        QCOMPARE(f.data.currentArea, 9);
        QVERIFY(f.data.modified);
        QCOMPARE(f.recordedSteps(), steps);
    }

    // The menu is opened twice. Each opening's zero-delay timer fires inside the popup's own event
    // loop, notes where it appeared and closes it. The action list is then checked for exactly
    // four entries, so a menu that added its actions again on each opening would fail.
    void contextMenuListsTheFourActions() {
        AreaEditingFixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QMenu* menu = f.areaTable->findChild<QMenu*>();
        QVERIFY(menu);
        QPoint shownAt;
        for (int opened = 0; opened < 2; ++opened) {
            QTimer::singleShot(0, [&] {
                QWidget* popup = QApplication::activePopupWidget();
                if (!popup) return;
                shownAt = popup->pos();
                popup->close();
            });
            emit f.ui.AreaTableWidget->customContextMenuRequested(QPoint(3, 3));
        }
        QCOMPARE(menu->actions(), QList<QAction*>({f.ui.Copy, f.ui.Cut, f.ui.Paste, f.ui.Delete}));
        // The popup must appear near the cursor, within 50 pixels measured along both axes
        // together.
        QVERIFY((shownAt - QCursor::pos()).manhattanLength() < 50);
    }

    // Two entry-row edits on the empty case 2 give three snapshots: the first one plus one per
    // edit. Undo and redo then move through them while the count stays at three.
    void undoAndRedoRefreshWithoutRecording() {
        AreaEditingFixture f;
        f.data.currentArea = 2;
        f.coordTable->CoordTableWidgeUpdate();
        f.ui.CoordTableWidgetOut1->item(0, 1)->setText("100");  // adds (100, 0)
        f.ui.CoordTableWidgetOut1->item(1, 2)->setText("200");  // adds (0, 200)
        QCOMPARE(f.data.undoHistory[2].size(), 3);
        // Cleared so the test can see that undo itself marks the model modified.
        f.data.modified = false;

        f.ui.Undo->trigger();
        QCOMPARE(f.data.areas[2].Out1Points, Points() << QPoint(100, 0));
        QCOMPARE(f.ui.CoordTableWidgetOut1->rowCount(), 2);
        QCOMPARE(f.data.undoHistory[2].size(), 3);  // the refresh recorded nothing
        QVERIFY(f.data.modified);
        f.ui.Redo->trigger();
        QCOMPARE(f.data.areas[2].Out1Points.size(), 2);
        QCOMPARE(f.ui.CoordTableWidgetOut1->rowCount(), 3);
        // From two points, two undos reach the first snapshot, which equals the blank record, and
        // the panel is refilled from it.
        f.ui.Undo->trigger();
        f.ui.Undo->trigger();
        QCOMPARE(f.data.areas[2], f.data.blankRecord);  // a fresh case's first step
        QCOMPARE(f.ui.Area_DetectionSize->currentIndex(), 0);
        QCOMPARE(f.data.undoHistory[2].size(), 3);
    }

    // Editing x from 1 to 120 would leave 121 snapshots (x = 0, 1 … 120). The history keeps the
    // newest 100, so it holds x = 21 to 120. Undo therefore stops at 21 however often it is
    // triggered, and redo stops at 120.
    void historyCapThroughTheTables() {
        AreaEditingFixture f;
        f.data.areas[0].Out1Points = Points() << QPoint(0, 0);
        f.coordTable->CoordTableWidgeUpdate();
        for (int x = 1; x <= 120; ++x)
            f.ui.CoordTableWidgetOut1->item(0, 1)->setText(QString::number(x));
        QCOMPARE(f.data.undoHistory[0].size(), 100);
        for (int i = 0; i < 150; ++i) f.ui.Undo->trigger();
        QCOMPARE(f.ui.CoordTableWidgetOut1->item(0, 1)->text(), QString("21"));
        for (int i = 0; i < 150; ++i) f.ui.Redo->trigger();
        QCOMPARE(f.ui.CoordTableWidgetOut1->item(0, 1)->text(), QString("120"));
    }

    // A polar edit in case 3 marks row 3 green. A panel edit in case 4 adds no mark, and
    // ResetEditAreaTableDisplay paints the current row (4) white while the mark on row 3 stays.
    void editMarkStaysOnTheEditedRow() {
        AreaEditingFixture f;
        f.data.currentArea = 3;
        f.coordTable->CoordTableWidgeUpdate();
        f.ui.PolarTableWidgeOut3->item(0, 1)->setText("500");
        QCOMPARE(f.ui.AreaTableWidget->item(3, 1)->background().color(), QColor(Qt::green));
        f.data.currentArea = 4;
        f.ui.Area_OpenDelay->setCurrentIndex(2);
        emit f.ui.Area_OpenDelay->activated(2);  // panel edits mark nothing
        QVERIFY(!f.ui.AreaTableWidget->item(4, 1));
        f.areaTable->ResetEditAreaTableDisplay();
        QCOMPARE(f.ui.AreaTableWidget->item(4, 1)->background().color(), QColor(Qt::white));
        QCOMPARE(f.ui.AreaTableWidget->item(3, 1)->background().color(), QColor(Qt::green));
    }

    // currentArea set from outside the table (monitoring, a project): one call brings the
    // table, the point tables and the panel to the new case.
    void refreshAfterAnOutsideChange_data() {
        // The second row sets a case past the last one: the refresh is expected to clamp 80 to 63
        // and show case 63.
        QTest::addColumn<int>("setTo");
        QTest::addColumn<int>("shown");
        QTest::newRow("case 12") << 12 << 12;
        QTest::newRow("beyond the last case") << 80 << 63;
    }
    // One call to RefreshCurrentAreaSlots must select exactly one row, fill the panel (hysteresis
    // 7) and the third x/y table (x −5), and emit one index change. It must not record a step or
    // mark the model modified.
    void refreshAfterAnOutsideChange() {
        QFETCH(int, setTo);
        QFETCH(int, shown);
        AreaEditingFixture f;
        f.data.areas[shown].Hysteresis = 7;
        f.data.areas[shown].Out3Points = Points() << QPoint(-5, 6);
        QSignalSpy index(f.areaTable.get(), &AREA_TABLE::AreaTableIndexChange);
        const int steps = f.recordedSteps();
        f.data.currentArea = setTo;
        f.areaTable->RefreshCurrentAreaSlots();
        QCOMPARE(f.data.currentArea, shown);
        QCOMPARE(f.ui.AreaTableWidget->currentRow(), shown);
        QCOMPARE(f.ui.AreaTableWidget->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(f.ui.Area_Hysteresis->currentIndex(), 7);
        QCOMPARE(f.ui.CoordTableWidgetOut3->item(0, 1)->text(), QString("-5"));
        QCOMPARE(index.count(), 1);
        QCOMPARE(f.recordedSteps(), steps);
        QVERIFY(!f.data.modified);
    }

    // Each of the three slots clamps an out-of-range current case (64 or 100) to 63 before using
    // it. Saving an undo step for the clamped case gives case 63 a history of two snapshots.
    void slotsLimitTheCurrentCase() {
        AreaEditingFixture f;
        f.data.currentArea = 64;
        f.areaTable->SetEditAreaTableDisplay();
        QCOMPARE(f.data.currentArea, 63);
        QVERIFY(f.ui.AreaTableWidget->item(63, 1));
        f.data.currentArea = 100;
        f.areaTable->SaveUndoAreaTableData();
        QCOMPARE(f.data.currentArea, 63);
        QCOMPARE(f.data.undoHistory[63].size(), 2);
        f.data.currentArea = 100;
        f.areaTable->AreaTableWidgetCurDisplay();
        QCOMPARE(f.data.currentArea, 63);
    }
};

QTEST_MAIN(TestAreaTable)
#include "tst_area_table.moc"
