#pragma once

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QtTest>

#include "area_case_data.h"
#include "option_scene.h"
#include "outline_geometry.h"
#include "scan_data_buffers.h"
#include "viewwindow.h"

// Mouse input for a view with explicit buttons (QTest's mouseMove carries none offscreen).
inline void SendMouse(QGraphicsView* view, QEvent::Type type, const QPointF& scenePos,
                      Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPoint pos = view->mapFromScene(scenePos);
    QMouseEvent event(type, pos, view->viewport()->mapToGlobal(pos), button, buttons, modifiers);
    QApplication::sendEvent(view->viewport(), &event);
}

inline void Click(QGraphicsView* view, const QPointF& at, Qt::MouseButton button = Qt::LeftButton) {
    SendMouse(view, QEvent::MouseButtonPress, at, button, button);
    SendMouse(view, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
}

// A left-button drag from `from` through every point of `path`, released at the last.
inline void Drag(QGraphicsView* view, const QPointF& from, const QList<QPointF>& path,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    SendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    for (const QPointF& p : path) {
        SendMouse(view, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    SendMouse(view, QEvent::MouseButtonRelease, path.last(), Qt::LeftButton, Qt::NoButton,
              modifiers);
}

// The scene square `source` (mm) drawn into a transparent image of `pixels` per side.
struct SceneImage {
    QImage image;
    QRectF source;

    SceneImage(QGraphicsScene& scene, const QRectF& source, int pixels)
        : image(pixels, pixels, QImage::Format_ARGB32_Premultiplied), source(source) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, pixels, pixels), source);
    }
    QPoint PixelOf(const QPointF& scenePos) const {
        return QPoint(int((scenePos.x() - source.left()) * image.width() / source.width()),
                      int((scenePos.y() - source.top()) * image.height() / source.height()));
    }
    QColor At(const QPointF& scenePos) const { return image.pixelColor(PixelOf(scenePos)); }
};

inline bool Near(const QColor& a, const QColor& b, int tolerance = 3) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

inline QString Describe(const QColor& c) {
    return QString("(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// The darkest pixel around a pixel, for lines that antialiasing spreads.
inline QColor DarkestAround(const QImage& image, const QPoint& pixel) {
    QColor darkest(Qt::white);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor c = image.pixelColor(pixel + QPoint(dx, dy));
            if (c.red() < darkest.red()) darkest = c;
        }
    }
    return darkest;
}

// A grey darker than `below`.
inline bool IsGrey(const QColor& c, int below) {
    return c.red() < below && qAbs(c.red() - c.green()) < 8 && qAbs(c.green() - c.blue()) < 8;
}

// One row a scanner model, column "model".
inline void AddModelRows() {
    QTest::addColumn<int>("model");
    for (int m = LASER05; m <= LASER50; ++m) QTest::newRow(qPrintable(QString::number(m))) << m;
}

// The view, the scene and the controller wired the way the main window wires them.
struct EditorView {
    AreaCaseData ownArea;
    AreaCaseData& area;
    ScanDataBuffers scan;
    DEVICETYPE type;
    QGraphicsScene scene;
    ViewWindow view;
    OPTION_SCENE* controller;
    QList<AreaCaseRecord> undoSteps;  // what an undo step recorded on release would hold

    // `shared` is a model the test's other components already work on.
    explicit EditorView(DEVICETYPE model = LASER05, int zoom = 250, AreaCaseData* shared = nullptr)
        : area(shared ? *shared : ownArea), type(model) {
        qRegisterMetaType<QGraphicsItem*>();
        view.setScene(&scene);
        view.centerOn(0, 0);
        view.SetDeviceViewRange(&type);
        controller = new OPTION_SCENE(&type, &scene, &area, &scan, view.PassThroughItems());
        QObject::connect(&view, &ViewWindow::AddCenterPointItem, controller,
                         &OPTION_SCENE::AddCenterPointItemSlots);
        QObject::connect(&view, &ViewWindow::MovePointItem, controller,
                         &OPTION_SCENE::MovePointItemSlots);
        QObject::connect(&view, QOverload<double>::of(&ViewWindow::ChangeSetupMatrix), controller,
                         &OPTION_SCENE::ChangeScaleSize);
        QObject::connect(&view, &ViewWindow::DeletePointItem, controller,
                         &OPTION_SCENE::DeletePointItemSlots);
        QObject::connect(controller, &OPTION_SCENE::PointItemRemoved, &view,
                         &ViewWindow::ForgetPointItem);
        QObject::connect(&view, &ViewWindow::ReleasePointItem,
                         [this] { undoSteps.append(area.current()); });
        view.ChangeSetupMatrix(zoom);
        view.resize(800, 600);
    }
    ~EditorView() { delete controller; }

    // Where a scene point lands on a grab of the whole view.
    QPoint GrabPixel(double x, double y) const {
        return view.viewport()->mapTo(&view, view.mapFromScene(QPointF(x, y)));
    }

    bool Show() {
        view.show();
        const bool exposed = QTest::qWaitForWindowExposed(&view);
        view.centerOn(0, 0);
        return exposed;
    }

    // The whole view, 1000 pixels square, as shown at its model's start zoom.
    QImage GrabAtStartZoom() {
        view.SetDeviceViewRange(&type);
        view.resize(1000, 1000);
        if (!Show()) qFatal("the view was not shown");
        return view.grab().toImage();
    }

    void SetOutput(int output, int32_t shape, const QList<QPoint>& points) {
        area.current().shape(output) = shape;
        area.current().points(output) = points;
    }

    // Makes `output` the edited one with these points and rebuilds its handles.
    void Edit(int output, int32_t shape, const QList<QPoint>& points) {
        area.currentOutput = output;
        SetOutput(output, shape, points);
        controller->CoordTableUpdatePointItem();
    }

    QList<QPoint>& Points(int output = 0) { return area.current().points(output); }

    QGraphicsItem* HandleAt(const QPointF& scenePos) const {
        for (QGraphicsItem* item : controller->PointItems()) {
            if (item->pos() == scenePos) return item;
        }
        return nullptr;
    }

    // What the window shows: the backing store as last painted, not a fresh rendering.
    QImage Shown() const {
        return view.window()
            ->windowHandle()
            ->screen()
            ->grabWindow(view.window()->winId())
            .toImage();
    }
};
