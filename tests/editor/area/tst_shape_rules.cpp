/*
 * Checks the point rules of an AreaCaseRecord on plain records, without a scene. KeepOutputShape
 * repairs an arc or rectangle after one point changes. CheckDependentShapes puts single-point
 * derived shapes back on the y axis, and ChangeOutputShape resets an output's points. The cell
 * editors parse table text, round it to millimetres and write x/y or polar values or append from
 * the entry row, then run those rules. DeletePolygonPoint is checked for which rows it removes and
 * what it returns.
 */
#include <QtTest>

#include "point_table_edits.h"
#include "shape_rules.h"

using Points = QList<QPoint>;
// Lets point lists serve as columns of the data tables.
Q_DECLARE_METATYPE(Points)

namespace {
// Output indices 0 to 2 select Out1 to Out3 through shape() and points(); the other outputs keep
// their defaults.
AreaCaseRecord WithOutput(int output, int32_t shape, const Points& points) {
    AreaCaseRecord area;
    area.shape(output) = shape;
    area.points(output) = points;
    return area;
}
// Four copies of (20, 0): the rectangle ChangeOutputShape is expected to create, and a start state
// where every corner coincides.
Points Rectangle20() {
    return Points() << QPoint(20, 0) << QPoint(20, 0) << QPoint(20, 0) << QPoint(20, 0);
}
}  // namespace

class TestShapeRules : public QObject {
    Q_OBJECT
private slots:
    // Edit one point, then run the rule of that output; every output behaves alike.
    void keepShape_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("shape");
        QTest::addColumn<Points>("before");
        QTest::addColumn<int>("row");
        QTest::addColumn<QPoint>("edited");
        QTest::addColumn<Points>("after");
        // An arc keeps both ends on one radius: end 0 at angle 0 takes end 1's radius of 1000.
        QTest::newRow("arc end 1 sets the radius of end 0")
            << 0 << int(SHAPE_ARC) << (Points() << QPoint(20, 0) << QPoint(20, 0)) << 1
            << QPoint(0, 1000) << (Points() << QPoint(1000, 0) << QPoint(0, 1000));
        // Editing end 0 to (3000, 4000) gives radius 5000, so the partner at 90 degrees moves to
        // (0, 5000).
        QTest::newRow("arc end 0 keeps the partner's angle")
            << 1 << int(SHAPE_ARC) << (Points() << QPoint(1000, 0) << QPoint(0, 1000)) << 0
            << QPoint(3000, 4000) << (Points() << QPoint(3000, 4000) << QPoint(0, 5000));
        // The partner at 45 degrees on radius 1000 lands at 1000 * cos 45 = 707.1 on each axis,
        // stored as 707.
        QTest::newRow("arc partner is truncated toward zero")
            << 2 << int(SHAPE_ARC) << (Points() << QPoint(1000, 0) << QPoint(1000, 1000)) << 0
            << QPoint(1000, 0) << (Points() << QPoint(1000, 0) << QPoint(707, 707));
        QTest::newRow("arc with three points untouched")
            << 0 << int(SHAPE_ARC) << (Points() << QPoint(20, 0) << QPoint(20, 0) << QPoint(20, 0))
            << 0 << QPoint(500, 0)
            << (Points() << QPoint(500, 0) << QPoint(20, 0) << QPoint(20, 0));
        // Corner 2 is edited and its opposite, corner 0, holds: corner 1 takes the x of 0 and the
        // y of 2, corner 3 the x of 2 and the y of 0.
        QTest::newRow("rectangle corner 2")
            << 0 << int(SHAPE_RECTANGLE) << Rectangle20() << 2 << QPoint(1000, 2000)
            << (Points() << QPoint(20, 0) << QPoint(20, 2000) << QPoint(1000, 2000)
                         << QPoint(1000, 0));
        QTest::newRow("rectangle corner 0")
            << 1 << int(SHAPE_RECTANGLE)
            << (Points() << QPoint(0, 0) << QPoint(0, 500) << QPoint(800, 500) << QPoint(800, 0))
            << 0 << QPoint(-100, -50)
            << (Points() << QPoint(-100, -50) << QPoint(-100, 500) << QPoint(800, 500)
                         << QPoint(800, -50));
        // Corner 1 moves while opposite corner 3 at (800, 0) holds; corner 0 follows its x and
        // corner 2 its y.
        QTest::newRow("rectangle corner 1")
            << 2 << int(SHAPE_RECTANGLE)
            << (Points() << QPoint(0, 0) << QPoint(0, 500) << QPoint(800, 500) << QPoint(800, 0))
            << 1 << QPoint(10, 600)
            << (Points() << QPoint(10, 0) << QPoint(10, 600) << QPoint(800, 600) << QPoint(800, 0));
        // Corner 3 moves to (900, -5) while corner 1 holds, so corner 0 drops to y -5 and corner 2
        // moves to x 900.
        QTest::newRow("rectangle corner 3")
            << 0 << int(SHAPE_RECTANGLE)
            << (Points() << QPoint(0, 0) << QPoint(0, 500) << QPoint(800, 500) << QPoint(800, 0))
            << 3 << QPoint(900, -5)
            << (Points() << QPoint(0, -5) << QPoint(0, 500) << QPoint(900, 500) << QPoint(900, -5));
        // A three-point rectangle list is expected to change only at the edited point.
        QTest::newRow("rectangle with three points untouched")
            << 0 << int(SHAPE_RECTANGLE)
            << (Points() << QPoint(0, 0) << QPoint(0, 500) << QPoint(800, 500)) << 0 << QPoint(7, 7)
            << (Points() << QPoint(7, 7) << QPoint(0, 500) << QPoint(800, 500));
        QTest::newRow("polygon has no partners")
            << 0 << int(SHAPE_POLYGON) << (Points() << QPoint(1, 1) << QPoint(2, 2)) << 0
            << QPoint(9, 9) << (Points() << QPoint(9, 9) << QPoint(2, 2));
    }
    void keepShape() {
        QFETCH(int, output);
        QFETCH(int, shape);
        QFETCH(Points, before);
        QFETCH(int, row);
        QFETCH(QPoint, edited);
        QFETCH(Points, after);
        AreaCaseRecord area = WithOutput(output, shape, before);
        // The edit lands in the list first; KeepOutputShape then reads the new point from the row
        // it is given.
        area.points(output)[row] = edited;
        KeepOutputShape(area, output, row);
        QCOMPARE(area.points(output), after);
    }

    void rowOutsideTheListChangesNothing() {
        AreaCaseRecord area = WithOutput(0, SHAPE_RECTANGLE, Rectangle20());
        // -1 and 4 both lie outside a four-point list; neither call may touch it.
        KeepOutputShape(area, 0, -1);
        KeepOutputShape(area, 0, 4);
        QCOMPARE(area.Out1Points, Rectangle20());
    }

    void dependentPointsReturnToTheAxis() {
        AreaCaseRecord area;
        area.Out1Shape = SHAPE_STRAIGHT;  // only from a file; never corrected
        area.Out1Points = Points() << QPoint(35, 700);
        area.Out2Shape = SHAPE_FAN;
        area.Out2Points = Points() << QPoint(35, 700);
        area.Out3Shape = SHAPE_RATIO;
        area.Out3Points = Points() << QPoint(-4, 90) << QPoint(3, 3);  // two points: untouched
        CheckDependentShapes(area);
        QCOMPARE(area.Out1Points, Points() << QPoint(35, 700));
        // The fan's x of 35 is dropped, leaving (0, 700) on the y axis.
        QCOMPARE(area.Out2Points, Points() << QPoint(0, 700));
        QCOMPARE(area.Out3Points, Points() << QPoint(-4, 90) << QPoint(3, 3));
        area.Out3Points = Points() << QPoint(-4, 90);
        CheckDependentShapes(area);
        // Once the ratio holds a single point, it too is moved to x 0.
        QCOMPARE(area.Out3Points, Points() << QPoint(0, 90));
    }

    void changeShape_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<Points>("after");
        // Listed both here and in the test, as the expected result of the polygon row and as the
        // start state of every row.
        const Points five = Points() << QPoint(1, 2) << QPoint(3, 4) << QPoint(5, 6) << QPoint(7, 8)
                                     << QPoint(9, 10);
        // Each non-polygon target gets its default points: two (20, 0) for an arc, four for a
        // rectangle and one (0, 20) for single-point shapes.
        QTest::newRow("polygon to arc")
            << int(SHAPE_POLYGON) << int(SHAPE_ARC) << (Points() << QPoint(20, 0) << QPoint(20, 0));
        QTest::newRow("polygon to rectangle")
            << int(SHAPE_POLYGON) << int(SHAPE_RECTANGLE) << Rectangle20();
        QTest::newRow("polygon to straight")
            << int(SHAPE_POLYGON) << int(SHAPE_STRAIGHT) << (Points() << QPoint(0, 20));
        QTest::newRow("polygon to fan")
            << int(SHAPE_POLYGON) << int(SHAPE_FAN) << (Points() << QPoint(0, 20));
        QTest::newRow("polygon to ratio")
            << int(SHAPE_POLYGON) << int(SHAPE_RATIO) << (Points() << QPoint(0, 20));
        // Switching to a polygon keeps whatever points there were.
        QTest::newRow("rectangle to polygon keeps the points")
            << int(SHAPE_RECTANGLE) << int(SHAPE_POLYGON) << five;
    }
    void changeShape() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(Points, after);
        const Points five = Points() << QPoint(1, 2) << QPoint(3, 4) << QPoint(5, 6) << QPoint(7, 8)
                                     << QPoint(9, 10);
        AreaCaseRecord area = WithOutput(1, from, five);
        QVERIFY(ChangeOutputShape(area, 1, to));
        QCOMPARE(area.Out2Shape, to);
        QCOMPARE(area.Out2Points, after);
        // An extra point makes a second call to the same shape detectable: it must return false
        // and leave the record, extra point included, as it was.
        area.Out2Points.append(QPoint(1, 1));
        const AreaCaseRecord again = area;
        QVERIFY(!ChangeOutputShape(area, 1, to));
        QCOMPARE(area, again);
    }

    void cellNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mm");
        // The rows fit adding 0.5 and truncating toward zero: 12.5 gives 13, 12.49 gives 12.99 and
        // so 12, and -12.5 gives -12.
        QTest::newRow("half goes up") << "12.5" << 13;
        QTest::newRow("below half truncates") << "12.49" << 12;
        QTest::newRow("negative half truncates") << "-12.5" << -12;
        QTest::newRow("negative truncates") << "-12.7" << -12;
        // Text that yields no finite number gives 0.
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("infinity") << "inf" << 0;
        QTest::newRow("not a number") << "nan" << 0;
        // Finite values are bounded to plus or minus 2000000000; 1e40 is past the float range and
        // so counts as no number.
        QTest::newRow("beyond int32 is bounded") << "1e30" << 2000000000;
        QTest::newRow("beyond float is no number") << "1e40" << 0;
        QTest::newRow("large but finite is bounded") << "-3e9" << -2000000000;
    }
    void cellNumbers() {
        QFETCH(QString, text);
        QFETCH(int, mm);
        QCOMPARE(CellNumberToMillimetres(ParseCellNumber(text)), mm);
    }

    // One cell edit on a two-point polygon (rows 0, 1; row 2 is the entry row).
    void xyEdits_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Points>("after");
        const QPoint a(100, 200), b(-300, 400);
        // Column 1 is x and column 2 is y; column 0, the number cell, leaves an existing point as
        // it was.
        QTest::newRow("x of point 0") << 0 << 1 << "12.5" << (Points() << QPoint(13, 200) << b);
        QTest::newRow("y of point 1") << 1 << 2 << "-12.7" << (Points() << a << QPoint(-300, -12));
        QTest::newRow("number cell changes nothing") << 0 << 0 << "77" << (Points() << a << b);
        // Unparsable text writes 0 into the cell's coordinate rather than skipping the edit.
        QTest::newRow("letters give 0") << 1 << 1 << "xyz" << (Points() << a << QPoint(0, 400));
        // On the entry row, a value of 0, including unparsable text, appends nothing; a non-zero x
        // or y appends a point with the other coordinate 0, and the number cell appends the
        // origin.
        QTest::newRow("entry 0 adds nothing") << 2 << 1 << "0" << (Points() << a << b);
        QTest::newRow("entry x") << 2 << 1 << "150" << (Points() << a << b << QPoint(150, 0));
        QTest::newRow("entry y") << 2 << 2 << "150" << (Points() << a << b << QPoint(0, 150));
        QTest::newRow("entry number cell adds the origin")
            << 2 << 0 << "7" << (Points() << a << b << QPoint(0, 0));
        QTest::newRow("entry letters add nothing") << 2 << 1 << "q" << (Points() << a << b);
    }
    void xyEdits() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(Points, after);
        // The same edit and result are expected for each of the three outputs.
        for (int output = 0; output < 3; ++output) {
            AreaCaseRecord area = WithOutput(output, SHAPE_POLYGON,
                                             Points() << QPoint(100, 200) << QPoint(-300, 400));
            EditXYCell(area, output, row, column, text);
            QCOMPARE(area.points(output), after);
        }
    }

    void polarEdits_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Points>("after");
        const QPoint b(300, 400);
        // Output 3 holds (500, 500) and (300, 400); column 1 is distance and column 2 angle in
        // degrees. (500, 500) is about 707.1 mm at 45 degrees, and converting back truncates one
        // coordinate to 499.
        QTest::newRow("number cell rewrites through polar form")
            << 0 << 0 << "5" << (Points() << QPoint(500, 499) << b);
        // (300, 400) has radius 500 at 53.13 degrees, so distance 1000 doubles it to (600, 800).
        QTest::newRow("distance keeps the angle")
            << 1 << 1 << "1000" << (Points() << QPoint(500, 500) << QPoint(600, 800));
        // 10.9 * 0.6 = 6.54 and 10.9 * 0.8 = 8.72 truncate to (6, 8).
        QTest::newRow("distance stays a float")
            << 1 << 1 << "10.9" << (Points() << QPoint(500, 500) << QPoint(6, 8));
        QTest::newRow("angle keeps the distance")
            << 1 << 2 << "90" << (Points() << QPoint(500, 500) << QPoint(0, 500));
        // At 225 degrees both coordinates of the 707.1 radius lie near -500, and truncation toward
        // zero gives (-500, -499).
        QTest::newRow("angle 225 truncates toward zero, not down")
            << 0 << 2 << "225" << (Points() << QPoint(-500, -499) << b);
        // Entry values start from angle 0 and a distance of 20: distance 1000 appends (1000, 0)
        // and angle 90 appends (0, 20).
        QTest::newRow("entry distance")
            << 2 << 1 << "1000" << (Points() << QPoint(500, 500) << b << QPoint(1000, 0));
        QTest::newRow("entry angle")
            << 2 << 2 << "90" << (Points() << QPoint(500, 500) << b << QPoint(0, 20));
        // Unlike the x/y table, the number cell on the polar entry row appends nothing.
        QTest::newRow("entry number cell adds nothing")
            << 2 << 0 << "7" << (Points() << QPoint(500, 500) << b);
        QTest::newRow("entry 0 adds nothing")
            << 2 << 1 << "0" << (Points() << QPoint(500, 500) << b);
    }
    void polarEdits() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(Points, after);
        AreaCaseRecord area =
            WithOutput(2, SHAPE_POLYGON, Points() << QPoint(500, 500) << QPoint(300, 400));
        EditPolarCell(area, 2, row, column, text);
        QCOMPARE(area.Out3Points, after);
    }

    void editsApplyTheShapeRules() {
        AreaCaseRecord area = WithOutput(0, SHAPE_RECTANGLE, Rectangle20());
        // Row 2 is corner 2 of the four-point rectangle, not the entry row; each edit runs
        // KeepOutputShape, so corners 1 and 3 follow.
        EditXYCell(area, 0, 2, COLUMN_FIRST, "1000");
        EditXYCell(area, 0, 2, COLUMN_SECOND, "2000");
        QCOMPARE(area.Out1Points, Points() << QPoint(20, 0) << QPoint(20, 2000)
                                           << QPoint(1000, 2000) << QPoint(1000, 0));
        area = WithOutput(1, SHAPE_ARC, Points() << QPoint(1000, 0) << QPoint(0, 1000));
        // Distance 5000 on end 0 is carried to the arc's partner at 90 degrees.
        EditPolarCell(area, 1, 0, COLUMN_FIRST, "5000");
        QCOMPARE(area.Out2Points, Points() << QPoint(5000, 0) << QPoint(0, 5000));
    }

    // A derived point is put back on the axis by an edit anywhere in outputs 2 and 3.
    void editsOfLaterOutputsCheckDerivedPoints() {
        AreaCaseRecord area = WithOutput(1, SHAPE_STRAIGHT, Points() << QPoint(35, 700));
        area.Out3Points = Points() << QPoint(1, 1);
        // Output 1's list is empty, so row 0 is its entry row; this edit is expected to leave
        // output 2's derived point where it was.
        EditXYCell(area, 0, 0, COLUMN_FIRST, "5");  // output 1 edits do not check
        QCOMPARE(area.Out2Points, Points() << QPoint(35, 700));
        // An edit in output 3 corrects output 2's straight point to x 0.
        EditXYCell(area, 2, 0, COLUMN_FIRST, "5");
        QCOMPARE(area.Out2Points, Points() << QPoint(0, 700));
        area.Out2Points = Points() << QPoint(35, 700);
        // An edit of output 2 itself also corrects it: y becomes 800 and x drops to 0.
        EditXYCell(area, 1, 0, COLUMN_SECOND, "800");
        QCOMPARE(area.Out2Points, Points() << QPoint(0, 800));
    }

    void deleteKey_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<int>("shape");
        QTest::addColumn<Points>("before");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("counts");
        QTest::addColumn<Points>("after");
        const Points two = Points() << QPoint(1, 1) << QPoint(2, 2);
        // The return value is compared too; it is false for the entry row and for non-polygons,
        // where nothing is removed.
        QTest::newRow("removes the row")
            << 0 << int(SHAPE_POLYGON) << two << 0 << true << (Points() << QPoint(2, 2));
        QTest::newRow("entry row") << 1 << int(SHAPE_POLYGON) << two << 2 << false << two;
        // With no current row nothing is removed, yet true is expected; an empty output 1 expects
        // false while an empty output 2 still expects true.
        QTest::newRow("no current row") << 2 << int(SHAPE_POLYGON) << two << -1 << true << two;
        QTest::newRow("not a polygon")
            << 0 << int(SHAPE_RECTANGLE) << Rectangle20() << 0 << false << Rectangle20();
        QTest::newRow("empty output 1")
            << 0 << int(SHAPE_POLYGON) << Points() << -1 << false << Points();
        QTest::newRow("empty output 2, no row")
            << 1 << int(SHAPE_POLYGON) << Points() << -1 << true << Points();
    }
    void deleteKey() {
        QFETCH(int, output);
        QFETCH(int, shape);
        QFETCH(Points, before);
        QFETCH(int, row);
        QFETCH(bool, counts);
        QFETCH(Points, after);
        AreaCaseRecord area = WithOutput(output, shape, before);
        QCOMPARE(DeletePolygonPoint(area, output, row), counts);
        QCOMPARE(area.points(output), after);
    }
};

// Runs without a GUI, since only records and strings are involved.
QTEST_GUILESS_MAIN(TestShapeRules)
#include "tst_shape_rules.moc"
