/*
 * Checks ScanSweepPolygon, which turns ScanDataBuffers readings into a closed scene polygon that
 * starts and ends at the origin with one vertex per reading in between. Serial scans read ScanSize
 * entries of distance or intensity. Ethernet distance sweeps read sweepCount entries of
 * ethDistance and run round the other way. The tests pin the end angles, the direction straight
 * ahead, the bounding of bad counts and the empty result for an unknown connection type.
 */
#include <QtTest>
#include <cmath>

#include "scan_sweep_geometry.h"

namespace {

// Scene angle in degrees folded into [0, 360), measured from +x towards +y; straight ahead, (0,
// -2000), gives atan2 = -90 and so 270.
double SceneAngle(const QPoint& p) {
    double a = std::atan2(p.y(), p.x()) * 180 / M_PI;
    return a < 0 ? a + 360 : a;
}

}  // namespace

class TestScanSweepGeometry : public QObject {
    Q_OBJECT
private slots:
    void serialScanCoversThe320DegreeField() {
        ScanDataBuffers scan;
        scan.distance.fill(1000);
        const QPolygon sweep = ScanSweepPolygon(scan, SweepValues::Distance);
        QCOMPARE(sweep.size(), ScanDataBuffers::ScanSize + 2);
        QCOMPARE(sweep.first(), QPoint(0, 0));
        QCOMPARE(sweep.last(), QPoint(0, 0));
        for (int i = 1; i <= ScanDataBuffers::ScanSize; ++i) {
            const double r = std::hypot(sweep[i].x(), sweep[i].y());
            // The slack below 1000 allows for vertex coordinates rounded to whole units.
            QVERIFY2(r > 998 && r <= 1000, qPrintable(QString::number(i)));
        }
        // These ends fit half-degree steps from 110: reading 320 lands at 270 (next test) and
        // reading 639 at 429.5, which is 69.5 after a full turn.
        QVERIFY(qAbs(SceneAngle(sweep[1]) - 110) < 0.2);
        QVERIFY(qAbs(SceneAngle(sweep[ScanDataBuffers::ScanSize]) - 69.5) < 0.2);
    }

    void serialSpikeStraightAhead() {
        ScanDataBuffers scan;
        scan.distance[320] = 2000;
        const QPolygon sweep = ScanSweepPolygon(scan, SweepValues::Distance);
        // Vertex 0 is the origin, so reading n sits at vertex n + 1.
        const QPoint spike = sweep[321];
        QVERIFY(qAbs(spike.x()) <= 1 && qAbs(spike.y() + 2000) <= 1);
        // Readings left unset are zero, so their vertices collapse onto the origin.
        QCOMPARE(sweep[320], QPoint(0, 0));
    }

    void intensitiesUseTheirOwnArray() {
        ScanDataBuffers scan;
        // Distance is filled too, so a radius near 300 shows that the intensity array was read.
        scan.distance.fill(1000);
        scan.intensity.fill(300);
        const QPolygon sweep = ScanSweepPolygon(scan, SweepValues::Intensity);
        const double r = std::hypot(sweep[100].x(), sweep[100].y());
        QVERIFY(r > 298 && r <= 300);
    }

    void ethernetSweepRunsTheOtherWay() {
        ScanDataBuffers scan;
        scan.connType = CONNECT_ETHERNET;
        scan.sweepCount = 1280;
        scan.ethDistance.fill(1000);
        // Filled with 7 so that a radius above 998 proves ethDistance, not distance, was used.
        scan.distance.fill(7);
        const QPolygon sweep = ScanSweepPolygon(scan, SweepValues::Distance);
        QCOMPARE(sweep.size(), 1282);
        // Angles fall by a quarter degree per reading: 70 - 640 * 0.25 = -90, which is 270
        // straight ahead, and 70 - 1279 * 0.25 = -249.75, which is 110.25.
        QVERIFY(qAbs(SceneAngle(sweep[1]) - 70) < 0.2);
        QVERIFY(qAbs(SceneAngle(sweep[1 + 640]) - 270) < 0.2);
        QVERIFY(qAbs(SceneAngle(sweep[1280]) - 110.25) < 0.2);
        QVERIFY(std::hypot(sweep[1].x(), sweep[1].y()) > 998);
    }

    // Counts of zero or below leave only the two origin vertices; a count past the ring is cut to
    // RingSize readings.
    void badSweepCountsStayInsideTheRing_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("points");
        QTest::newRow("none yet") << 0 << 2;
        QTest::newRow("negative") << -5 << 2;
        QTest::newRow("past the ring") << 40000 << ScanDataBuffers::RingSize + 2;
    }
    void badSweepCountsStayInsideTheRing() {
        QFETCH(int, count);
        QFETCH(int, points);
        ScanDataBuffers scan;
        scan.connType = CONNECT_ETHERNET;
        scan.sweepCount = count;
        QCOMPARE(ScanSweepPolygon(scan, SweepValues::Intensity).size(), points);
    }

    void unknownConnectionDrawsNothing() {
        ScanDataBuffers scan;
        // Neither the default used by the serial tests nor CONNECT_ETHERNET, so no polygon at all,
        // not even the origin.
        scan.connType = 2;
        QVERIFY(ScanSweepPolygon(scan, SweepValues::Distance).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestScanSweepGeometry)
#include "tst_scan_sweep_geometry.moc"
