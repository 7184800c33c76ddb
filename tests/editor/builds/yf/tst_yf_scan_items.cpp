// The YF line's scan items as they paint: which call, pen, brush and points each display
// mode gives on either link, caught by a paint device that records what the painter asks of
// its engine.

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include "paint_outline.h"
#include "paint_strength.h"

namespace {

// One drawing call as the engine received it, with the pen and brush that were current when it
// came in.
struct PaintCall {
    enum Kind { Polygon, Points };
    Kind kind;
    QPaintEngine::PolygonDrawMode mode;  // polygons only
    QPen pen;
    QBrush brush;
    QPolygonF points;
};

// The engine draws nothing and only records polygon and point calls. The painter reports pen and
// brush changes through updateState before the next draw call, so the cached pen and brush are the
// ones each call used.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    // Only the pen and brush are cached, but any state change, even one that touches neither,
    // makes the next draw start a new record.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen) pen = state.pen();
        if (state.state() & DirtyBrush) brush = state.brush();
        stateChanged = true;
    }
    // Every polygon call becomes its own record, even when no state changed in between.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        calls.append({PaintCall::Polygon, mode, pen, brush, Points(points, count)});
        stateChanged = false;
    }
    // The painter hands long point lists over in batches: one call of the item is one record.
    void drawPoints(const QPointF* points, int count) override {
        // A batch is merged into the last record only when that record holds points and no state
        // change came in between; otherwise a new record starts.
        if (!stateChanged && !calls.isEmpty() && calls.last().kind == PaintCall::Points) {
            calls.last().points += Points(points, count);
            return;
        }
        calls.append({PaintCall::Points, OddEvenMode, pen, brush, Points(points, count)});
        stateChanged = false;
    }
    // Pixmaps are ignored, so a pixmap an item draws leaves no record.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

    QVector<PaintCall> calls;

private:
    // Copies the count points into a polygon of its own, so the record does not depend on the
    // painter's buffer after the call.
    static QPolygonF Points(const QPointF* points, int count) {
        return QPolygonF(QVector<QPointF>(points, points + count));
    }
    QPen pen;
    QBrush brush;
    bool stateChanged = true;
};

// A 1000 by 1000 device at 96 dpi with pixel ratio 1 that gives the painter its single engine, so
// after painting, the engine's calls hold everything that was drawn.
class RecordingDevice : public QPaintDevice {
public:
    // paintEngine is a const method, which is why the engine member is mutable.
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
            case PdmHeight:
                return 1000;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                // Any other metric reads as 0.
                return 0;
        }
    }
};

// The scan record and the view scale as the scene controller hands them to both items.
struct ScanItems {
    // Declared before the items, so the scan record and the scale exist when the items take their
    // addresses and are destroyed after them. The items read through these pointers, so a change
    // to either field shows at the next paint.
    ScanDataBuffers scan;
    double scale = 1.0;
    PAINT_OUTLINE outline{20000, 20000, &scan, &scale};
    PAINT_STRENGTH strength{20000, 20000, &scan, &scale};

    // Paints one item once with a default style option and no widget. painter.end() flushes the
    // painter before the calls are copied out, and a fresh device per call means the result holds
    // only this paint's calls.
    static QVector<PaintCall> Paint(QGraphicsItem& item) {
        RecordingDevice device;
        QPainter painter(&device);
        QStyleOptionGraphicsItem option;
        item.paint(&painter, &option, nullptr);
        painter.end();
        return device.engine.calls;
    }
};

// A sweep the link stored: a square around the sensor, 1000 mm out, at positions 0 to 3.
void StoreSquareSweep(ScanDataBuffers& scan, QVector<int32_t>& xs, QVector<int32_t>& ys) {
    // Positions 0 to 3 get (0,-1000), (-1000,0), (0,1000) and (1000,0), written into whichever
    // pair of cloud vectors the caller passes.
    const QPoint corners[] = {{0, -1000}, {-1000, 0}, {0, 1000}, {1000, 0}};
    for (int i = 0; i < 4; ++i) {
        xs[i] = corners[i].x();
        ys[i] = corners[i].y();
    }
    // Switches to the Ethernet link and reports 4 points, so only these four positions are drawn.
    scan.connType = CONNECT_ETHERNET;
    scan.sweepCount = 4;
}

// What an item draws for that sweep: the sensor at the origin first, then the four stored
// positions, with no point that closes back to the origin.
const QPolygonF SquareFromTheSensor({{0, 0}, {0, -1000}, {-1000, 0}, {0, 1000}, {1000, 0}});

}  // namespace

// Lets the call kind be a column type in the data-driven tests.
Q_DECLARE_METATYPE(PaintCall::Kind)

class TestYfScanItems : public QObject {
    Q_OBJECT

private slots:
    // The outline item is stacked above the strength item.
    void stackedAsTheBaseStacksThem() {
        ScanItems items;
        QCOMPARE(items.outline.zValue(), 6.0);
        QCOMPARE(items.strength.zValue(), 5.0);
    }

    // Each mode's pen, brush and call, the same on both links.
    void modeStyles_data() {
        QTest::addColumn<int>("connType");
        QTest::addColumn<int>("mode");
        QTest::addColumn<PaintCall::Kind>("kind");
        QTest::addColumn<int>("drawMode");
        QTest::addColumn<QColor>("penColor");
        QTest::addColumn<Qt::PenCapStyle>("cap");
        QTest::addColumn<QColor>("fill");  // invalid: no brush
        const QColor fill(0, 255, 0, 80);
        for (int link : {int(CONNECT_SERIAL), int(CONNECT_ETHERNET)}) {
            const char* name = link == CONNECT_SERIAL ? "serial" : "Ethernet";
            QTest::addRow("%s graph is a filled area", name)
                << link << int(DISPLAY_GRAPH) << PaintCall::Polygon
                << int(QPaintEngine::WindingMode) << QColor(Qt::gray) << Qt::RoundCap << fill;
            QTest::addRow("%s cloud is dots", name)
                << link << int(DISPLAY_CLOUD) << PaintCall::Points << int(QPaintEngine::OddEvenMode)
                << QColor(Qt::green) << Qt::SquareCap << QColor();
            QTest::addRow("%s line is a closed outline", name)
                << link << int(DISPLAY_LINE) << PaintCall::Polygon << int(QPaintEngine::OddEvenMode)
                << QColor(Qt::green) << Qt::SquareCap << QColor();
        }
    }
    // The row's link and mode override whatever StoreSquareSweep set. Both distances for the
    // serial fan and a stored square for Ethernet are filled, so every row draws something
    // whichever link it picks; only the outline item is painted.
    void modeStyles() {
        QFETCH(int, connType);
        QFETCH(int, mode);
        QFETCH(PaintCall::Kind, kind);
        QFETCH(int, drawMode);
        QFETCH(QColor, penColor);
        QFETCH(Qt::PenCapStyle, cap);
        QFETCH(QColor, fill);
        ScanItems items;
        items.scan.distance.fill(1000);
        StoreSquareSweep(items.scan, items.scan.cloudDistanceX, items.scan.cloudDistanceY);
        items.scan.connType = connType;
        items.scan.displayMode = mode;
        const QVector<PaintCall> calls = ScanItems::Paint(items.outline);
        QCOMPARE(calls.size(), 1);
        const PaintCall& call = calls.first();
        QCOMPARE(call.kind, kind);
        // The draw mode is compared only for polygon calls, because points records carry no mode
        // of their own.
        if (kind == PaintCall::Polygon) QCOMPARE(int(call.mode), drawMode);
        QCOMPARE(call.pen.color(), penColor);
        QCOMPARE(call.pen.style(), Qt::SolidLine);
        QCOMPARE(call.pen.capStyle(), cap);
        QCOMPARE(call.pen.joinStyle(), Qt::BevelJoin);
        if (fill.isValid()) {
            QCOMPARE(call.brush.style(), Qt::SolidPattern);
            QCOMPARE(call.brush.color(), fill);
        } else {
            QCOMPARE(call.brush.style(), Qt::NoBrush);
        }
    }

    // The serial fan: the sensor, then 540 points from 135 degrees, not closed through the
    // sensor again, so the wedge from 44.5 to 135 degrees stays open.
    void serialFanIsNotClosedThroughTheSensor() {
        // No link or mode is set, so the defaults of a fresh ScanDataBuffers give the serial fan.
        ScanItems items;
        items.scan.distance.fill(1000);
        const QVector<PaintCall> calls = ScanItems::Paint(items.outline);
        QCOMPARE(calls.size(), 1);
        const QPolygonF& fan = calls.first().points;
        // One origin point plus 540 scan points, half a degree apart, from 135 up to 404.5
        // degrees.
        QCOMPARE(fan.size(), 1 + 540);
        QCOMPARE(fan.first(), QPointF(0, 0));
        // At 135 degrees and 1000 mm, x = 1000·cos 135 ≈ -707 and y = 1000·sin 135 ≈ 707, in whole
        // millimetres.
        QCOMPARE(fan[1], QPointF(-707, 707));
        QVERIFY(fan.last() != QPointF(0, 0));
        // 404.5 degrees is 44.5 degrees, where the point lies near (713, 700), away from the
        // origin.
        QVERIFY(fan.last().x() >= 700 && fan.last().y() >= 700);  // 44.5 degrees
    }

    void eachItemDrawsItsOwnValues() {
        ScanItems items;
        items.scan.distance.fill(1000);
        // The strength item reads intensity, not distance: 200 at 135 degrees lands at (-141,
        // 141), and the second intensity, still 0, lands on the origin.
        items.scan.intensity[0] = 200;
        const PaintCall fan = ScanItems::Paint(items.strength).first();
        QCOMPARE(fan.points[1], QPointF(-141, 141));
        QCOMPARE(fan.points[2], QPointF(0, 0));
        // The strength area is filled blue at alpha 50, unlike the outline's green.
        QCOMPARE(fan.brush.color(), QColor(0, 0, 255, 50));
        // The square goes into the intensity cloud only. The strength item draws it, while the
        // outline item reads the distance cloud.
        StoreSquareSweep(items.scan, items.scan.cloudIntensityX, items.scan.cloudIntensityY);
        items.scan.displayMode = DISPLAY_CLOUD;
        const PaintCall dots = ScanItems::Paint(items.strength).first();
        QCOMPARE(dots.pen.color(), QColor(Qt::blue));
        QCOMPARE(dots.points, SquareFromTheSensor);
        // The distance cloud is still all zeros.
        QCOMPARE(ScanItems::Paint(items.outline).first().points,
                 QPolygonF(QVector<QPointF>(5, QPointF(0, 0))));
    }

    // The stored cloud is drawn as it stands, after the sensor, up to the reported count.
    void ethernetSweepDrawsTheStoredPoints() {
        ScanItems items;
        StoreSquareSweep(items.scan, items.scan.cloudDistanceX, items.scan.cloudDistanceY);
        items.scan.cloudDistanceX[4] = 555;  // beyond the sweep
        items.scan.displayMode = DISPLAY_LINE;
        const QVector<PaintCall> calls = ScanItems::Paint(items.outline);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.first().points, SquareFromTheSensor);
    }

    // The count comes from the device: the items never read past the cloud vectors (the
    // sanitizer build would stop on the first read beyond them).
    void sweepCountsBeyondTheCloud_data() {
        // With no distances filled the cloud points are all at the origin, so only the number of
        // points is checked.
        QTest::addColumn<int>("sweepCount");
        QTest::addColumn<int>("points");
        // A negative count draws no stored positions, only the sensor.
        QTest::newRow("negative: the sensor only") << -7 << 1;
        QTest::newRow("a full sweep") << 2700 << 2701;
        QTest::newRow("the whole cloud") << 30000 << 30001;
        // Counts above the 30000-point cloud are cut to 30000, and with the sensor that makes
        // 30001.
        QTest::newRow("one past the cloud") << 30001 << 30001;
        QTest::newRow("far past the cloud") << 0x7FFFFFFF << 30001;
    }
    void sweepCountsBeyondTheCloud() {
        QFETCH(int, sweepCount);
        QFETCH(int, points);
        ScanItems items;
        items.scan.connType = CONNECT_ETHERNET;
        items.scan.sweepCount = sweepCount;
        items.scan.displayMode = DISPLAY_CLOUD;
        // Both items take the count from the same record, so both are held to the same limit.
        for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(&items.outline),
                                    static_cast<QGraphicsItem*>(&items.strength)}) {
            const QVector<PaintCall> calls = ScanItems::Paint(*item);
            QCOMPARE(calls.size(), 1);
            QCOMPARE(calls.first().points.size(), points);
        }
    }

    // Before the first sweep only the sensor is listed: one dot in the cloud mode, nothing
    // to see as an area or a line.
    void noSweepYet_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("graph") << int(DISPLAY_GRAPH);
        QTest::newRow("cloud") << int(DISPLAY_CLOUD);
        QTest::newRow("line") << int(DISPLAY_LINE);
    }
    void noSweepYet() {
        QFETCH(int, mode);
        ScanItems items;
        items.scan.connType = CONNECT_ETHERNET;
        items.scan.displayMode = mode;
        const QVector<PaintCall> calls = ScanItems::Paint(items.outline);
        if (mode == DISPLAY_CLOUD) {
            QCOMPARE(calls.size(), 1);
            QCOMPARE(calls.first().points, QPolygonF({QPointF(0, 0)}));
        }
        // In graph or line mode the items may draw nothing at all, but never more than the sensor
        // point.
        for (const PaintCall& call : calls) QVERIFY(call.points.size() <= 1);
    }

    void unknownLinkOrModeDrawsNothing_data() {
        QTest::addColumn<int>("connType");
        QTest::addColumn<int>("mode");
        // Link values other than serial and Ethernet, and modes outside graph, cloud and line,
        // give no drawing call from either item, even with distances and a sweep count present.
        QTest::newRow("link 2") << 2 << int(DISPLAY_GRAPH);
        QTest::newRow("serial, mode 3") << int(CONNECT_SERIAL) << 3;
        QTest::newRow("Ethernet, mode 3") << int(CONNECT_ETHERNET) << 3;
        QTest::newRow("Ethernet, mode -1") << int(CONNECT_ETHERNET) << -1;
    }
    void unknownLinkOrModeDrawsNothing() {
        QFETCH(int, connType);
        QFETCH(int, mode);
        ScanItems items;
        items.scan.distance.fill(1000);
        items.scan.sweepCount = 10;
        items.scan.connType = connType;
        items.scan.displayMode = mode;
        QVERIFY(ScanItems::Paint(items.outline).isEmpty());
        QVERIFY(ScanItems::Paint(items.strength).isEmpty());
    }

    // Two screen pixels at every zoom for dots and lines; the graph's edge is one scene unit.
    void penWidthFollowsTheZoom_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("width");
        QTest::newRow("cloud at 1") << int(DISPLAY_CLOUD) << 1.0 << 2.0;
        QTest::newRow("cloud zoomed in twice") << int(DISPLAY_CLOUD) << 2.0 << 1.0;
        QTest::newRow("line zoomed in twice") << int(DISPLAY_LINE) << 2.0 << 1.0;
        QTest::newRow("line zoomed out") << int(DISPLAY_LINE) << 0.25 << 8.0;
        QTest::newRow("graph zoomed in twice") << int(DISPLAY_GRAPH) << 2.0 << 1.0;
        QTest::newRow("graph zoomed out") << int(DISPLAY_GRAPH) << 0.25 << 1.0;
    }
    // Cloud and line pens are 2 divided by the scale in scene units, e.g. 2 / 0.25 = 8 when zoomed
    // out; the graph pen stays 1 at any scale.
    void penWidthFollowsTheZoom() {
        QFETCH(int, mode);
        QFETCH(double, scale);
        QFETCH(double, width);
        ScanItems items;
        StoreSquareSweep(items.scan, items.scan.cloudDistanceX, items.scan.cloudDistanceY);
        items.scan.displayMode = mode;
        items.scale = scale;
        // The square sweep gives one call in each mode, so the first call's pen is the only pen.
        QCOMPARE(ScanItems::Paint(items.outline).first().pen.widthF(), width);
    }
};

QTEST_MAIN(TestYfScanItems)
#include "tst_yf_scan_items.moc"
