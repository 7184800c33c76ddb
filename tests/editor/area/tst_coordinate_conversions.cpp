/*
 * Pins the conversions between integer millimetre points and float polar values to exact results.
 * The helpers in the anonymous namespace wrap the pointer-based calls so that each case reads as
 * one expression. CartesianToPolar is checked bit for bit, and PointToPolar must agree with it
 * exactly. PolarToCartesian is checked for truncation toward zero and for the drift of a full
 * round trip. The table-driven PolarToPoint is checked against PolarToCartesian, allowing at most
 * one millimetre of difference.
 */
#include <QtTest>
#include <cstring>

#include "coordinate_conversions.h"

namespace {
struct Polar {
    float r;
    float th;
};
// Copies its arguments into locals because the conversion reads and writes through pointers; the
// Polar result starts zeroed.
Polar ToPolar(int32_t x, int32_t y) {
    Polar p{};
    CartesianToPolar(&x, &y, &p.r, &p.th);
    return p;
}
QPoint ToCartesian(float r, float th) {
    int32_t x = 0, y = 0;
    PolarToCartesian(&r, &th, &x, &y);
    return QPoint(x, y);
}
// Floats compared bit for bit: QCOMPARE's float compare forgives the last digits.
quint32 Bits(float value) {
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
// Goes through PolarToPoint, the table-driven path, whereas ToCartesian uses the standard
// trigonometric path.
QPoint ToPoint(float r, float th) {
    int32_t x = 0, y = 0;
    PolarToPoint(&r, &th, &x, &y);
    return QPoint(x, y);
}
}  // namespace

class TestCoordinateConversions : public QObject {
    Q_OBJECT
private slots:
    void toPolar_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<float>("r");
        QTest::addColumn<float>("th");
        // The values the conversion's float steps give, to the last bit (hexadecimal floats).
        QTest::newRow("origin folds to 0, not 2 pi") << 0 << 0 << 0.0f << 0.0f;
        QTest::newRow("+x") << 1000 << 0 << 1000.0f << 0.0f;
        QTest::newRow("-x, 3.1415925") << -1000 << 0 << 1000.0f << 0x1.921fb4p+1f;
        QTest::newRow("behind, -1.5707965") << 0 << -1000 << 1000.0f << -0x1.921fb8p+0f;
        // One millimetre either side of straight behind. The right side lands just above -pi/2,
        // while the left side wraps to near 3 pi/2 instead of going below -pi/2, so the seam of
        // the angle range lies directly behind the sensor.
        QTest::newRow("right of behind, -1.56980") << 1 << -1000 << 0x1.f4001p+9f << -0x1.91de3p+0f;
        QTest::newRow("left of behind, 4.71139") << -1 << -1000 << 0x1.f4001p+9f << 0x1.2d8766p+2f;
        // 1.5707964 from atan2, then + 2 pi and - 2 pi through float: 1.570796.
        QTest::newRow("forward, 1.570796") << 0 << 1000 << 1000.0f << 0x1.921fbp+0f;
        // At 60000 on each axis the sum of squares, 7.2e9, is beyond the int32 range, yet the
        // radius must still come out exact.
        QTest::newRow("large") << 60000 << 60000 << 0x1.4b74dp+16f << 0x1.921fbp-1f;
    }
    void toPolar() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(float, r);
        QFETCH(float, th);
        const Polar p = ToPolar(x, y);
        QCOMPARE(Bits(p.r), Bits(r));
        QCOMPARE(Bits(p.th), Bits(th));
        // Every angle must fall in [-pi/2, 3 pi/2) as floats, which keeps the behind seam of the
        // row above.
        QVERIFY(p.th >= -1.5707965f && p.th < 4.712389f);
        float rr = 0, tt = 0;
        // The point variant must give the same bits as CartesianToPolar for every row.
        PointToPolar(&x, &y, &rr, &tt);
        QCOMPARE(Bits(rr), Bits(p.r));
        QCOMPARE(Bits(tt), Bits(p.th));
    }

    // 89.99998: the float angle in degrees, as the conversion rounds it.
    void forwardInDegrees() {
        QCOMPARE(Bits(ToPolar(0, 1000).th * RadToDeg), Bits(0x1.67fffcp+6f));
    }

    void toCartesianTruncatesTowardZero_data() {
        QTest::addColumn<float>("r");
        QTest::addColumn<float>("th");
        QTest::addColumn<QPoint>("point");
        // Truncation toward zero: 1000 cos 45 degrees is about 707.1 and gives 707, and at 225
        // degrees about -707.1 gives -707, where flooring would give -708.
        QTest::newRow("45 deg") << 1000.0f << 0.7853982f << QPoint(707, 707);
        QTest::newRow("225 deg") << 1000.0f << 3.926991f << QPoint(-707, -707);
        QTest::newRow("behind") << 1000.0f << -1.5707965f << QPoint(0, -1000);
        // The float cosine times the radius in double; a float product gives -2910.
        QTest::newRow("product in double") << 4169.44775f << 3.93988013f << QPoint(-2909, -2985);
    }
    void toCartesianTruncatesTowardZero() {
        QFETCH(float, r);
        QFETCH(float, th);
        QFETCH(QPoint, point);
        QCOMPARE(ToCartesian(r, th), point);
    }

    void roundTrip_data() {
        QTest::addColumn<QPoint>("in");
        QTest::addColumn<QPoint>("out");
        // The float radius and angle of (500, 500) rebuild y just under 500, and truncation drops
        // it to 499.
        QTest::newRow("moves toward an axis") << QPoint(500, 500) << QPoint(500, 499);
        QTest::newRow("exact") << QPoint(300, 400) << QPoint(300, 400);
        // Rows where a float product would land a millimetre further out.
        QTest::newRow("third quadrant, x") << QPoint(-2910, -2986) << QPoint(-2909, -2985);
        QTest::newRow("third quadrant, y") << QPoint(-2910, -2706) << QPoint(-2910, -2705);
    }
    void roundTrip() {
        QFETCH(QPoint, in);
        QFETCH(QPoint, out);
        const Polar p = ToPolar(in.x(), in.y());
        QCOMPARE(ToCartesian(p.r, p.th), out);
    }

    void fastTableDropsAMillimetreBehind() {
        // Straight behind, the table path lands at -999 while the standard functions give -1000.
        QCOMPARE(ToPoint(1000.0f, -1.5707965f), QPoint(0, -999));
        QCOMPARE(ToCartesian(1000.0f, -1.5707965f), QPoint(0, -1000));
    }

    void fastTableFollowsTheStandardFunctions() {
        // Across the field the two conversions differ by at most a millimetre.
        for (int deg = -90; deg < 270; ++deg) {
            const float th = deg * DegToRad;
            const QPoint a = ToPoint(20000.0f, th);
            const QPoint b = ToCartesian(20000.0f, th);
            QVERIFY2(qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1,
                     qPrintable(QString::number(deg)));
        }
    }
};

QTEST_GUILESS_MAIN(TestCoordinateConversions)
#include "tst_coordinate_conversions.moc"
