/*
 * Tests the dial view. A new view shows angle zero and its text, holds three scene items and a
 * 600-unit square scene centred on the origin, and drags by hand-scrolling. Setting an angle
 * changes the pointer angle and the value text, with no wrapping. The pixel checks grab the
 * viewport as an image and sample it at scene points mapped into viewport coordinates. They find
 * the red pointer, the dark face opposite it, the ring, the background and the hub colour.
 */
#include <QtTest>

#include <QGraphicsScene>

#include "panelviewclass.h"

namespace {
// The colour the view shows at a scene point.
QColor ColourAt(PanelViewClass& view, const QImage& image, QPointF scenePoint) {
    // The image is a grab of the viewport, so the viewport point from mapFromScene indexes it
    // directly.
    return image.pixelColor(view.mapFromScene(scenePoint));
}

// Loose thresholds accept any strong red rather than one exact shade.
bool IsPointerRed(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }
}  // namespace

class TestPanelViewClass : public QObject {
    Q_OBJECT
private slots:
    void newDialShowsZero() {
        PanelViewClass view;
        QCOMPARE(view.PointerAngle(), 0.0);
        QCOMPARE(view.ValueText(), QString::fromUtf8("0 °"));
        QCOMPARE(view.scene()->items().size(), 3);
        QCOMPARE(view.sceneRect(), QRectF(-300, -300, 600, 600));
        QCOMPARE(view.dragMode(), QGraphicsView::ScrollHandDrag);
    }

    void angleTurnsPointerAndText_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0.0 << QString::fromUtf8("0 °");
        QTest::newRow("90") << 90.0 << QString::fromUtf8("90 °");
        QTest::newRow("-45") << -45.0 << QString::fromUtf8("-45 °");
        QTest::newRow("370, not wrapped") << 370.0 << QString::fromUtf8("370 °");
        // The rows expect six significant digits: 12.345678 shows as 12.3457, and a million
        // switches to exponent form, 1e+06.
        QTest::newRow("six digits") << 12.345678 << QString::fromUtf8("12.3457 °");
        QTest::newRow("a million") << 1e6 << QString::fromUtf8("1e+06 °");
    }
    void angleTurnsPointerAndText() {
        QFETCH(double, angle);
        QFETCH(QString, text);
        PanelViewClass view;
        view.SetPointerAngle(angle);
        QCOMPARE(view.PointerAngle(), angle);
        QCOMPARE(view.ValueText(), text);
    }

    // The arrow runs from the hub towards the scale number of the angle (the value text
    // covers the lower face below radius 140).
    void pointerDrawnAtScaleNumber_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<QPointF>("nearTip");
        QTest::newRow("0 at the top") << 0.0 << QPointF(0, -120);
        QTest::newRow("90 at the right") << 90.0 << QPointF(120, 0);
        QTest::newRow("180 at the bottom") << 180.0 << QPointF(0, 120);
        // A pointer at -45 points up and to the left: 120 times cos 45 is about 85 on each axis.
        QTest::newRow("-45 at 315") << -45.0 << QPointF(-85, -85);
    }
    void pointerDrawnAtScaleNumber() {
        QFETCH(double, angle);
        QFETCH(QPointF, nearTip);
        PanelViewClass view;
        // At 640 by 640 the whole 600-unit scene fits, so every sampled point falls inside the
        // grab.
        view.resize(640, 640);
        view.SetPointerAngle(angle);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage image = view.viewport()->grab().toImage();
        QVERIFY(IsPointerRed(ColourAt(view, image, nearTip)));
        // The opposite side shows the dark face, not the arrow.
        QCOMPARE(ColourAt(view, image, -nearTip), QColor(40, 40, 40));
    }

    void faceRingAndBackground() {
        PanelViewClass view;
        view.resize(640, 640);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage image = view.viewport()->grab().toImage();
        QCOMPARE(ColourAt(view, image, QPointF(-290, 0)), QColor(172, 172, 172));
        // This corner lies outside the dial's 300-unit radius, in the background.
        QCOMPARE(ColourAt(view, image, QPointF(-310, -310)), QColor(Qt::white));
        QCOMPARE(ColourAt(view, image, QPointF(0, 0)), QColor(255, 255, 0));
    }
};

QTEST_MAIN(TestPanelViewClass)
#include "tst_panel_view_class.moc"
