/*
 * Exercises ViewWindow, the zoomable graphics view, through real mouse, wheel and key events and
 * through its zoom slots. The zoom value and the scale derived from it are kept in step. Button
 * and wheel input emit ChangeMatrixSignal for a connected slider, while the int ChangeSetupMatrix
 * slot takes a value without emitting it back. SetDeviceViewRange jumps to the model's most
 * distant zoom and sets the extent. Other tests check panning, the order of signals on a handle
 * release, and the painted background in grabbed images.
 */
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>
#include <cmath>

#include "scene_test_support.h"
#include "view_zoom.h"

namespace {

// Sends a wheel event at the viewport centre with the given vertical and horizontal angle deltas
// and no pixel delta.
void Wheel(ViewWindow* view, int delta, int horizontalDelta = 0) {
    const QPointF at(view->viewport()->width() / 2, view->viewport()->height() / 2);
    QWheelEvent event(at, view->viewport()->mapToGlobal(at.toPoint()), QPoint(),
                      QPoint(horizontalDelta, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &event);
}

}  // namespace

class TestViewWindow : public QObject {
    Q_OBJECT
private slots:
    // Registered so QSignalSpy can record signals that carry a QGraphicsItem pointer.
    void initTestCase() { qRegisterMetaType<QGraphicsItem*>(); }

    void startState() {
        ViewWindow view;
        // A new view starts on the raster viewport.
        QVERIFY(!view.viewport()->inherits("QGLWidget"));
        QCOMPARE(view.Zoom(), ViewWindow::StartZoom);
        QCOMPARE(view.dragMode(), QGraphicsView::ScrollHandDrag);
        QCOMPARE(view.viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
    }

    // This test runs offscreen with no display (see its CMake entry), where no OpenGL context
    // can be made current and an OpenGL viewport crashes at its first paint: the view keeps
    // the raster viewport after it was shown and painted.
    void rasterViewportStaysWithoutOpenGl() {
        EditorView v(LASER05, 200);
        QVERIFY(v.Show());
        v.view.viewport()->repaint();
        // The OpenGL viewport would be taken in a queued call after the first paint.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!v.view.viewport()->inherits("QGLWidget"));
        // A paint after the queued calls is where an OpenGL viewport would fail.
        v.view.viewport()->repaint();
    }

    void modelSetsTheMostDistantZoom_data() { AddModelRows(); }
    void modelSetsTheMostDistantZoom() {
        QFETCH(int, model);
        // The model's zoom minimum, which SetDeviceViewRange must reach from 300.
        const int zoom = ViewZoom::DeviceMinimum(model, 0);
        ViewWindow view;
        DEVICETYPE type = model;
        QSignalSpy scales(&view, QOverload<double>::of(&ViewWindow::ChangeSetupMatrix));
        // Start nearer than the minimum so the jump is visible.
        view.ChangeSetupMatrix(300);
        view.SetDeviceViewRange(&type);
        QCOMPARE(view.Zoom(), zoom);
        QCOMPARE(view.ExtentX(), 2 * DeviceMaxRange(model));
        // The view's transform is a pure uniform scale with no rotation or offset.
        QCOMPARE(view.transform(), QTransform::fromScale(view.Scale(), view.Scale()));
        QCOMPARE(scales.last().first().toDouble(), ViewZoom::Scale(zoom));
        // No input takes the zoom below the model's minimum.
        view.ZoomOutButtonSlots();
        Wheel(&view, -120);
        view.ChangeSetupMatrix(-1000);
        QCOMPARE(view.Zoom(), zoom);
    }

    void otherModelValuesOnlyApplyTheZoom() {
        ViewWindow view;
        DEVICETYPE type = LASER30;
        view.SetDeviceViewRange(&type);
        // 7 matches no model, so the call only reapplies the current zoom and keeps -200 and the
        // LASER30 extent of 72000.
        type = 7;
        view.ChangeSetupMatrix(-200);
        view.SetDeviceViewRange(&type);
        QCOMPARE(view.Zoom(), -200);
        QCOMPARE(view.ExtentX(), 72000);
    }

    void zoomInStopsAt350AndStillReports() {
        ViewWindow view;
        view.ChangeSetupMatrix(349);
        QSignalSpy zooms(&view, &ViewWindow::ChangeMatrixSignal);
        QSignalSpy scales(&view, QOverload<double>::of(&ViewWindow::ChangeSetupMatrix));
        // The first press goes from 349 to 350; the second is clamped but still emits the signal.
        view.ZoomInButtonSlots();
        view.ZoomInButtonSlots();
        QCOMPARE(view.Zoom(), 350);
        QCOMPARE(zooms.count(), 2);
        QCOMPARE(zooms.last().first().toInt(), 350);
        QCOMPARE(scales.last().first().toDouble(), 4.0);
    }

    void sliderValueEmitsNoZoomSignal() {
        ViewWindow view;
        QSignalSpy zooms(&view, &ViewWindow::ChangeMatrixSignal);
        // The int slot is the one a slider drives, so it sets zoom 200 and scale 0.5 without
        // echoing the value back.
        view.ChangeSetupMatrix(200);
        QCOMPARE(view.Zoom(), 200);
        QCOMPARE(view.Scale(), 0.5);
        QCOMPARE(zooms.count(), 0);
    }

    void wheelStepsByTen_data() {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("zoom");
        QTest::newRow("up") << 120 << 210;
        QTest::newRow("down") << -120 << 190;
        // A zero delta counts as a step out, and a delta of any size moves exactly 10.
        QTest::newRow("zero zooms out") << 0 << 190;
        QTest::newRow("big delta, one step") << 960 << 210;
    }
    void wheelStepsByTen() {
        QFETCH(int, delta);
        QFETCH(int, zoom);
        ViewWindow view;
        view.resize(400, 300);
        view.ChangeSetupMatrix(200);
        QSignalSpy zooms(&view, &ViewWindow::ChangeMatrixSignal);
        Wheel(&view, delta);
        QCOMPARE(view.Zoom(), zoom);
        QCOMPARE(zooms.count(), 1);
    }

    // Tilting the wheel, or a sideways swipe, is no zoom step and scrolls nothing either.
    void horizontalWheelDoesNotZoom() {
        ViewWindow view;
        view.resize(400, 300);
        view.ChangeSetupMatrix(200);
        const int scroll = view.horizontalScrollBar()->value();
        QSignalSpy zooms(&view, &ViewWindow::ChangeMatrixSignal);
        Wheel(&view, 0, -120);
        Wheel(&view, 0, 120);
        QCOMPARE(view.Zoom(), 200);
        QCOMPARE(zooms.count(), 0);
        // The horizontal scroll bar is also untouched, so the view neither zooms nor scrolls.
        QCOMPARE(view.horizontalScrollBar()->value(), scroll);
    }

    void sliderAndViewShareTheZoom() {
        ViewWindow view;
        DEVICETYPE type = LASER30;
        view.SetDeviceViewRange(&type);
        QSlider slider(Qt::Horizontal);
        slider.setRange(-55, 350);
        slider.setValue(-55);
        connect(&slider, &QSlider::valueChanged, &view,
                QOverload<int>::of(&ViewWindow::ChangeSetupMatrix));
        // The loop ends here: the slider's value drives the int slot, which emits nothing back.
        connect(&view, &ViewWindow::ChangeMatrixSignal, &slider, &QSlider::setValue);
        Wheel(&view, 120);
        // A wheel step from the model minimum of -55 reaches the slider as -45.
        QCOMPARE(slider.value(), -45);
        slider.setValue(100);
        QCOMPARE(view.Zoom(), 100);
        view.ZoomInButtonSlots();
        // A zoom-in button step is 1, unlike the wheel's 10.
        QCOMPARE(slider.value(), 101);
    }

    void cursorReportsSceneCoordinates() {
        EditorView v(LASER30, 150);  // 0.25 pixels per mm
        QVERIFY(v.Show());
        QSignalSpy coords(&v.view, &ViewWindow::CurrentCoordSignal);
        SendMouse(&v.view, QEvent::MouseMove, {0, -1000}, Qt::NoButton, Qt::NoButton);
        QCOMPARE(coords.count(), 1);
        const QPoint at = coords.first().first().toPoint();
        // Four millimetres is one pixel at this scale, which allows for rounding of the mouse
        // position.
        QVERIFY2(qAbs(at.x()) <= 4 && qAbs(at.y() + 1000) <= 4,
                 qPrintable(QString("%1 %2").arg(at.x()).arg(at.y())));
    }

    void pressOnAnAreaPansTheView() {
        EditorView v(LASER30, 200);
        v.Edit(0, SHAPE_POLYGON, {{3000, 10}, {3000, 3000}, {-3000, 3000}, {-3000, 10}});
        QVERIFY(v.Show());
        const int before = v.view.horizontalScrollBar()->value();
        // Scene (-400, -400) is area (-400, 400), inside the polygon; pressing there starts a pan,
        // not an item drag.
        SendMouse(&v.view, QEvent::MouseButtonPress, {-400, -400}, Qt::LeftButton, Qt::LeftButton);
        // During the pan the scene is not interactive and no item is remembered.
        QVERIFY(!v.view.isInteractive());
        QCOMPARE(v.view.RememberedItem(), nullptr);
        const QPoint from = v.view.mapFromScene(QPointF(-400, -400));
        const QPoint to = from + QPoint(60, 0);
        QMouseEvent move(QEvent::MouseMove, to, v.view.viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v.view.viewport(), &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, v.view.viewport()->mapToGlobal(to),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v.view.viewport(), &release);
        QVERIFY(v.view.isInteractive());
        // Moving the hand 60 pixels right scrolls the view 60 pixels left, and the area keeps its
        // four points.
        QCOMPARE(v.view.horizontalScrollBar()->value(), before - 60);
        QCOMPARE(v.Points().size(), 4);
    }

    void releaseReportsTheHandleBeforeTheUndoStep() {
        EditorView v;
        QVERIFY(v.Show());
        QStringList order;
        connect(&v.view, &ViewWindow::MovePointItem, [&] { order << "move"; });
        connect(&v.view, &ViewWindow::ReleasePointItem, [&] { order << "release"; });
        connect(&v.view, &ViewWindow::MouseReleaseSignal, [&] { order << "mouse"; });
        connect(&v.view, &ViewWindow::AddCenterPointItem, [&] { order << "spare"; });
        Drag(&v.view, {0, 0}, {{50, -50}});
        // ReleasePointItem, which the editor connects to saving an undo step, comes before
        // MouseReleaseSignal, which it connects to the area table's display slot.
        QCOMPARE(order, (QStringList{"move", "spare", "move", "release", "mouse"}));
    }

    void keysOtherThanDeleteDoNothing() {
        EditorView v;
        v.Edit(0, SHAPE_POLYGON, {{100, 100}});
        QVERIFY(v.Show());
        Click(&v.view, {100, -100});
        const int scroll = v.view.verticalScrollBar()->value();
        // With a vertex selected by the click, neither Backspace nor the Down arrow removes it or
        // scrolls.
        QTest::keyClick(&v.view, Qt::Key_Backspace);
        QTest::keyClick(&v.view, Qt::Key_Down);
        QCOMPARE(v.Points().size(), 1);
        QCOMPARE(v.view.verticalScrollBar()->value(), scroll);
    }

    // Grid lines, rings, shade and labels at each model's start zoom, as the window shows
    // them. Probe points are chosen clear of every other line.
    void backgroundPerModel_data() { modelSetsTheMostDistantZoom_data(); }
    void backgroundPerModel() {
        QFETCH(int, model);
        EditorView v(model, 0);
        const QImage shown = v.GrabAtStartZoom();
        const auto pixel = [&](double x, double y) { return v.GrabPixel(x, y); };
        const double g = ViewZoom::GridStep(v.view.Scale());
        const double range = DeviceMaxRange(model);

        // Probe positions are fractions of the model's range, so the same probes work for every
        // model.
        const QColor field = shown.pixelColor(pixel(0.318 * range, -0.318 * range));
        QCOMPARE(field, QColor(Qt::white));
        // The grid and ring probes scale with the grid step chosen for the start zoom.
        const QColor grid = DarkestAround(shown, pixel(g, -0.35 * g));
        QVERIFY2(IsGrey(grid, 225), qPrintable(Describe(grid)));
        const QColor ring = DarkestAround(shown, pixel(0.866 * g, -0.5 * g));
        QVERIFY2(IsGrey(ring, 225), qPrintable(Describe(ring)));
        const QColor axis = DarkestAround(shown, pixel(0, -0.5 * g - 0.3 * g));
        // The axis is drawn much darker than the grey grid.
        QVERIFY2(axis.red() < 90, qPrintable(Describe(axis)));
        // Shade: the rear gap and beyond the range (125 grey at alpha 125 over white).
        const QColor rear = shown.pixelColor(pixel(0.078 * range, 0.443 * range));
        QVERIFY2(IsGrey(rear, 200) && rear.red() > 180, qPrintable(Describe(rear)));
        const QColor beyond = shown.pixelColor(pixel(0.742 * range, -0.742 * range));
        // The shade beyond the range matches the rear-gap shade.
        QCOMPARE(beyond, rear);
        // The label "0" under the sensor, 25 pixels above the bottom edge.
        const int sensorColumn = v.view.mapFromScene(QPointF(0, 0)).x();
        bool dark = false;
        for (int x = 0; x < 12; ++x) {
            for (int y = 0; y < 14; ++y) {
                // Search a box 12 by 14 pixels to the right of the sensor column and above the
                // bottom margin, mapped into the grabbed view's coordinates.
                const QPoint p(sensorColumn + x, v.view.viewport()->height() - 25 - y);
                dark |= shown.pixelColor(v.view.viewport()->mapTo(&v.view, p)).red() < 60;
            }
        }
        QVERIFY(dark);
    }

    void ringsReachTheSensorWhenItIsInView() {
        EditorView v(LASER05, 250);
        QVERIFY(v.Show());
        // The spare handle is hidden so it does not cover the probed ring.
        v.controller->SpareItem()->hide();
        const QImage shown = v.view.grab().toImage();
        // Grid step 100 mm at 1 pixel per mm: the ring of radius 100 at 45°.
        const QPoint at =
            v.view.viewport()->mapTo(&v.view, v.view.mapFromScene(QPointF(70.7, -70.7)));
        QVERIFY(IsGrey(DarkestAround(shown, at), 225));
    }
};

QTEST_MAIN(TestViewWindow)
#include "tst_viewwindow.moc"
