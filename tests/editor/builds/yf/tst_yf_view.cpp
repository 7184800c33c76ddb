#include <QtTest>

#include "scene_test_support.h"
#include "view_zoom.h"

// The YF view's background: the scanner's axes and its shaded blind zone, as in the base
// line, at each model's start zoom.
class TestYfView : public QObject {
    Q_OBJECT

private slots:
    void backgroundDrawsAxesAndShade_data() { AddModelRows(); }
    void backgroundDrawsAxesAndShade() {
        QFETCH(int, model);
        EditorView v(model, 0);
        const QImage shown = v.GrabAtStartZoom();
        const auto pixel = [&](double x, double y) { return v.GrabPixel(x, y); };
        const double g = ViewZoom::GridStep(v.view.Scale());
        const double range = DeviceMaxRange(model);
        const QColor axis = DarkestAround(shown, pixel(0, -0.8 * g));
        QVERIFY2(axis.red() < 90, qPrintable(Describe(axis)));
        // The rear gap: 125 grey at alpha 125 over the white field in front of the sensor.
        QCOMPARE(shown.pixelColor(pixel(0.318 * range, -0.318 * range)), QColor(Qt::white));
        const QColor rear = shown.pixelColor(pixel(0.078 * range, 0.443 * range));
        QVERIFY2(IsGrey(rear, 200) && rear.red() > 180, qPrintable(Describe(rear)));
    }
};

QTEST_MAIN(TestYfView)
#include "tst_yf_view.moc"
