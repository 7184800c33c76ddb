/*
 * Checks how outline geometry turns an area case record into a path for one output, using area
 * coordinates in mm with y pointing forward. Polygons and rectangles are used as given and passed
 * on whole. Arcs become sectors. Straight, fan and ratio outputs are cut from the path that the
 * previous output passes on. Records that do not fit the rules give an area with drawn false.
 * Covers turns each area probe into scene coordinates before asking the path whether it contains
 * the probe.
 */
#include <QtTest>
#include <climits>

#include "area_case_maker.h"
#include "outline_geometry.h"

namespace {

// Every call below passes the same 12000 by 12000 extent, so the results depend only on the record
// and the output index.
const QSizeF Extent(12000, 12000);

using Points = QList<QPoint>;

// Output 1 reaching from the sensor to area y = 4000 over x -2000..2000.
const Points Tall = {{2000, 10}, {2000, 4000}, {-2000, 4000}, {-2000, 10}};

// Paths live in scene space, where y is negated, so the probe is converted first; asking with the
// raw area point would mirror every check.
bool Covers(const QPainterPath& path, const QPoint& areaPoint) {
    return path.contains(AreaToScene(areaPoint));
}

}  // namespace

class TestOutlineGeometry : public QObject {
    Q_OBJECT
private slots:
    void sceneAndAreaPoints() {
        QCOMPARE(AreaToScene(QPoint(1500, 300)), QPointF(1500, -300));
        // Conversion back negates y and truncates toward zero: 1500.9 becomes 1500, and -300.9
        // becomes 300.9 and then 300.
        QCOMPARE(SceneToArea(QPointF(1500.9, -300.9)), QPoint(1500, 300));
        // The results are -2 and not -3, so truncation is toward zero rather than flooring.
        QCOMPARE(SceneToArea(QPointF(-2.7, 2.7)), QPoint(-2, -2));
        // Negating INT_MIN only fits in floating point: the result, 2147483648, is one past
        // INT_MAX.
        QCOMPARE(AreaToScene(QPoint(0, INT_MIN)), QPointF(0, 2147483648.0));
    }

    // The int32 extremes must not overflow anywhere on the way to a path (the sanitizer
    // build aborts on a negated INT_MIN).
    void extremeCoordinatesStayFinite() {
        // Corners at both int32 limits, so every subtraction or negation along the way meets an
        // extreme.
        const Points extreme = {{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {0, INT_MAX}};
        const OutputArea polygon = OutputAreaOf(Case(SHAPE_POLYGON, extreme), 0, Extent);
        QVERIFY(polygon.path.boundingRect().contains(QPointF(0, 2147483648.0)));
        const OutputArea straight =
            OutputAreaOf(Case(SHAPE_POLYGON, Tall, SHAPE_STRAIGHT, {{0, INT_MIN}}), 1, Extent);
        QVERIFY(straight.drawn);
    }

    void polygonAndRectanglePassThemselvesOn() {
        for (int32_t shape : {SHAPE_POLYGON, SHAPE_RECTANGLE}) {
            const OutputArea area = OutputAreaOf(Case(shape, Tall), 0, Extent);
            QVERIFY(area.drawn);
            QVERIFY(area.outlined);
            // For these kinds, the next output derives from exactly the shape that was drawn.
            QCOMPARE(area.passedOn, area.path);
            QVERIFY(Covers(area.path, {0, 3000}));
            // Coverage is expected at y = 5, below Tall's lowest corners at y = 10.
            QVERIFY(Covers(area.path, {0, 5}));
        }
    }

    void arcIsASectorWithoutOutline() {
        const OutputArea area =
            OutputAreaOf(Case(SHAPE_POLYGON, {}, SHAPE_ARC, {{2000, 0}, {0, 1000}}), 1, Extent);
        QVERIFY(area.drawn);
        QVERIFY(!area.outlined);
        QVERIFY(Covers(area.path, {1000, 1000}));
        QVERIFY(Covers(area.path, {100, 1900}));
        QVERIFY(!Covers(area.path, {-100, 500}));
        QVERIFY(!Covers(area.path, {500, -100}));
        // (1500, 1500) lies about 2121 from the sensor, beyond the 2000 radius that the bounds
        // check below confirms.
        QVERIFY(!Covers(area.path, {1500, 1500}));
        const QRectF bounds = area.path.boundingRect();
        // Scene top -2000 and right 2000 put the radius at the farther end's distance, 2000, not
        // at 1000.
        QVERIFY(qAbs(bounds.top() + 2000) < 1 && qAbs(bounds.right() - 2000) < 1);
    }

    void arcNeverCrossesTheRear() {
        // Ends left and right of the rear: the sector runs forward over the top.
        const OutputArea area = OutputAreaOf(Case(SHAPE_ARC, {{1, -1000}, {-1, -1000}}), 0, Extent);
        QVERIFY(Covers(area.path, {0, 900}));
        QVERIFY(!Covers(area.path, {0, -900}));
    }

    void misfitListsDrawNothing_data() {
        QTest::addColumn<AreaCaseRecord>("record");
        QTest::addColumn<int>("output");
        // An arc with three points instead of two is expected to be rejected.
        QTest::newRow("arc with three points") << Case(SHAPE_ARC, {{1, 1}, {2, 2}, {3, 3}}) << 0;
        QTest::newRow("derived kind with two points")
            << Case(SHAPE_POLYGON, Tall, SHAPE_FAN, {{0, 100}, {0, 200}}) << 1;
        // At output 0 there is no previous output to derive from.
        QTest::newRow("derived kind stored for output 1") << Case(SHAPE_STRAIGHT, {{0, 1000}}) << 0;
        QTest::newRow("unknown kind") << Case(9, Tall) << 0;
        // Index 3 is past the outputs this record holds.
        QTest::newRow("no such output") << Case(SHAPE_POLYGON, Tall) << 3;
    }
    void misfitListsDrawNothing() {
        QFETCH(AreaCaseRecord, record);
        QFETCH(int, output);
        QVERIFY(!OutputAreaOf(record, output, Extent).drawn);
    }

    void arcAtTheSensorPassesOnNothing() {
        // Both ends at the sensor give radius 0: the area is still drawn, but the path and the
        // part passed on are both empty.
        const OutputArea area = OutputAreaOf(Case(SHAPE_ARC, {{0, 0}, {0, 0}}), 0, Extent);
        QVERIFY(area.drawn);
        QVERIFY(area.path.boundingRect().isEmpty());
        QVERIFY(area.passedOn.boundingRect().isEmpty());
    }

    void straightCutsTheAreaBefore() {
        const OutputArea area =
            OutputAreaOf(Case(SHAPE_POLYGON, Tall, SHAPE_STRAIGHT, {{0, 1500}}), 1, Extent);
        QVERIFY(area.drawn);
        QVERIFY(Covers(area.path, {0, 1400}));
        // x = 1900 is near Tall's side, so the cut keeps the full width below the line.
        QVERIFY(Covers(area.path, {1900, 1400}));
        QVERIFY(!Covers(area.path, {0, 1600}));
        QCOMPARE(area.passedOn, area.path);
    }

    void fanCutsAtACircleLeavingTheRearWedge() {
        // A diamond of radius 3000 round the sensor, reaching behind it too, so the fan's rear
        // wedge can be seen.
        const Points around = {{3000, 0}, {0, 3000}, {-3000, 0}, {0, -3000}};
        const OutputArea area = OutputAreaOf(
            Case(SHAPE_POLYGON, {}, SHAPE_POLYGON, around, SHAPE_FAN, {{0, 800}}), 2, Extent);
        QVERIFY(Covers(area.path, {0, 700}));
        QVERIFY(Covers(area.path, {700, 0}));
        QVERIFY(Covers(area.path, {400, -300}));  // 37° below the x axis: inside the fan
        QVERIFY(!Covers(area.path, {0, 900}));
        QVERIFY(!Covers(area.path, {100, -500}));  // in the 90° wedge straight behind
    }

    void ratioScalesAboutTheSensor_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("outline");  // the painter's scale applies to the pen too
        // A limit of 1000 over the source height 4000 gives the factor 0.25: path height 1000 and
        // outline width 0.25.
        QTest::newRow("a quarter") << 1000 << 1000.0 << 0.25;
        // A limit of 5000 exceeds the height 4000, so the factor stops at 1.
        QTest::newRow("taller than the source: full size") << 5000 << 4000.0 << 1.0;
    }
    void ratioScalesAboutTheSensor() {
        QFETCH(int, limit);
        QFETCH(qreal, height);
        QFETCH(qreal, outline);
        const OutputArea area =
            OutputAreaOf(Case(SHAPE_POLYGON, Tall, SHAPE_RATIO, {{0, limit}}), 1, Extent);
        QVERIFY(area.drawn);
        QCOMPARE(area.path.boundingRect().height(), height);
        QCOMPARE(area.outlineWidth, outline);
        // The ratio passes on the unscaled source, the same as Tall passes on as output 0.
        QCOMPARE(area.passedOn, OutputAreaOf(Case(SHAPE_POLYGON, Tall), 0, Extent).passedOn);
    }

    void ratioAtZeroShowsNothingButPassesTheSourceOn() {
        const AreaCaseRecord record =
            Case(SHAPE_POLYGON, Tall, SHAPE_RATIO, {{0, 0}}, SHAPE_STRAIGHT, {{0, 10000}});
        const OutputArea ratio = OutputAreaOf(record, 1, Extent);
        QCOMPARE(ratio.path.boundingRect().height(), 0.0);
        // Output 2 still covers y = 3000, so it is cut from Tall and not from the zero-height
        // ratio.
        QVERIFY(Covers(OutputAreaOf(record, 2, Extent).path, {0, 3000}));
    }

    void derivedAreasFollowTheirOwnCase() {
        const AreaCaseRecord small =
            Case(SHAPE_POLYGON, {{1000, 10}, {0, 1000}, {-1000, 10}}, SHAPE_STRAIGHT, {{0, 2500}});
        const OutputArea area = OutputAreaOf(small, 1, Extent);
        QVERIFY(Covers(area.path, {0, 900}));
        // (0, 2000) lies below the straight but outside the triangle, so the derived area stays
        // within its own source.
        QVERIFY(!Covers(area.path, {0, 2000}));
    }

    void derivedFromAMisfitSourceIsEmpty() {
        const AreaCaseRecord record =
            Case(SHAPE_ARC, {{1, 1}, {2, 2}, {3, 3}}, SHAPE_STRAIGHT, {{0, 1000}});
        const OutputArea area = OutputAreaOf(record, 1, Extent);
        QVERIFY(area.path.isEmpty());
    }
};

// Only geometry is exercised, so no widget application is created.
QTEST_GUILESS_MAIN(TestOutlineGeometry)
#include "tst_outline_geometry.moc"
