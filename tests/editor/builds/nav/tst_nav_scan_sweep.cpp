/*
 * Checks the outline polygons that ScanSweepPolygon builds from a scan buffer, and the display
 * mode that SweepDisplayMode picks for it. On the serial link the buffer becomes a fan that opens
 * and closes at the sensor. On Ethernet it becomes bare points spread round a full circle, capped
 * by the ring's size. Each slot builds its own ScanDataBuffers, sets only the fields it checks,
 * and compares the result with points worked out by hand.
 */
#include <QtTest>

#include "scan_sweep_geometry.h"

namespace {

// Within the millimetre that truncating a single-precision sine or cosine can take off.
bool Near(const QPoint& a, const QPoint& b) {
    return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1;
}

}  // namespace

// The navigation scanner's sweep outlines: the serial fan from 135°, the Ethernet circle.
class TestNavScanSweep : public QObject {
    Q_OBJECT

private slots:
    void serialFanStartsAt135Degrees() {
        ScanDataBuffers scan;
        scan.distance.fill(1000);
        const QPolygon sweep = ScanSweepPolygon(scan, SweepValues::Distance);
        // Each of the 540 distances gives one point, and the fan gets one extra point at the
        // sensor before them and one after.
        QCOMPARE(sweep.size(), 540 + 2);
        QCOMPARE(sweep.first(), QPoint(0, 0));
        // Successive indices step half a degree, so 135 + 270 × 0.5 = 270 and 135 + 450 × 0.5 =
        // 360; here 1000 × cos 135° gives the -707.
        QCOMPARE(sweep[1], QPoint(-707, 707));            // index 0 at 135°
        QVERIFY(Near(sweep[1 + 270], QPoint(0, -1000)));  // index 270 at 270°
        QVERIFY(Near(sweep[1 + 450], QPoint(1000, 0)));   // index 450 at 360°
        QCOMPARE(sweep.last(), QPoint(0, 0));
    }

    void serialIntensityUsesItsOwnValues() {
        ScanDataBuffers scan;
        scan.distance.fill(1000);
        scan.intensity[0] = 200;
        const QPolygon sweep = ScanSweepPolygon(scan, SweepValues::Intensity);
        QCOMPARE(sweep.size(), 542);
        // 200 × 0.707 truncates to 141 on each axis; index 1 is expected at the sensor, so the
        // distances of 1000 play no part.
        QCOMPARE(sweep[1], QPoint(-141, 141));
        QCOMPARE(sweep[2], QPoint(0, 0));
    }

    // Four points spread over the full circle from 270° downwards, none at the sensor.
    void ethernetSweepIsAFullCircle() {
        ScanDataBuffers scan;
        scan.connType = CONNECT_ETHERNET;
        scan.sweepCount = 4;
        // Only the first sweepCount entries count, so the four points sit 90° apart at 270°, 180°,
        // 90° and 0°, each 1000 away.
        std::fill(scan.ethDistance.begin(), scan.ethDistance.begin() + 4, 1000);
        const QPolygon sweep = ScanSweepPolygon(scan, SweepValues::Distance);
        const QPolygon expected({{0, -1000}, {-1000, 0}, {0, 1000}, {1000, 0}});
        QCOMPARE(sweep.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(Near(sweep[i], expected[i]), qPrintable(QString::number(i)));
    }

    // Zero or a negative count gives no points, and any count above the ring's 30000 entries, such
    // as 983025, is capped at 30000.
    void sweepCountsTheRingCannotHold_data() {
        QTest::addColumn<int>("sweepCount");
        QTest::addColumn<int>("points");
        QTest::newRow("none yet") << 0 << 0;
        QTest::newRow("negative") << -5 << 0;
        QTest::newRow("the whole ring") << 30000 << 30000;
        QTest::newRow("more than the ring") << 65535 * 15 << 30000;
    }
    void sweepCountsTheRingCannotHold() {
        QFETCH(int, sweepCount);
        QFETCH(int, points);
        ScanDataBuffers scan;
        scan.connType = CONNECT_ETHERNET;
        scan.sweepCount = sweepCount;
        QCOMPARE(ScanSweepPolygon(scan, SweepValues::Intensity).size(), points);
    }

    // Row names give 0 for the serial link and 1 for Ethernet; 3 is a mode outside the enum, which
    // serial still draws as a graph and Ethernet passes through unchanged.
    void drawnMode_data() {
        QTest::addColumn<int>("connType");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("drawn");
        QTest::newRow("serial cloud is a graph") << 0 << int(DISPLAY_CLOUD) << int(DISPLAY_GRAPH);
        QTest::newRow("serial line is a graph") << 0 << int(DISPLAY_LINE) << int(DISPLAY_GRAPH);
        QTest::newRow("serial unknown is a graph") << 0 << 3 << int(DISPLAY_GRAPH);
        QTest::newRow("Ethernet cloud") << 1 << int(DISPLAY_CLOUD) << int(DISPLAY_CLOUD);
        QTest::newRow("Ethernet line") << 1 << int(DISPLAY_LINE) << int(DISPLAY_LINE);
        QTest::newRow("Ethernet unknown stays unknown") << 1 << 3 << 3;
    }
    void drawnMode() {
        QFETCH(int, connType);
        QFETCH(int, chosen);
        QFETCH(int, drawn);
        ScanDataBuffers scan;
        scan.connType = connType;
        scan.displayMode = chosen;
        QCOMPARE(SweepDisplayMode(scan), drawn);
    }

    void unknownLinkDrawsNothing() {
        ScanDataBuffers scan;
        // 2 is neither link value used above, so no polygon is built at all.
        scan.connType = 2;
        QVERIFY(ScanSweepPolygon(scan, SweepValues::Distance).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNavScanSweep)
#include "tst_nav_scan_sweep.moc"
