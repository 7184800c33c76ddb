#include "viewwindow.h"

#include <QGLWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "scan_sweep_geometry.h"
#include "view_zoom.h"

namespace {

int Trunc(double v) { return static_cast<int>(std::trunc(v)); }

QString MetreLabel(int mm) { return QString::number(mm / 1000.0, 'g', 6); }

}  // namespace

ViewWindow::ViewWindow(QWidget* parent)
    : QGraphicsView(parent), itemList(std::make_unique<QList<QGraphicsItem*>>()) {
    LimitZoomMatrix();
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setRenderHint(QPainter::Antialiasing, false);
    setOptimizationFlags(QGraphicsView::DontSavePainterState);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setDragMode(QGraphicsView::ScrollHandDrag);
    // Grid, rings and shade change only with the zoom, the model and the window: drawn once
    // into a cache, so moving an item or the scan repaints without stroking the rings again.
    setCacheMode(QGraphicsView::CacheBackground);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
}

ViewWindow::~ViewWindow() = default;

// Making an OpenGL context is slow under a software renderer: the window maps and paints
// with the raster viewport first, and the view takes the OpenGL one right after.
bool ViewWindow::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Paint && !openGlRequested) {
        openGlRequested = true;
        QTimer::singleShot(0, this, &ViewWindow::TakeOpenGlViewport);
    }
    return QGraphicsView::viewportEvent(event);
}

// The OpenGL widget crashes at its first paint where no real context can be made
// (offscreen, no display): the raster viewport stays there. It is made inside the view:
// without a parent its context would first need a top-level window of its own, which shows
// up beside the program's windows while the view is already on screen.
void ViewWindow::TakeOpenGlViewport() {
    if (OpenGlUsable()) setViewport(new QGLWidget(QGLFormat(QGL::SampleBuffers), this));
}

bool ViewWindow::OpenGlUsable() {
    static const bool usable = [] {
        QOpenGLContext context;
        if (!context.create()) return false;
        QOffscreenSurface surface;
        surface.create();
        const bool current = surface.isValid() && context.makeCurrent(&surface);
        if (current) context.doneCurrent();
        return current;
    }();
    return usable;
}

void ViewWindow::SetDeviceViewRange(DEVICETYPE* type) {
    deviceType = type;
    const int extent = ViewZoom::DeviceExtent(*type, -1);
    if (extent > 0) {
        extentX = extentY = extent;
        zoom = ViewZoom::DeviceMinimum(*type, zoom);
        RebuildShade();
    }
    LimitZoomMatrix();
}

void ViewWindow::LimitZoomMatrix() {
    zoom = ViewZoom::Limit(zoom, deviceType);
    scale = ViewZoom::Scale(zoom);
    setTransform(QTransform::fromScale(scale, scale));
    resetCachedContent();
    emit ChangeSetupMatrix(scale);
}

void ViewWindow::StepZoom(int step) {
    zoom += step;
    LimitZoomMatrix();
    emit ChangeMatrixSignal(zoom);
}

void ViewWindow::ZoomInButtonSlots() { StepZoom(1); }

void ViewWindow::ZoomOutButtonSlots() { StepZoom(-1); }

void ViewWindow::ChangeSetupMatrix(int value) {
    zoom = value;
    LimitZoomMatrix();
}

void ViewWindow::ForgetPointItem(QGraphicsItem* item) {
    if (item == rememberedItem) rememberedItem = nullptr;
}

bool ViewWindow::IsPassThrough(QGraphicsItem* item) const {
    return item && itemList->contains(item);
}

void ViewWindow::mousePressEvent(QMouseEvent* event) {
    QGraphicsItem* top = itemAt(event->pos());
    if (IsPassThrough(top)) {
        // Areas and scan items never take the mouse: a press on them drags the view.
        setInteractive(false);
        rememberedItem = nullptr;
    } else {
        rememberedItem = top;
    }
    if (event->button() == Qt::RightButton && rememberedItem) emit DeletePointItem(rememberedItem);
    QGraphicsView::mousePressEvent(event);
}

void ViewWindow::mouseMoveEvent(QMouseEvent* event) {
    if ((event->buttons() & Qt::LeftButton) && rememberedItem) emit MovePointItem(rememberedItem);
    const QPointF at = mapToScene(event->pos());
    emit CurrentCoordSignal(QPoint(static_cast<int>(std::floor(at.x() + 0.5)),
                                   static_cast<int>(std::floor(at.y() + 0.5))));
    QGraphicsView::mouseMoveEvent(event);
}

void ViewWindow::mouseReleaseEvent(QMouseEvent* event) {
    setInteractive(true);
    if (IsPassThrough(itemAt(mapFromScene(QPointF(0, 0))))) emit AddCenterPointItem();
    if (rememberedItem) {
        // The last position first, so the undo step recorded on release holds where the
        // handle was dropped.
        emit MovePointItem(rememberedItem);
        emit ReleasePointItem();
    }
    emit MouseReleaseSignal();
    QGraphicsView::mouseReleaseEvent(event);
}

// A horizontal wheel (a tilted wheel, a sideways swipe) neither zooms nor scrolls.
void ViewWindow::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (delta.y() != 0 || delta.x() == 0) StepZoom(delta.y() < 1 ? -10 : 10);
    event->accept();
}

void ViewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && rememberedItem) emit DeletePointItem(rememberedItem);
}

ViewWindow::VisibleEdges ViewWindow::Edges() const {
    const QPointF topLeft = mapToScene(0, 0);
    const QPointF bottomRight = mapToScene(viewport()->width(), viewport()->height());
    return {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
}

void ViewWindow::DrawGrid(QPainter* painter, const VisibleEdges& e, int step) {
    for (int x = ViewZoom::DownToMultiple(e.left, step); x <= e.right; x += step) {
        painter->drawLine(x, Trunc(e.top), x, Trunc(e.bottom));
    }
    for (int y = ViewZoom::DownToMultiple(e.top, step); y <= e.bottom; y += step) {
        painter->drawLine(Trunc(e.left), y, Trunc(e.right), y);
    }
}

// Only the rings between the nearest and the farthest visible distance are drawn, so the
// count stays bounded by the window, not by the model's range.
void ViewWindow::DrawRings(QPainter* painter, const VisibleEdges& e, const QRectF& exposed,
                           int step) {
    const auto down = [step](double v) { return ViewZoom::DownToMultiple(v, step); };
    const auto corner = [&](double x, double y) { return down(std::hypot(x, y)); };
    const int corners[4] = {corner(down(e.left), down(e.top)), corner(e.right, e.bottom),
                            corner(e.right, e.top), corner(e.left, e.bottom)};
    const int rMax = *std::max_element(corners, corners + 4);
    const auto nearer = [](double a, double b) { return std::abs(a) < std::abs(b) ? a : b; };
    int rMin;
    if (exposed.contains(QPointF(0, 0))) {
        rMin = 0;
    } else if (exposed.intersects(QRectF(-extentX / 2, 0, extentX, 1))) {
        rMin = std::abs(down(nearer(e.left, e.right)));
    } else if (exposed.intersects(QRectF(0, -extentY / 2, 1, extentY))) {
        rMin = std::abs(down(nearer(e.top, e.bottom)));
    } else {
        rMin = *std::min_element(corners, corners + 4);
    }
    for (int r = rMax; r >= rMin; r -= step) painter->drawEllipse(QRect(-r, -r, 2 * r, 2 * r));
}

void ViewWindow::DrawAxes(QPainter* painter, const VisibleEdges& e) {
    painter->drawLine(0, Trunc(e.top), 0, Trunc(e.bottom));
    painter->drawLine(Trunc(e.left), 0, Trunc(e.right), 0);
}

// Everything outside the 320° sector of the scanner's range: the 40° gap behind it
// points straight down on the screen.
void ViewWindow::RebuildShade() {
    const QRectF square(-extentX / 2.0, -extentY / 2.0, extentX, extentY);
    QPainterPath all;
    all.addRect(square);
    QPainterPath field;
    field.moveTo(0, 0);
    field.arcTo(square, -70, 320);
    field.closeSubpath();
    shade = all.subtracted(field);
    resetCachedContent();
}

void ViewWindow::drawBackground(QPainter* painter, const QRectF& rect) {
    const VisibleEdges edges = Edges();
    const int step = ViewZoom::GridStep(scale);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(Qt::gray, Trunc(1.2 / scale)));
    painter->setBrush(Qt::NoBrush);
    DrawGrid(painter, edges, step);
    DrawRings(painter, edges, rect, step);
    if (!ViewDrawsAxesAndShade()) return;
    painter->setPen(QPen(Qt::black, Trunc(2.0 / scale)));
    DrawAxes(painter, edges);
    painter->fillPath(shade, QColor(125, 125, 125, 125));
}

void ViewWindow::drawForeground(QPainter* painter, const QRectF&) {
    const VisibleEdges edges = Edges();
    const int step = ViewZoom::LabelStep(scale);
    painter->setPen(Qt::black);
    // Sized in scene units, so the labels keep about one size on the screen.
    painter->setFont(QFont("Times", Trunc(10 / scale), QFont::Black, false));
    const int row = Trunc(mapToScene(0, viewport()->height() - 25).y());
    for (int x = ViewZoom::DownToMultiple(edges.left, step); x <= edges.right; x += step) {
        painter->drawText(x, row, MetreLabel(x));
    }
    const int column = Trunc(edges.left);
    for (int y = ViewZoom::DownToMultiple(edges.top, step); y <= edges.bottom; y += step) {
        painter->drawText(column, y, MetreLabel(y));
    }
}
