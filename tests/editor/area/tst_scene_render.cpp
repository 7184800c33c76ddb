/*
 * Renders the editor's scene with SceneImage and checks pixel colours, so each test drives the
 * real paint items rather than bare geometry. Scene wraps EditorView at 0.1 pixels per mm and
 * samples a 6 m square around the sensor. It converts area millimetres, with y growing ahead, into
 * scene points through AreaToScene. Tests write the area record or scan buffers directly and call
 * CoordTableUpdatePointItem after record changes. They hide items that would cover a probe. The
 * cases cover output colours and alpha, white outlines, each shape kind, derived outputs, paths
 * handed from output to output, the spare handle and the scan layers.
 */
#include <QtTest>

#include "area_case_maker.h"
#include "outline_geometry.h"
#include "paint_out1.h"
#include "paint_out2.h"
#include "paint_out3.h"
#include "paint_outline.h"
#include "paint_strength.h"
#include "scene_test_support.h"

using Points = QList<QPoint>;

namespace {

// 6 x 6 m around the sensor at 10 mm per pixel.
const QRectF Around(-3000, -3000, 6000, 6000);
constexpr int Pixels = 600;

// Fully transparent black, the colour expected wherever nothing was painted.
const QColor Transparent(0, 0, 0, 0);
// Opaque base colours of outputs 1 to 3; the tests expect alpha 200 on the edited output and 125
// on the others.
const QColor Out1(255, 255, 128), Out2(255, 128, 0), Out3(255, 0, 0);

QColor WithAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// The view, the scene and the controller without a window; items only.
struct Scene : EditorView {
    Scene() { controller->ChangeScaleSize(0.1); }
    // Renders the whole square again on each call, so changes made to the scan buffers between
    // calls show up without any refresh.
    QColor At(const QPoint& areaPoint) {
        return SceneImage(scene, Around, Pixels).At(AreaToScene(areaPoint));
    }
};

// Wedges pointing right, ahead and left: each probe point lies in one output only.
const Points Right = {{2500, -300}, {2500, 300}};
// Area y grows ahead and maps to negative scene y, so these wedges hold the scene probes (2000,
// 0), (0, -2000) and (-2000, 0) in turn.
const Points Ahead = {{-300, 2500}, {300, 2500}};
const Points Left = {{-2500, 300}, {-2500, -300}};

}  // namespace

class TestSceneRender : public QObject {
    Q_OBJECT
private slots:
    // Only the alpha of each output depends on which one is edited: 200 for it, 125 for the rest.
    void outputColoursAndAlpha_data() {
        QTest::addColumn<int>("edited");
        QTest::addColumn<QList<QColor>>("colours");
        QTest::newRow("output 1 edited")
            << 0 << QList<QColor>{WithAlpha(Out1, 200), WithAlpha(Out2, 125), WithAlpha(Out3, 125)};
        QTest::newRow("output 2 edited")
            << 1 << QList<QColor>{WithAlpha(Out1, 125), WithAlpha(Out2, 200), WithAlpha(Out3, 125)};
        QTest::newRow("output 3 edited")
            << 2 << QList<QColor>{WithAlpha(Out1, 125), WithAlpha(Out2, 125), WithAlpha(Out3, 200)};
    }
    void outputColoursAndAlpha() {
        QFETCH(int, edited);
        QFETCH(QList<QColor>, colours);
        Scene s;
        s.SetOutput(0, SHAPE_POLYGON, Right);
        s.SetOutput(1, SHAPE_POLYGON, Ahead);
        s.SetOutput(2, SHAPE_POLYGON, Left);
        // currentOutput is written straight into the record, so the controller is refreshed before
        // the render.
        s.area.currentOutput = edited;
        s.controller->CoordTableUpdatePointItem();
        const SceneImage image(s.scene, Around, Pixels);
        const QList<QPointF> probes = {{2000, 0}, {0, -2000}, {-2000, 0}};
        for (int i = 0; i < 3; ++i) {
            const QColor c = image.At(probes[i]);
            // Near allows a small colour tolerance; the message carries the probe index and the
            // colour found.
            QVERIFY2(Near(c, colours[i]), qPrintable(QString::number(i) + Describe(c)));
        }
    }

    void outlineIsWhiteExceptForArcs_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("polygon") << int(SHAPE_POLYGON) << true;
        QTest::newRow("arc") << int(SHAPE_ARC) << false;
    }
    void outlineIsWhiteExceptForArcs() {
        QFETCH(int, shape);
        QFETCH(bool, outlined);
        Scene s;
        s.controller->ChangeScaleSize(1);
        // Both shapes have an edge along the x axis from the sensor to (1000, 0); polygons are
        // expected to get a white line there, arcs none.
        s.Edit(0, shape, {{1000, 0}, {0, 1000}});
        // 1 mm per pixel across the straight edge along the x axis.
        const SceneImage edge(s.scene, QRectF(490, -10, 20, 20), 20);
        bool white = false;
        // Column 10 is scene x = 500, midway along that edge; any pure white pixel in it counts as
        // an outline.
        for (int y = 0; y < 20; ++y) white |= edge.image.pixelColor(10, y) == QColor(Qt::white);
        QCOMPARE(white, outlined);
    }

    // Each row shows one output alone: the inside probe must carry its colour at alpha 200, the
    // outside probe nothing.
    void shapeKinds_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<AreaCaseRecord>("record");
        QTest::addColumn<QPoint>("inside");
        QTest::addColumn<QPoint>("outside");
        const Points tall = {{1500, 10}, {1500, 2500}, {-1500, 2500}, {-1500, 10}};
        AreaCaseRecord r;
        r.Out1Points = {{1000, 1000}, {-1000, 1000}, {0, 2500}};
        QTest::newRow("polygon") << 0 << r << QPoint(0, 2000) << QPoint(900, 1500);
        r = AreaCaseRecord();
        r.Out2Shape = SHAPE_RECTANGLE;
        r.Out2Points = {{-1000, 500}, {-1000, 2000}, {1000, 2000}, {1000, 500}};
        // The rectangle spans y 500 to 2000, yet (0, 300) is inside: its fill is expected to reach
        // back to the sensor.
        QTest::newRow("rectangle reaches the sensor")
            << 1 << r << QPoint(0, 300) << QPoint(1200, 1000);
        r = AreaCaseRecord();
        r.Out3Shape = SHAPE_ARC;
        r.Out3Points = {{2000, 0}, {0, 1000}};
        // The sector takes the larger radius, 2000: (1300, 1300) lies about 1838 mm out in the
        // quarter between the ends, while (-200, 500) is on the other side of the y axis.
        QTest::newRow("arc") << 2 << r << QPoint(1300, 1300) << QPoint(-200, 500);
        r = AreaCaseRecord();
        r.Out1Points = tall;
        r.Out2Shape = SHAPE_STRAIGHT;
        r.Out2Points = {{0, 1500}};
        // Output 2 cuts the tall output 1 at 1500 ahead: (1000, 1400) falls short of the cut and
        // (0, 1600) lies beyond it.
        QTest::newRow("straight") << 1 << r << QPoint(1000, 1400) << QPoint(0, 1600);
        // r is not reset here, so output 1 stays tall; output 3's fan at 800 is cut from this
        // polygon of output 2.
        r.Out2Shape = SHAPE_POLYGON;
        r.Out2Points = {{2500, 0}, {0, 2500}, {-2500, 0}};
        r.Out3Shape = SHAPE_FAN;
        r.Out3Points = {{0, 800}};
        QTest::newRow("fan") << 2 << r << QPoint(0, 700) << QPoint(0, 900);
        r = AreaCaseRecord();
        r.Out1Points = tall;
        r.Out2Shape = SHAPE_RATIO;
        r.Out2Points = {{0, 1250}};
        // Output 1 reaches 2500 ahead from the sensor, so a ratio value of 1250 halves it: (0,
        // 1200) stays inside and (0, 1300) falls out.
        QTest::newRow("ratio at half size") << 1 << r << QPoint(0, 1200) << QPoint(0, 1300);
    }
    void shapeKinds() {
        QFETCH(int, output);
        QFETCH(AreaCaseRecord, record);
        QFETCH(QPoint, inside);
        QFETCH(QPoint, outside);
        Scene s;
        s.area.currentOutput = output;
        // Only the output under test is seen: the others stay transparent.
        s.area.current() = record;
        s.controller->CoordTableUpdatePointItem();
        const QColor colour = QList<QColor>{Out1, Out2, Out3}[output];
        const QList<QGraphicsItem*> outputs = {s.controller->paintOut1, s.controller->paintOut2,
                                               s.controller->paintOut3};
        for (int other = 0; other < 3; ++other) outputs[other]->setVisible(other == output);
        // Handles, such as the blue spare at the origin, would otherwise cover probes near the
        // sensor.
        for (QGraphicsItem* handle : s.controller->PointItems()) handle->hide();
        const SceneImage alone(s.scene, Around, Pixels);
        QVERIFY2(Near(alone.At(AreaToScene(inside)), WithAlpha(colour, 200)),
                 qPrintable(Describe(alone.At(AreaToScene(inside)))));
        // Tolerance 0: outside must be exactly transparent, not merely dim.
        QVERIFY2(Near(alone.At(AreaToScene(outside)), Transparent, 0),
                 qPrintable(Describe(alone.At(AreaToScene(outside)))));
    }

    // A derived output follows the case on show, even when it is painted before the
    // output it derives from (lower z) and the earlier case had a larger source.
    void derivedAreaFollowsTheCaseShown() {
        Scene s;
        s.area.areas[0].Out1Points = {{1500, 10}, {1500, 2800}, {-1500, 2800}, {-1500, 10}};
        s.area.areas[0].Out2Shape = SHAPE_STRAIGHT;
        s.area.areas[0].Out2Points = {{0, 2500}};
        s.area.areas[1].Out1Points = {{1000, 10}, {0, 1000}, {-1000, 10}};
        s.area.areas[1].Out2Shape = SHAPE_STRAIGHT;
        s.area.areas[1].Out2Points = {{0, 2500}};
        s.controller->CoordTableUpdatePointItem();
        // Case 0: the straight cut at 2500 over a source reaching 2800 covers (0, 2000).
        QVERIFY(s.At({0, 2000}) != Transparent);
        s.area.currentArea = 1;
        s.controller->CoordTableUpdatePointItem();
        // Case 1's source ends at y 1000, so the same probe must clear, even though case 0 painted
        // there before.
        QCOMPARE(s.At({0, 2000}), Transparent);
    }

    // Output 1 is the polygon Ahead (the sensor to the two points at 2500 mm); output 2
    // derives from it and hands its own region on to output 3: a fan hands on its cut, a
    // ratio the unscaled region it was drawn from.
    void pathsAreHandedOn_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("value");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("inThirdSource");
        QTest::newRow("fan at 1000: inside its cut") << int(SHAPE_FAN) << 1000 << QPoint(0, 900)
                                                     << true;
        QTest::newRow("fan at 1000: beyond its cut") << int(SHAPE_FAN) << 1000
                                                     << QPoint(0, 1500) << false;
        // Ahead ends at 2500, so (0, 2000) lies in the unscaled region and (0, 2700) beyond it,
        // whatever the ratio of 1250 scales it to.
        QTest::newRow("ratio to 1250: the unscaled region")
            << int(SHAPE_RATIO) << 1250 << QPoint(0, 2000) << true;
        QTest::newRow("ratio to 1250: outside the region")
            << int(SHAPE_RATIO) << 1250 << QPoint(0, 2700) << false;
    }
    void pathsAreHandedOn() {
        QFETCH(int, shape);
        QFETCH(int, value);
        QFETCH(QPoint, point);
        QFETCH(bool, inThirdSource);
        Scene s;
        s.SetOutput(0, SHAPE_POLYGON, Ahead);
        s.SetOutput(1, shape, {{0, value}});
        // The image is discarded; rendering once lets the paint items paint before their prevPath
        // is read.
        SceneImage(s.scene, Around, Pixels);
        const QPainterPath& second = s.controller->paintOut2->prevPath;
        // paintOut2's prevPath is the Ahead wedge that output 1 handed on, in every row; at y 1000
        // the wedge is only 2 * 300 * 1000 / 2500 = 240 mm wide, so (1000, 1000) is outside.
        QVERIFY(second.contains(AreaToScene({0, 2000})));
        QVERIFY(second.contains(AreaToScene({0, 900})));
        QVERIFY(!second.contains(AreaToScene({0, 2700})));
        QVERIFY(!second.contains(AreaToScene({1000, 1000})));
        // paintOut3's prevPath is what output 2 handed on, which depends on output 2's shape.
        QCOMPARE(s.controller->paintOut3->prevPath.contains(AreaToScene(point)), inThirdSource);
    }

    void spareHandleIsBlueAndKeepsItsScreenSize() {
        Scene s;  // 0.1 pixels per mm: the 15 pixel square covers 150 mm
        const QColor blue(0, 0, 255);
        // The square is 150 mm wide and centred on the sensor, reaching 75 mm each way: (60, 60)
        // is inside and (90, 0) outside.
        QCOMPARE(s.At({0, 0}), blue);
        QCOMPARE(s.At({60, 60}), blue);
        QVERIFY(s.At({90, 0}) != blue);
    }

    void scanOutline_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QPoint>("probe");
        QTest::addColumn<QColor>("colour");
        // Graph mode fills the sweep in translucent green; line mode draws only the sweep edge,
        // fully opaque.
        const QColor fill(0, 255, 0, 80);
        QTest::newRow("graph inside") << int(DISPLAY_GRAPH) << QPoint(0, 500) << fill;
        // Straight behind the sensor (scene angle 90) lies in the gap between the serial field's
        // ends at 69.5 and 110 degrees, so the graph leaves a notch there.
        QTest::newRow("graph notch behind") << int(DISPLAY_GRAPH) << QPoint(0, -700) << Transparent;
        QTest::newRow("graph outside") << int(DISPLAY_GRAPH) << QPoint(0, 1200) << Transparent;
        QTest::newRow("line inside") << int(DISPLAY_LINE) << QPoint(0, 500) << Transparent;
        // All readings are 1000, so the line lies at radius 1000, and 995 is within the 10 mm of
        // one pixel.
        QTest::newRow("line on the sweep")
            << int(DISPLAY_LINE) << QPoint(0, 995) << QColor(0, 255, 0);
        // Mode 3 is expected to draw nothing.
        QTest::newRow("unknown mode") << 3 << QPoint(0, 500) << Transparent;
    }
    void scanOutline() {
        QFETCH(int, mode);
        QFETCH(QPoint, probe);
        QFETCH(QColor, colour);
        Scene s;
        // The blue spare handle is hidden, so only scan layers reach the image.
        s.controller->SpareItem()->hide();
        s.scan.displayMode = mode;
        s.scan.distance.fill(1000);
        const QColor c = s.At(probe);
        QVERIFY2(Near(c, colour), qPrintable(Describe(c)));
    }

    void cloudDrawsDotsOfTwoPixels() {
        Scene s;
        s.controller->SpareItem()->hide();
        s.scan.displayMode = DISPLAY_CLOUD;
        s.scan.distance.fill(1000);
        // At 0.25 pixels per mm, a dot of two pixels covers 8 mm.
        s.controller->ChangeScaleSize(0.25);                              // 8 mm dots
        const SceneImage image(s.scene, QRectF(-20, -1020, 40, 40), 40);  // 1 mm per pixel
        // Reading 320 lies straight ahead at scene (0, -1000); -999 is on the dot, while -1010 and
        // -985 are off it.
        QCOMPARE(image.At({0, -999}), QColor(0, 255, 0));
        QCOMPARE(image.At({0, -1010}), Transparent);
        QCOMPARE(image.At({0, -985}), Transparent);
    }

    void intensityLiesUnderTheOutline() {
        Scene s;
        s.controller->SpareItem()->hide();
        s.scan.intensity.fill(300);
        QVERIFY(Near(s.At({0, 200}), QColor(0, 0, 255, 50)));
        s.scan.distance.fill(1000);
        // Green at alpha 80 over blue at alpha 50; the other way round gives (0, 143, 111).
        const QColor both = s.At({0, 200});
        // Source-over with alphas 80/255 = 0.314 and 50/255 = 0.196 gives 0.314 + 0.196 * 0.686 =
        // 0.449, which is alpha 114; green is 0.314 / 0.449 * 255 = 179 and blue 0.134 / 0.449 *
        // 255 = 76.
        QVERIFY2(Near(both, QColor(0, 179, 76, 114)), qPrintable(Describe(both)));
    }

    void ethernetSweep() {
        Scene s;
        s.controller->SpareItem()->hide();
        s.scan.connType = CONNECT_ETHERNET;
        s.scan.sweepCount = 1280;
        s.scan.ethDistance.fill(1000);
        // (600, 600) is 849 mm out at scene angle 315, inside the ethernet field that runs from 70
        // down through 270 to 110.25; connection type 2 then draws nothing.
        QVERIFY(Near(s.At({600, 600}), QColor(0, 255, 0, 80)));
        s.scan.connType = 2;
        QCOMPARE(s.At({600, 600}), Transparent);
    }

    void hiddenScanItemsDrawNothing() {
        Scene s;
        s.controller->SpareItem()->hide();
        s.scan.distance.fill(1000);
        s.scan.intensity.fill(1000);
        s.controller->paintOutline->hide();
        s.controller->paintStrength->hide();
        // With both scan items hidden, filled distance and intensity buffers leave the probe
        // clear.
        QCOMPARE(s.At({0, 500}), Transparent);
    }
};


// QTEST_MAIN rather than the GUI-less form, since painting the scene needs a full application
// object.
QTEST_MAIN(TestSceneRender)
#include "tst_scene_render.moc"
