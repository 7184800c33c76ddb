// The YF line's scan outline in scene coordinates: 540 serial points from 135 degrees, and
// the cloud positions of the last sweep as stored, with no closing point.

#include <QtTest>

#include "scan_sweep_geometry.h"

class TestYfScanSweepGeometry : public QObject {
    Q_OBJECT
private slots:
    void serialScanStartsAt135Degrees() {
        ScanDataBuffers scan;
        scan.distance.fill(1000);
        const QPolygon polygon = ScanSweepPolygon(scan, SweepValues::Distance);
        QCOMPARE(polygon.size(), 541);
        QCOMPARE(polygon.first(), QPoint(0, 0));
        QCOMPARE(polygon[1], QPoint(-707, 707));
        QCOMPARE(polygon[1 + 180], QPoint(-707, -707));  // 90 degrees later: 225
        QVERIFY(polygon.last() != QPoint(0, 0));
    }

    void cloudDrawsTheLastSweepOnly() {
        ScanDataBuffers scan;
        scan.connType = CONNECT_ETHERNET;
        scan.sweepCount = 2700;
        scan.cloudIntensityX[0] = 5;
        scan.cloudIntensityY[2699] = -9;
        scan.cloudIntensityX[2700] = 77;
        const QPolygon polygon = ScanSweepPolygon(scan, SweepValues::Intensity);
        QCOMPARE(polygon.size(), 2701);
        QCOMPARE(polygon[1], QPoint(5, 0));
        QCOMPARE(polygon.last(), QPoint(0, -9));
    }

    void nothingForAnUnknownLinkOrAnEmptySweep() {
        ScanDataBuffers scan;
        scan.connType = 2;
        QVERIFY(ScanSweepPolygon(scan, SweepValues::Distance).isEmpty());
        scan.connType = CONNECT_ETHERNET;
        scan.sweepCount = 40000;  // a count from the device is limited to the cloud
        QCOMPARE(ScanSweepPolygon(scan, SweepValues::Distance).size(), 30001);
        scan.sweepCount = 0;
        QCOMPARE(ScanSweepPolygon(scan, SweepValues::Distance), QPolygon({QPoint(0, 0)}));
    }
};

QTEST_GUILESS_MAIN(TestYfScanSweepGeometry)
#include "tst_yf_scan_sweep_geometry.moc"
