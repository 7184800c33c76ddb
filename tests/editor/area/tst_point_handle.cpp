/*
 * Tests the two point handle items, the square POINT_POINT and the bar POINT_RATIO, built by
 * MakeHandle with a colour, a position and a pointer to a shared view scale. Unit checks cover
 * bounds that shrink as the scale grows, item flags, z value, cursor and the fill colour for each
 * style state. HandleView puts a handle into a real scene and view so that Drag and SendMouse can
 * check movement: squares follow the pointer, bars stay on the forward axis and stop at the
 * sensor, shift-drags do not move, and selected handles move together.
 */
#include <QStyleOptionGraphicsItem>
#include <QtTest>
#include <memory>

#include "point_point.h"
#include "point_ratio.h"
#include "scene_test_support.h"

namespace {

// The handle keeps the scale pointer, so the double must outlive it.
std::unique_ptr<POINT_HANDLE> MakeHandle(bool bar, int x, int y, double* scale) {
    if (bar) return std::make_unique<POINT_RATIO>(Qt::blue, x, y, scale);
    return std::make_unique<POINT_POINT>(Qt::blue, x, y, scale);
}

// A scene with one handle, shown 1:1 around the sensor.
struct HandleView {
    // Declared first so that it is destroyed last, after the scene that deletes the handle reading
    // it.
    double scale = 1.0;
    // The scene is centred on the sensor. The view is a little larger than it, so the whole scene
    // shows at 1:1.
    QGraphicsScene scene{-400, -300, 800, 600};
    QGraphicsView view{&scene};
    POINT_HANDLE* handle;

    explicit HandleView(bool bar, QPoint at = {0, 0}) {
        // Ownership passes to the scene through addItem, which deletes the item with the scene.
        handle = MakeHandle(bar, at.x(), at.y(), &scale).release();
        scene.addItem(handle);
        view.resize(820, 620);
    }
    bool Show() {
        view.show();
        // Mouse events sent before exposure would be lost, so callers verify this result first.
        return QTest::qWaitForWindowExposed(&view);
    }
};

}  // namespace

class TestPointHandle : public QObject {
    Q_OBJECT
private slots:
    void constantScreenSize_data() {
        QTest::addColumn<bool>("bar");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRectF>("bounds");
        // The square's side is 15 at scale 1, and 15 / 4 = 3.75 at scale 4, so it keeps the same
        // size on screen.
        QTest::newRow("square at 1") << false << 1.0 << QRectF(-7.5, -7.5, 15, 15);
        QTest::newRow("square at 4") << false << 4.0 << QRectF(-1.875, -1.875, 3.75, 3.75);
        // The bar is 50 by 5 at scale 1, so scale 0.5 doubles it to 100 by 10.
        QTest::newRow("bar at 0.5") << true << 0.5 << QRectF(-50, -5, 100, 10);
    }
    void constantScreenSize() {
        QFETCH(bool, bar);
        QFETCH(double, scale);
        QFETCH(QRectF, bounds);
        auto handle = MakeHandle(bar, 100, -200, &scale);
        QCOMPARE(handle->boundingRect(), bounds);
        // The shape used for hit testing matches the bounds.
        QCOMPARE(handle->shape().boundingRect(), bounds);
        QCOMPARE(handle->pos(), QPointF(100, -200));
        QCOMPARE(handle->zValue(), 7.0);
        QVERIFY(handle->flags() & QGraphicsItem::ItemIsMovable);
        QVERIFY(handle->flags() & QGraphicsItem::ItemIsSelectable);
        QCOMPARE(handle->cursor().shape(), bar ? Qt::SizeVerCursor : Qt::SizeAllCursor);
    }

    void drawnRectangleIsWholeMillimetres() {
        double scale = 4.0;
        POINT_POINT handle(Qt::blue, 0, 0, &scale);
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(4, 4);
        // After scaling by 4, a 2.5 mm shift puts the origin at pixel 10. The square from -1 mm
        // spanning 3 mm covers pixels 6 through 17.
        painter.translate(2.5, 2.5);
        QStyleOptionGraphicsItem option;
        handle.paint(&painter, &option, nullptr);
        painter.end();
        // The integer square (-1, -1, 3, 3) in mm: 12 pixels from pixel 6 on.
        QCOMPARE(image.pixelColor(11, 11), QColor(Qt::blue));
        QCOMPARE(image.pixelColor(16, 16), QColor(Qt::blue));
        // Pixel 19 lies past the square's last pixel, 17.
        QCOMPARE(image.pixelColor(19, 11), QColor(Qt::transparent));
        QCOMPARE(image.pixelColor(4, 4), QColor(Qt::transparent));
    }

    void fillFollowsTheState_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QColor>("fill");
        const QColor blue(Qt::blue);
        // The hover fill comes from red lightened, not from the handle's own blue.
        const QColor hover = QColor(255, 0, 0).lighter(125);
        QTest::newRow("normal") << int(QStyle::State_None) << blue;
        QTest::newRow("selected") << int(QStyle::State_Selected) << blue.darker(150);
        QTest::newRow("hovered") << int(QStyle::State_MouseOver) << hover;
        QTest::newRow("pressed") << int(QStyle::State_Sunken) << blue.darker(120);
        QTest::newRow("selected and pressed")
            << int(QStyle::State_Selected | QStyle::State_Sunken) << blue.darker(150).darker(120);
        QTest::newRow("hovered and pressed")
            << int(QStyle::State_MouseOver | QStyle::State_Sunken) << hover.darker(120);
    }
    void fillFollowsTheState() {
        QFETCH(int, state);
        QFETCH(QColor, fill);
        // Both kinds must follow the same colour rules.
        for (bool bar : {false, true}) {
            double scale = 1.0;
            auto handle = MakeHandle(bar, 0, 0, &scale);
            QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.translate(30, 30);
            QStyleOptionGraphicsItem option;
            option.state = QStyle::State(state);
            handle->paint(&painter, &option, nullptr);
            painter.end();
            // The centre pixel sits on the item's origin, inside both the square and the bar.
            QCOMPARE(image.pixelColor(30, 30).rgba(), fill.rgba());
        }
    }

    void squareFollowsTheMouse() {
        HandleView v(false, {50, -50});
        QVERIFY(v.Show());
        Drag(&v.view, {50, -50}, {{80, -60}, {120, -90}});
        // The square ends at the last pointer position on both axes.
        QCOMPARE(v.handle->pos(), QPointF(120, -90));
    }

    void shiftDragDoesNotMove_data() {
        QTest::addColumn<bool>("bar");
        QTest::newRow("square") << false;
        QTest::newRow("bar") << true;
    }
    void shiftDragDoesNotMove() {
        QFETCH(bool, bar);
        HandleView v(bar, {0, -100});
        QVERIFY(v.Show());
        Drag(&v.view, {0, -100}, {{30, -150}, {60, -200}}, Qt::ShiftModifier);
        // With shift held, neither kind moves.
        QCOMPARE(v.handle->pos(), QPointF(0, -100));
    }

    void barKeepsToTheForwardAxis() {
        HandleView v(true, {0, -100});
        QVERIFY(v.Show());
        Drag(&v.view, {0, -100}, {{100, -120}, {150, -170}});
        // x stays 0 while y follows the pointer, to -170.
        QCOMPARE(v.handle->pos(), QPointF(0, -170));
        Drag(&v.view, {0, -170}, {{-50, 0}, {-50, 150}});
        // Dragging to y = 150, behind the sensor, stops the bar at y = 0.
        QCOMPARE(v.handle->pos(), QPointF(0, 0));
    }

    void barPressedOffCentreStaysOnTheAxis() {
        HandleView v(true, {0, -100});
        QVERIFY(v.Show());
        // The press lands 20 to the side and 1 mm below the centre at -100.
        Drag(&v.view, {20, -101}, {{60, -130}});
        QCOMPARE(v.handle->pos().x(), 0.0);
        QCOMPARE(v.handle->pos().y(), -129.0);  // keeps its 1 mm offset to the pointer
    }

    void selectedHandlesMoveTogether() {
        HandleView v(false, {-100, -100});
        QVERIFY(v.Show());
        double scale = 1.0;
        auto* other = new POINT_POINT(Qt::blue, 100, -100, &scale);
        v.scene.addItem(other);
        v.handle->setSelected(true);
        other->setSelected(true);
        SendMouse(&v.view, QEvent::MouseButtonPress, {100, -100}, Qt::LeftButton, Qt::LeftButton,
                  Qt::ControlModifier);
        SendMouse(&v.view, QEvent::MouseMove, {130, -80}, Qt::NoButton, Qt::LeftButton,
                  Qt::ControlModifier);
        SendMouse(&v.view, QEvent::MouseButtonRelease, {130, -80}, Qt::LeftButton, Qt::NoButton,
                  Qt::ControlModifier);
        QCOMPARE(other->pos(), QPointF(130, -80));
        // Both handles move by the same (30, 20): from (-100, -100) to (-70, -80).
        QCOMPARE(v.handle->pos(), QPointF(-70, -80));
    }
};

QTEST_MAIN(TestPointHandle)
#include "tst_point_handle.moc"
