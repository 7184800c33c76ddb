/*
 * Checks the six point tables (x/y and polar for each of three outputs) through the wired fixture:
 * their layout before the first refill, how a refill shows the current case, the polar text and
 * its conversion back, and cell edits. A cell edit is expected to write the case, refill the
 * tables, record one undo step and mark the row in the case table. The tests also cover the entry
 * row that adds a point, the shape rules applied after an edit, typing through a real editor, and
 * which keys change points. Each test builds a fresh fixture and most call CoordTableWidgeUpdate
 * before editing, since the tables show the model only after a refill.
 */
#include <QLineEdit>
#include <QtTest>

#include "area_editing_fixture.h"

using Points = QList<QPoint>;

namespace {
// An empty string for a cell without an item, so a missing item and an empty one compare the same.
QStringList RowTexts(const QTableWidget* table, int row) {
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem* item = table->item(row, column);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

// Assumes every column has a header item; a column without one would be dereferenced as null.
QStringList HeaderTexts(const QTableWidget* table) {
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->horizontalHeaderItem(column)->text();
    return texts;
}
}  // namespace

class TestCoordTable : public QObject {
    Q_OBJECT
private slots:
    // The point is set after the fixture is built and no refill follows. Every table must
    // therefore still show the single "1 0 0" row it was built with.
    void setUpShowsOneRowUntilTheFirstRefill() {
        AreaEditingFixture f;
        f.data.areas[0].Out1Points = Points() << QPoint(5, 5);
        for (int output = 0; output < 3; ++output) {
            for (bool polar : {false, true}) {
                const QTableWidget* table = f.pointTable(output, polar);
                QCOMPARE(table->rowCount(), 1);
                QCOMPARE(RowTexts(table, 0), QStringList({"1", "0", "0"}));
                QCOMPARE(HeaderTexts(table), polar
                                                 ? QStringList({"点数", "距离[mm]", "角度[deg]"})
                                                 : QStringList({"点数", "X坐标[mm]", "Y坐标[mm]"}));
                QCOMPARE(table->columnWidth(0), 40);
                QCOMPARE(table->columnWidth(1), 80);
                QVERIFY(table->verticalHeader()->isHidden());
            }
        }
    }

    // Three shapes, three row rules. The polygon shows its two points plus an entry row (3 rows).
    // The rectangle shows its four points with no entry row. The fan's single point shows one row.
    // In polar form, (0, 20) reads 20 at 90 degrees and (−1000, 0) reads 1000 at 180.
    void refillShowsTheCurrentCase() {
        AreaEditingFixture f;
        f.data.currentArea = 4;
        f.data.areas[4].Out1Points = Points() << QPoint(0, 20) << QPoint(-1000, 0);
        f.data.areas[4].Out2Shape = SHAPE_RECTANGLE;
        f.data.areas[4].Out2Points = Points() << QPoint(1, 2) << QPoint(1, 5) << QPoint(3, 5)
                                              << QPoint(3, 2);
        f.data.areas[4].Out3Shape = SHAPE_FAN;
        f.data.areas[4].Out3Points = Points() << QPoint(0, 700);
        QSignalSpy edits(f.coordTable.get(), &COORD_TABLE::CoordTableEditSignal);
        const int steps = f.recordedSteps();
        f.coordTable->CoordTableWidgeUpdate();

        const QTableWidget* xy1 = f.pointTable(0, false);
        QCOMPARE(xy1->rowCount(), 3);  // two points and the entry row of a polygon
        QCOMPARE(RowTexts(xy1, 0), QStringList({"1", "0", "20"}));
        QCOMPARE(RowTexts(xy1, 2), QStringList({"3", "0", "0"}));
        const QTableWidget* polar1 = f.pointTable(0, true);
        QCOMPARE(RowTexts(polar1, 0), QStringList({"1", "20", "90"}));
        QCOMPARE(RowTexts(polar1, 1), QStringList({"2", "1000", "180"}));
        QCOMPARE(f.pointTable(1, false)->rowCount(), 4);  // no entry row
        QCOMPARE(RowTexts(f.pointTable(1, false), 3), QStringList({"4", "3", "2"}));
        QCOMPARE(f.pointTable(2, true)->rowCount(), 1);
        QCOMPARE(RowTexts(f.pointTable(2, true), 0), QStringList({"1", "700", "90"}));

        // A refill emits no edit signal and records no step, so refreshing from the model never
        // enters the undo history.
        QCOMPARE(edits.count(), 0);
        QCOMPARE(f.recordedSteps(), steps);
    }

    // The angle column shows 57.29578 x th taken in double, to six significant digits; a
    // float product shows the rows below one digit off.
    void polarAngleText_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("angle");
        QTest::newRow("on the y axis") << QPoint(0, 20) << "90";
        QTest::newRow("second quadrant") << QPoint(-3000, 2566) << "139.459";
        QTest::newRow("third quadrant") << QPoint(-2974, -2923) << "224.504";
        QTest::newRow("near 180") << QPoint(-2974, 201) << "176.134";
    }
    // The first polar table's angle cell (column 2) is compared as text, so both the digits and
    // the rounding to six significant digits are checked.
    void polarAngleText() {
        QFETCH(QPoint, point);
        QFETCH(QString, angle);
        AreaEditingFixture f;
        f.data.areas[0].Out1Points = Points() << point;
        f.coordTable->CoordTableWidgeUpdate();
        QCOMPARE(f.pointTable(0, true)->item(0, 2)->text(), angle);
    }

    // The distance typed as it stands turns the point back with the products in double.
    void typedDistanceConvertsInDouble() {
        AreaEditingFixture f;
        f.data.areas[0].Out1Points = Points() << QPoint(-2910, -2986);
        f.coordTable->CoordTableWidgeUpdate();
        f.pointTable(0, true)->item(0, 1)->setText("4169.44775");
        QCOMPARE(f.data.areas[0].Out1Points, Points() << QPoint(-2909, -2985));
    }

    // The refill clamps case 70 to 63 and shows case 63's third output.
    void refillLimitsTheCurrentCase() {
        AreaEditingFixture f;
        f.data.currentArea = 70;
        f.data.areas[63].Out3Points = Points() << QPoint(7, 8);
        f.coordTable->CoordTableWidgeUpdate();
        QCOMPARE(f.data.currentArea, 63);
        QCOMPARE(RowTexts(f.pointTable(2, false), 0), QStringList({"1", "7", "8"}));
    }

    // A cell edit in each of the six tables writes the case, refills the output's tables,
    // records one undo step and marks the row.
    void cellEditRecordsOneStep_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<bool>("polar");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("stored");
        QTest::addColumn<QStringList>("xyRow");
        QTest::newRow("x/y 1, x") << 0 << false << 1 << "12.5" << QPoint(13, 400)
                                  << QStringList({"1", "13", "400"});
        QTest::newRow("x/y 2, y") << 1 << false << 2 << "-12.7" << QPoint(300, -12)
                                  << QStringList({"1", "300", "-12"});
        QTest::newRow("x/y 3, number")
            << 2 << false << 0 << "9" << QPoint(300, 400) << QStringList({"1", "300", "400"});
        QTest::newRow("polar 1, distance")
            << 0 << true << 1 << "1000" << QPoint(600, 800) << QStringList({"1", "600", "800"});
        QTest::newRow("polar 2, angle")
            << 1 << true << 2 << "0" << QPoint(500, 0) << QStringList({"1", "500", "0"});
        QTest::newRow("polar 3, number")
            << 2 << true << 0 << "5" << QPoint(300, 400) << QStringList({"1", "300", "400"});
    }
    // Case 3 holds one point, so in every row the x/y table after the edit has the point plus an
    // entry row (2 rows). The history has the first snapshot plus the edit (2), and its last
    // snapshot equals the case.
    void cellEditRecordsOneStep() {
        QFETCH(int, output);
        QFETCH(bool, polar);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QPoint, stored);
        QFETCH(QStringList, xyRow);
        AreaEditingFixture f;
        f.data.currentArea = 3;
        f.data.areas[3].points(output) = Points() << QPoint(300, 400);
        f.coordTable->CoordTableWidgeUpdate();
        QSignalSpy edits(f.coordTable.get(), &COORD_TABLE::CoordTableEditSignal);

        f.pointTable(output, polar)->item(0, column)->setText(text);

        QCOMPARE(f.data.areas[3].points(output), Points() << stored);
        QCOMPARE(edits.count(), 1);
        QCOMPARE(f.data.undoHistory[3].size(), 2);
        QCOMPARE(f.data.undoHistory[3].last(), f.data.areas[3]);
        QVERIFY(f.data.modified);
        QCOMPARE(RowTexts(f.pointTable(output, false), 0), xyRow);
        QCOMPARE(f.pointTable(output, false)->rowCount(), 2);
        QCOMPARE(f.ui.AreaTableWidget->item(3, 1)->background().color(), QColor(Qt::green));
    }

    // On an empty case, three entry-row edits through the x/y and polar tables of output 2 are
    // expected to add (150, 0) and then (0, 20). The third edit, y 0.0, adds nothing yet still
    // emits an edit and records a step: 1 + 3 = 4 snapshots.
    void entryRowAddsAPoint() {
        AreaEditingFixture f;
        f.coordTable->CoordTableWidgeUpdate();
        QSignalSpy edits(f.coordTable.get(), &COORD_TABLE::CoordTableEditSignal);
        f.pointTable(1, false)->item(0, 1)->setText("150");
        f.pointTable(1, true)->item(1, 2)->setText("90");
        f.pointTable(1, false)->item(2, 2)->setText("0.0");  // nothing added, still an edit
        QCOMPARE(f.data.areas[0].Out2Points, Points() << QPoint(150, 0) << QPoint(0, 20));
        QCOMPARE(edits.count(), 3);
        QCOMPARE(f.pointTable(1, false)->rowCount(), 3);
        QCOMPARE(f.data.undoHistory[0].size(), 4);
    }

    // The arc starts with both points at (20, 0). Setting point 2's y to 1000 makes (20, 1000),
    // and the shape rules are expected to move point 1 to (1000, 0). The refilled polar table
    // shows this as distance 1000 at angle 0.
    void editRunsTheShapeRules() {
        AreaEditingFixture f;
        f.data.areas[0].Out2Shape = SHAPE_ARC;
        f.data.areas[0].Out2Points = Points() << QPoint(20, 0) << QPoint(20, 0);
        f.coordTable->CoordTableWidgeUpdate();
        f.pointTable(1, false)->item(1, 2)->setText("1000");  // point 1 to (20, 1000)
        QCOMPARE(f.data.areas[0].Out2Points[0], QPoint(1000, 0));
        QCOMPARE(RowTexts(f.pointTable(1, true), 0), QStringList({"1", "1000", "0"}));
    }

    // A value typed into a real cell editor: the edited item is replaced while the
    // editor commits it.
    void typingIntoACellEditor() {
        // Row 1 is the entry row below the single point. Typing 250 there adds (250, 0).
        AreaEditingFixture f;
        f.data.areas[0].Out1Points = Points() << QPoint(1, 1);
        f.coordTable->CoordTableWidgeUpdate();
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QTableWidget* table = f.pointTable(0, false);
        table->editItem(table->item(1, 1));
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(qobject_cast<QLineEdit*>(editor));
        QTest::keyClicks(editor, "250");
        QTest::keyClick(editor, Qt::Key_Return);  // the delegate commits from the event loop
        // The commit arrives from the event loop after Return, so the check retries until the
        // model holds the new point.
        QTRY_COMPARE(f.data.areas[0].Out1Points, Points() << QPoint(1, 1) << QPoint(250, 0));
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(RowTexts(table, 1), QStringList({"2", "250", "0"}));
    }

    // Delete removes a polygon point (one edit, three points left). It does nothing on the
    // polygon's entry row (row 4) and nothing on a rectangle, which keeps all four points.
    void deleteKey_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("edits");
        QTest::addColumn<int>("pointsLeft");
        QTest::newRow("polygon point") << int(SHAPE_POLYGON) << 1 << 1 << 3;
        QTest::newRow("polygon entry row") << int(SHAPE_POLYGON) << 4 << 0 << 4;
        QTest::newRow("rectangle") << int(SHAPE_RECTANGLE) << 1 << 0 << 4;
    }
    void deleteKey() {
        QFETCH(int, shape);
        QFETCH(int, row);
        QFETCH(int, edits);
        QFETCH(int, pointsLeft);
        AreaEditingFixture f;
        f.data.areas[0].Out3Shape = shape;
        f.data.areas[0].Out3Points = Points() << QPoint(1, 0) << QPoint(1, 9) << QPoint(9, 9)
                                              << QPoint(9, 0);
        f.coordTable->CoordTableWidgeUpdate();
        QSignalSpy spy(f.coordTable.get(), &COORD_TABLE::CoordTableEditSignal);
        QTableWidget* table = f.pointTable(2, true);
        table->setCurrentCell(row, 0);
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(spy.count(), edits);
        QCOMPARE(f.data.areas[0].Out3Points.size(), pointsLeft);
        // After point 2 (1, 9) is removed, the old third point (9, 9) becomes row 2 of the x/y
        // table.
        if (edits) QCOMPARE(RowTexts(f.pointTable(2, false), 1), QStringList({"2", "9", "9"}));
    }

    // Down must not move the current row and Backspace must not remove a point. Only Delete
    // changes the points, as deleteKey shows.
    void otherKeysDoNothing() {
        AreaEditingFixture f;
        f.data.areas[0].Out1Points = Points() << QPoint(1, 0) << QPoint(2, 0);
        f.coordTable->CoordTableWidgeUpdate();
        QTableWidget* table = f.pointTable(0, false);
        table->setCurrentCell(0, 1);
        QTest::keyClick(table, Qt::Key_Down);
        QTest::keyClick(table, Qt::Key_Backspace);
        QCOMPARE(table->currentRow(), 0);
        QCOMPARE(f.data.areas[0].Out1Points.size(), 2);
    }
};

QTEST_MAIN(TestCoordTable)
#include "tst_coord_table.moc"
