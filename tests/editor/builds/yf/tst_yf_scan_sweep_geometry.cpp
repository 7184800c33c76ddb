// The YF line's scan outline in scene coordinates: 540 serial points from 135 degrees, and
// the cloud positions of the last sweep as stored, with no closing point.

#include <QtTest>

#include "scan_sweep_geometry.h"

namespace {

// Within the millimetre that truncating a single-precision sine or cosine can take off.
bool Near(const QPoint& a, const QPoint& b) {
    return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1;
}

}  // namespace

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

    // Half a degree a point: index 90 at 180, 270 straight ahead, 450 at 360, the last at
    // 404.5 degrees.
    void serialScanSteps_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("point");
        QTest::newRow("180 degrees") << 90 << QPoint(-1000, 0);
        QTest::newRow("270 degrees") << 270 << QPoint(0, -1000);
        QTest::newRow("360 degrees") << 450 << QPoint(1000, 0);
        QTest::newRow("404.5 degrees") << 539 << QPoint(713, 700);
    }
    void serialScanSteps() {
        QFETCH(int, index);
        QFETCH(QPoint, point);
        ScanDataBuffers scan;
        scan.distance.fill(1000);
        const QPoint drawn = ScanSweepPolygon(scan, SweepValues::Distance)[1 + index];
        QVERIFY2(Near(drawn, point), qPrintable(QString("%1,%2").arg(drawn.x()).arg(drawn.y())));
    }

    // Unlike the navigation line, the serial scan follows the chosen mode too.
    void drawnModeIsTheChosenOne_data() {
        QTest::addColumn<int>("connType");
        QTest::addColumn<int>("mode");
        for (int link : {int(CONNECT_SERIAL), int(CONNECT_ETHERNET)})
            for (int mode : {int(DISPLAY_GRAPH), int(DISPLAY_CLOUD), int(DISPLAY_LINE), 3})
                QTest::addRow("link %d mode %d", link, mode) << link << mode;
    }
    void drawnModeIsTheChosenOne() {
        QFETCH(int, connType);
        QFETCH(int, mode);
        ScanDataBuffers scan;
        scan.connType = connType;
        scan.displayMode = mode;
        QCOMPARE(SweepDisplayMode(scan), mode);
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
        scan.sweepCount = -1;
        QCOMPARE(ScanSweepPolygon(scan, SweepValues::Distance), QPolygon({QPoint(0, 0)}));
        scan.sweepCount = 0;
        QCOMPARE(ScanSweepPolygon(scan, SweepValues::Distance), QPolygon({QPoint(0, 0)}));
    }
};

QTEST_GUILESS_MAIN(TestYfScanSweepGeometry)
#include "tst_yf_scan_sweep_geometry.moc"
