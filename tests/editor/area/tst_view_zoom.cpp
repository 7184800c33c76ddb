/*
 * Checks the pure zoom arithmetic of ViewZoom: the mapping from zoom value to scale, the per-model
 * zoom limits and view extent, the grid and label spacing chosen for a scale, and the rounding of
 * coordinates to a step. Every case is data driven and needs no widgets.
 */
#include <QtTest>

#include "view_zoom.h"

class TestViewZoom : public QObject {
    Q_OBJECT
private slots:
    void scale_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<double>("scale");
        // In these rows every 50 zoom steps doubles the scale, with 1.0 at 250; -55 gives
        // 2^(-6.1).
        QTest::newRow("one to one") << 250 << 1.0;
        QTest::newRow("double") << 300 << 2.0;
        QTest::newRow("maximum") << 350 << 4.0;
        QTest::newRow("30 m start") << -55 << 0.0145786;
    }
    void scale() {
        QFETCH(int, zoom);
        QFETCH(double, scale);
        QVERIFY(qAbs(ViewZoom::Scale(zoom) - scale) < 1e-6);
    }

    void limitByModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("extent");
        QTest::newRow("5 m") << int(LASER05) << 70 << 12000;
        QTest::newRow("10 m") << int(LASER10) << 30 << 24000;
        QTest::newRow("20 m") << int(LASER20) << -20 << 48000;
        QTest::newRow("30 m") << int(LASER30) << -55 << 72000;
        QTest::newRow("50 m") << int(LASER50) << -90 << 120000;
    }
    void limitByModel() {
        QFETCH(int, model);
        QFETCH(int, minimum);
        QFETCH(int, extent);
        const DEVICETYPE type = model;
        QCOMPARE(ViewZoom::DeviceMinimum(type, 0), minimum);
        QCOMPARE(ViewZoom::DeviceExtent(type, 0), extent);
        // Limit clamps to the model's minimum from below and to 350 from above; the minimum itself
        // passes unchanged.
        QCOMPARE(ViewZoom::Limit(-1000, &type), minimum);
        QCOMPARE(ViewZoom::Limit(minimum, &type), minimum);
        QCOMPARE(ViewZoom::Limit(1000, &type), 350);
    }

    void noModelLimitsOnlyTheMaximum() {
        QCOMPARE(ViewZoom::Limit(-1000, nullptr), -1000);
        QCOMPARE(ViewZoom::Limit(351, nullptr), 350);
        // 7 matches no listed model, so it behaves like no model and DeviceExtent returns the
        // given fallback.
        const DEVICETYPE unknown = 7;
        QCOMPARE(ViewZoom::Limit(-1000, &unknown), -1000);
        QCOMPARE(ViewZoom::DeviceExtent(unknown, 555), 555);
    }

    void steps_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("label");
        // Zoom bands: 341 to 350 give grid 10 with labels every 50, 180 to 340 give 100, 40 to 179
        // give 1000, and 39 and below give 10000, with labels then matching the grid.
        QTest::newRow("350") << 350 << 10 << 50;
        QTest::newRow("341") << 341 << 10 << 50;
        QTest::newRow("340") << 340 << 100 << 100;
        QTest::newRow("180") << 180 << 100 << 100;
        QTest::newRow("179") << 179 << 1000 << 1000;
        QTest::newRow("40") << 40 << 1000 << 1000;
        QTest::newRow("39") << 39 << 10000 << 10000;
        QTest::newRow("-90") << -90 << 10000 << 10000;
    }
    void steps() {
        QFETCH(int, zoom);
        QFETCH(int, grid);
        QFETCH(int, label);
        QCOMPARE(ViewZoom::GridStep(ViewZoom::Scale(zoom)), grid);
        QCOMPARE(ViewZoom::LabelStep(ViewZoom::Scale(zoom)), label);
    }

    void downToMultipleMovesTowardZero_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("result");
        QTest::newRow("positive") << 12345.6 << 1000 << 12000;
        QTest::newRow("negative") << -12345.6 << 1000 << -12000;
        // Truncation, not flooring: -5.5 goes up to 0 rather than down to -10.
        QTest::newRow("inside one step") << -5.5 << 10 << 0;
        QTest::newRow("exact") << 30000.0 << 10000 << 30000;
    }
    void downToMultipleMovesTowardZero() {
        QFETCH(double, value);
        QFETCH(int, step);
        QFETCH(int, result);
        QCOMPARE(ViewZoom::DownToMultiple(value, step), result);
    }
};

QTEST_GUILESS_MAIN(TestViewZoom)
#include "tst_view_zoom.moc"
