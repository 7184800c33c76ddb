#include <QtTest>

#include <QOpenGLWidget>
#include <QScreen>

#include "opengl_check.h"
#include "panelviewclass.h"

// The dial on the OpenGL viewport the tool gives it, on a real X server. An OpenGL
// viewport renders only to the screen (grabbing the widget re-renders an empty frame),
// so the test reads the screen back once the window has swapped its first frame there.
class TestPanelViewGl : public QObject {
    Q_OBJECT
private slots:
    void dialRendersOnOpenGlViewport() {
        QVERIFY(OpenGlUsable());
        PanelViewClass view;
        auto* viewport = new QOpenGLWidget;
        view.setViewport(viewport);
        QSignalSpy swapped(viewport, &QOpenGLWidget::frameSwapped);
        view.resize(650, 650);
        view.SetPointerAngle(90);
        view.show();
        view.move(0, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_VERIFY_WITH_TIMEOUT(swapped.count() > 0, 20000);
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        const auto at = [&](QPointF scenePoint) {
            return screen.pixelColor(view.viewport()->mapToGlobal(view.mapFromScene(scenePoint)));
        };
        const QColor tip = at(QPointF(120, 0));
        QVERIFY2(tip.red() > 200 && tip.green() < 60, qPrintable(tip.name()));
        QCOMPARE(at(QPointF(-120, 0)), QColor(40, 40, 40));
        QCOMPARE(at(QPointF(0, -290)), QColor(172, 172, 172));
        QCOMPARE(at(QPointF(0, 0)), QColor(255, 255, 0));
    }
};

QTEST_MAIN(TestPanelViewGl)
#include "tst_panel_view_gl.moc"
