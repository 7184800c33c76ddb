/*
 * Checks the path helpers behind the area thumbnails and ThumbnailLayers, which builds a stack of
 * output layers, each with a path, fill, scale and outline flag. Area points have y growing ahead,
 * which the paths turn into negative y. Each derived shape takes the output before it as its
 * source.
 */
#include <QtTest>

#include "area_shape_paths.h"
#include "thumbnail_geometry.h"

using Points = QList<QPoint>;
using Vertices = QList<QPointF>;
// Metatypes let point lists, vertex lists and paths serve as data columns.
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(Vertices)
Q_DECLARE_METATYPE(QPainterPath)

namespace {
// Lists every element of the path in order, so a test can match the exact vertex sequence.
Vertices VerticesOf(const QPainterPath& path) {
    Vertices vertices;
    for (int i = 0; i < path.elementCount(); ++i) vertices << QPointF(path.elementAt(i));
    return vertices;
}

QPainterPath Box(qreal x, qreal y, qreal w, qreal h) {
    QPainterPath path;
    path.addRect(x, y, w, h);
    return path;
}
}  // namespace

class TestThumbnailGeometry : public QObject {
    Q_OBJECT
private slots:
    void radialPolygon_data() {
        QTest::addColumn<Points>("points");
        QTest::addColumn<Vertices>("vertices");
        // Area angles are 45, 90 and 135 degrees; the path runs from the origin through them in
        // that order and back, with each y negated.
        QTest::newRow("ordered by angle, y drawn upwards")
            << (Points() << QPoint(1000, 1000) << QPoint(-1000, 1000) << QPoint(0, 3000))
            << (Vertices() << QPointF(0, 0) << QPointF(1000, -1000) << QPointF(0, -3000)
                           << QPointF(-1000, -1000) << QPointF(0, 0));
        // Both points lie at angle 0; only (2000, 0) is expected in the path.
        QTest::newRow("same angle: the later point stays")
            << (Points() << QPoint(1000, 0) << QPoint(2000, 0))
            << (Vertices() << QPointF(0, 0) << QPointF(2000, 0) << QPointF(0, 0));
        // A single point gives a closed line out and back.
        QTest::newRow("single point: a line")
            << (Points() << QPoint(0, 2000))
            << (Vertices() << QPointF(0, 0) << QPointF(0, -2000) << QPointF(0, 0));
        // (5, -100) lies behind the scanner and is drawn first, at path y 100.
        QTest::newRow("behind the scanner comes first")
            << (Points() << QPoint(0, 100) << QPoint(5, -100))
            << (Vertices() << QPointF(0, 0) << QPointF(5, 100) << QPointF(0, -100)
                           << QPointF(0, 0));
    }
    void radialPolygon() {
        QFETCH(Points, points);
        QFETCH(Vertices, vertices);
        QCOMPARE(VerticesOf(RadialPolygonPath(points)), vertices);
    }

    void sectorTakesTheLargerRadius() {
        const QPainterPath sector = SectorPath(QPoint(0, 500), QPoint(1000, 0));
        // The larger radius, 1000, wins: (600, -600) is about 849 out in the quarter from +x to
        // ahead, while (-100, -100) and (100, 100) lie in other quarters.
        QVERIFY(sector.contains(QPointF(600, -600)));
        QVERIFY(!sector.contains(QPointF(-100, -100)));
        QVERIFY(!sector.contains(QPointF(100, 100)));
        QCOMPARE(sector.boundingRect().toRect(), QRect(0, -1000, 1000, 1000));
    }

    // The scale is the value over the reference height, capped at 1: 1000 / 4000 = 0.25, while
    // 5000 and 4000 both give 1; a value of zero or less, or a reference of height zero, is not
    // drawn.
    void ratioScale_data() {
        QTest::addColumn<QPainterPath>("reference");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<qreal>("scale");
        const QPainterPath tall = Box(-1000, -4000, 2000, 4000);
        QTest::newRow("a quarter") << tall << 1000 << true << 0.25;
        QTest::newRow("taller than the reference") << tall << 5000 << true << 1.0;
        QTest::newRow("as tall") << tall << 4000 << true << 1.0;
        QTest::newRow("negative value") << tall << -1000 << false << 0.0;
        QTest::newRow("zero value") << tall << 0 << false << 0.0;
        QTest::newRow("flat reference") << Box(-1000, 0, 2000, 0) << 500 << false << 0.0;
        QTest::newRow("flat reference, negative value")
            << Box(-1000, 0, 2000, 0) << -500 << false << 0.0;
        QTest::newRow("empty reference") << QPainterPath() << -500 << false << 0.0;
    }
    void ratioScale() {
        QFETCH(QPainterPath, reference);
        QFETCH(int, value);
        QFETCH(bool, drawn);
        QFETCH(qreal, scale);
        // The scale is compared only when RatioScale reports the layer as drawn.
        qreal got = 0;
        QCOMPARE(RatioScale(reference, value, &got), drawn);
        if (drawn) QCOMPARE(got, scale);
    }

    void straightNeedsTheSceneExtent() {
        const QPainterPath tall = Box(-1000, -4000, 2000, 4000);
        const QRectF cut = StraightCutPath(tall, 1000, 72000, 72000).boundingRect();
        // The cut keeps the first 1000 ahead of the 4000-high box, at its full width of 2000.
        QCOMPARE(cut, QRectF(-1000, -1000, 2000, 1000));
        // Zero for the last two arguments leaves nothing.
        QVERIFY(StraightCutPath(tall, 1000, 0, 0).isEmpty());
    }

    void fanLeavesOutTheWedgeBehind() {
        const QPainterPath around = Box(-3000, -3000, 6000, 6000);
        const QPainterPath fan = FanCutPath(around, 2000);
        // (1000, 500) sits slightly behind the scanner's side yet within the fan, so only a wedge
        // straight behind is left out; (0, -2500) is past the 2000 radius.
        QVERIFY(fan.contains(QPointF(0, -1500)));
        QVERIFY(fan.contains(QPointF(1000, 500)));
        QVERIFY(!fan.contains(QPointF(0, 1500)));  // straight behind the scanner
        QVERIFY(!fan.contains(QPointF(0, -2500)));
    }

    void farthestPoint() {
        AreaCaseRecord area;
        // A default record has no points and gives 0.
        QCOMPARE(FarthestPointRadius(area), 0.0f);
        area.Out1Points = Points() << QPoint(0, 2000);
        area.Out3Shape = SHAPE_FAN;
        area.Out3Points = Points() << QPoint(0, -3000);
        // Points of every output count, including output 3's fan point at 3000, which beats output
        // 1's 2000.
        QCOMPARE(FarthestPointRadius(area), 3000.0f);
    }

    // Outputs 1 and 2 stay at alpha 200 whichever output is edited; output 3 dims to 125 only when
    // its shape is derived and another output is edited.
    void output3DerivedShapesDimUnlessEdited_data() {
        QTest::addColumn<int>("shape3");
        QTest::addColumn<int>("currentOutput");
        QTest::addColumn<int>("alpha");
        QTest::newRow("straight, output 3 edited") << int(SHAPE_STRAIGHT) << 2 << 200;
        QTest::newRow("straight, output 1 edited") << int(SHAPE_STRAIGHT) << 0 << 125;
        QTest::newRow("fan, output 2 edited") << int(SHAPE_FAN) << 1 << 125;
        QTest::newRow("polygon, output 1 edited") << int(SHAPE_POLYGON) << 0 << 200;
        QTest::newRow("polygon, output 3 edited") << int(SHAPE_POLYGON) << 2 << 200;
    }
    void output3DerivedShapesDimUnlessEdited() {
        QFETCH(int, shape3);
        QFETCH(int, currentOutput);
        QFETCH(int, alpha);
        AreaCaseRecord area;
        area.Out1Points = Points() << QPoint(-1000, 0) << QPoint(0, 3000) << QPoint(1000, 0);
        area.Out2Points = area.Out1Points;
        area.Out3Shape = shape3;
        area.Out3Points = Points() << QPoint(0, 1000);
        const auto layers = ThumbnailLayers(area, currentOutput, 72000, 72000);
        QCOMPARE(layers.size(), 3);
        QCOMPARE(layers[0].fill, QColor(255, 255, 128, 200));
        QCOMPARE(layers[1].fill, QColor(255, 128, 0, 200));
        QCOMPARE(layers[2].fill, QColor(255, 0, 0, alpha));
    }

    // A ratio hands the output after it the unscaled area it was drawn from.
    void derivedShapesBuildOnTheOutputBefore() {
        AreaCaseRecord area;
        area.Out1Shape = SHAPE_ARC;
        area.Out1Points = Points() << QPoint(4000, 0) << QPoint(-4000, 0);
        area.Out2Shape = SHAPE_RATIO;
        area.Out2Points = Points() << QPoint(0, 1000);
        area.Out3Shape = SHAPE_STRAIGHT;
        area.Out3Points = Points() << QPoint(0, 2000);
        const auto layers = ThumbnailLayers(area, 0, 72000, 72000);
        QCOMPARE(layers.size(), 3);
        // The arc layer carries no outline.
        QVERIFY(!layers[0].outlined);
        QCOMPARE(layers[1].scale, 0.25);
        // The ratio's layer shares output 1's path and carries its size in scale alone: the half
        // disc of radius 4000 is 4000 high, so 1000 / 4000 = 0.25.
        QCOMPARE(layers[1].path, layers[0].path);
        // Output 3 cuts the unscaled half disc at 2000 ahead, giving x from -4000 to 4000 and path
        // y from -2000 to 0.
        QCOMPARE(layers[2].path.boundingRect().toRect(), QRect(-4000, -2000, 8000, 2000));
    }

    void wrongPointCountsDrawNothing() {
        AreaCaseRecord area;
        area.Out1Shape = SHAPE_ARC;
        area.Out1Points = Points() << QPoint(1, 1);
        area.Out2Shape = SHAPE_FAN;
        area.Out2Points = Points() << QPoint(0, 5) << QPoint(0, 6);
        area.Out3Shape = SHAPE_STRAIGHT;  // built on an empty output 2
        area.Out3Points = Points() << QPoint(0, 5);
        const auto layers = ThumbnailLayers(area, 2, 72000, 72000);
        // An arc with one point and a fan with two are not built; the straight on the empty output
        // 2 is expected to leave a single layer with an empty path.
        QCOMPARE(layers.size(), 1);
        QVERIFY(layers[0].path.isEmpty());
    }

    // A derived shape in output 1 has no source, so no layer is made for it.
    void output1CannotDerive() {
        AreaCaseRecord area;
        area.Out1Shape = SHAPE_STRAIGHT;
        area.Out1Points = Points() << QPoint(0, 500);
        QVERIFY(ThumbnailLayers(area, 0, 72000, 72000).size() == 2);  // outputs 2 and 3 only
    }
};

// Geometry only, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestThumbnailGeometry)
#include "tst_thumbnail_geometry.moc"
