#include <QGLWidget>
#include <QtTest>

#include "scene_test_support.h"

// Runs under a real X server: the view takes the OpenGL viewport and draws through it.
class TestViewWindowGl : public QObject {
    Q_OBJECT
private slots:
    // The window maps with the raster viewport; the OpenGL one follows its first paint.
    void openGlViewportFollowsTheFirstPaint() {
        QVERIFY(ViewWindow::OpenGlUsable());
        EditorView v(LASER05, 200);
        QVERIFY(!qobject_cast<QGLWidget*>(v.view.viewport()));
        QVERIFY(v.Show());
        QTRY_VERIFY(qobject_cast<QGLWidget*>(v.view.viewport()));
    }

    void openGlViewportDraws() {
        QVERIFY(ViewWindow::OpenGlUsable());
        EditorView v(LASER05, 200);
        v.Edit(0, SHAPE_POLYGON, {{400, 10}, {400, 400}, {-400, 400}, {-400, 10}});
        v.scan.distance.fill(300);
        QVERIFY(v.Show());
        QTRY_VERIFY(qobject_cast<QGLWidget*>(v.view.viewport()));
        auto* gl = qobject_cast<QGLWidget*>(v.view.viewport());
        v.view.activateWindow();
        // The view draws its frame through the viewport into the buffer the test reads, once
        // the window system has set the new viewport up: until then the buffer stays black,
        // on a busy machine for a while.
        QImage frame;
        const auto at = [&](double x, double y) {
            return frame.pixelColor(v.view.mapFromScene(QPointF(x, y)));
        };
        const bool drawn = QTest::qWaitFor(
            [&] {
                gl->repaint();
                frame = gl->grabFrameBuffer();
                return !frame.isNull() && at(-250, -350) != QColor(Qt::black);
            },
            60000);
        QVERIFY2(drawn, "the buffer stayed black");
        // Output 1 (edited, alpha 200) over white, outside the scan outline.
        const QColor area = at(-250, -350);
        QVERIFY2(Near(area, QColor(255, 255, 155)), qPrintable(Describe(area)));
        // The scan outline's translucent green over the area.
        const QColor scan = at(150, -150);
        QVERIFY2(scan.green() > scan.red() + 40 && scan.blue() < 160, qPrintable(Describe(scan)));
        // The shade of the rear gap.
        const QColor rear = at(30, 450);
        QVERIFY2(Near(rear, QColor(191, 191, 191), 4), qPrintable(Describe(rear)));
        // The spare handle.
        QCOMPARE(at(0, 0), QColor(Qt::blue));
    }
};

QTEST_MAIN(TestViewWindowGl)
#include "tst_viewwindow_gl.moc"
