#include <QtTest>

#include "paint_outline.h"
#include "paint_strength.h"
#include "scene_test_support.h"
#include "view_zoom.h"

// The navigation view: grid and rings without axes or shade, and the scan items painted
// from the navigation sweep.
class TestNavView : public QObject {
    Q_OBJECT

private slots:
    void backgroundHasNoAxesAndNoShade_data() { AddModelRows(); }
    void backgroundHasNoAxesAndNoShade() {
        QFETCH(int, model);
        EditorView v(model, 0);
        const QImage shown = v.GrabAtStartZoom();
        const double g = ViewZoom::GridStep(v.view.Scale());
        const double range = DeviceMaxRange(model);
        // Where the base draws its black axis only the grey grid line runs, and its shaded rear
        // gap looks like the field in front of the sensor.
        const QColor axis = DarkestAround(shown, v.GrabPixel(0, -0.8 * g));
        QVERIFY2(axis.red() > 150, qPrintable(Describe(axis)));
        QCOMPARE(shown.pixelColor(v.GrabPixel(0.318 * range, 0.318 * range)),
                 shown.pixelColor(v.GrabPixel(0.318 * range, -0.318 * range)));
        const QColor ring = DarkestAround(shown, v.GrabPixel(0.866 * g, -0.5 * g));
        QVERIFY2(ring.red() < 225 && ring.red() == ring.green(), qPrintable(Describe(ring)));
    }

    // Outline above the intensity, as the base stacks them; the serial fan is filled
    // whatever the chosen mode.
    void serialScanIsAFilledFanInEveryMode_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("graph") << int(DISPLAY_GRAPH);
        QTest::newRow("cloud") << int(DISPLAY_CLOUD);
        QTest::newRow("line") << int(DISPLAY_LINE);
    }
    void serialScanIsAFilledFanInEveryMode() {
        QFETCH(int, mode);
        EditorView v(LASER05, 250);
        QCOMPARE(v.controller->paintOutline->zValue(), 6.0);
        QCOMPARE(v.controller->paintStrength->zValue(), 5.0);
        v.scan.distance.fill(1000);
        v.scan.displayMode = mode;
        v.controller->paintStrength->hide();
        v.controller->paintOutline->show();
        const QImage shown = v.GrabAtStartZoom();
        // Inside the fan at 270° (straight up on the screen): translucent green.
        const QColor inside = shown.pixelColor(v.GrabPixel(30, -300));
        QVERIFY2(inside.green() > inside.red() + 40 && qAbs(inside.red() - inside.blue()) < 8,
                 qPrintable(Describe(inside)));
    }
};

QTEST_MAIN(TestNavView)
#include "tst_nav_view.moc"
