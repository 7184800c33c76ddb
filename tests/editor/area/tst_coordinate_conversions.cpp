#include <QtTest>

#include "coordinate_conversions.h"

namespace {
struct Polar {
    float r;
    float th;
};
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
        QTest::newRow("origin folds to 0, not 2 pi") << 0 << 0 << 0.0f << 0.0f;
        QTest::newRow("+x") << 1000 << 0 << 1000.0f << 0.0f;
        QTest::newRow("-x") << -1000 << 0 << 1000.0f << 3.1415925f;
        QTest::newRow("behind") << 0 << -1000 << 1000.0f << -1.5707965f;
        QTest::newRow("right of behind") << 1 << -1000 << 1000.0005f << -1.5697963f;
        QTest::newRow("left of behind") << -1 << -1000 << 1000.0005f << 4.7113886f;
        QTest::newRow("forward") << 0 << 1000 << 1000.0f << 1.5707964f;
        QTest::newRow("large") << 60000 << 60000 << 84852.81f << 0.7853982f;
    }
    void toPolar() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(float, r);
        QFETCH(float, th);
        const Polar p = ToPolar(x, y);
        QCOMPARE(p.r, r);
        QCOMPARE(p.th, th);
        QVERIFY(p.th >= -1.5707965f && p.th < 4.712389f);
        float rr = 0, tt = 0;
        PointToPolar(&x, &y, &rr, &tt);
        QCOMPARE(rr, p.r);
        QCOMPARE(tt, p.th);
    }

    void forwardInDegrees() {
        QCOMPARE(ToPolar(0, 1000).th * RadToDeg, 89.99998f);
    }

    void toCartesianTruncatesTowardZero_data() {
        QTest::addColumn<float>("r");
        QTest::addColumn<float>("th");
        QTest::addColumn<QPoint>("point");
        QTest::newRow("45 deg") << 1000.0f << 0.7853982f << QPoint(707, 707);
        QTest::newRow("225 deg") << 1000.0f << 3.926991f << QPoint(-707, -707);
        QTest::newRow("behind") << 1000.0f << -1.5707965f << QPoint(0, -1000);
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
        QTest::newRow("moves toward an axis") << QPoint(500, 500) << QPoint(500, 499);
        QTest::newRow("exact") << QPoint(300, 400) << QPoint(300, 400);
    }
    void roundTrip() {
        QFETCH(QPoint, in);
        QFETCH(QPoint, out);
        const Polar p = ToPolar(in.x(), in.y());
        QCOMPARE(ToCartesian(p.r, p.th), out);
    }

    void fastTableDropsAMillimetreBehind() {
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
