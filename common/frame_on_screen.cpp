#include "frame_on_screen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "stored_layout.h"

namespace {

// Shrinks and moves `window` so that its frame lies inside the screen's free area. A window
// larger than that area even without its frame was made so by hand or on a larger screen,
// and stays as it is.
void FitFrameToScreen(QWidget* window) {
    const QRect area = window->screen()->availableGeometry();
    if (window->width() > area.width() || window->height() > area.height()) return;
    const QMargins frame = window->windowHandle()->frameMargins();
    const QSize room = area.size().shrunkBy(frame);
    if (!room.isValid()) return;
    const QSize fitted = window->size().boundedTo(room);
    if (fitted != window->size()) window->resize(fitted);
    const QSize outer = window->size().grownBy(frame);
    const QPoint topLeft = window->frameGeometry().topLeft();
    const QPoint inside(qBound(area.left(), topLeft.x(), area.right() + 1 - outer.width()),
                        qBound(area.top(), topLeft.y(), area.bottom() + 1 - outer.height()));
    if (inside != topLeft) window->move(inside);
}

// Waits for the window to be shown, then for its first exposure after that, when the
// window manager has framed it.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget* window) : QObject(window), window(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window && event->type() == QEvent::Show) {
            if (window->windowHandle() != handle) {
                handle = window->windowHandle();
                handle->installEventFilter(this);
            }
            fitPending = true;
        } else if (watched == handle && event->type() == QEvent::Expose && fitPending &&
                   handle->isExposed()) {
            fitPending = false;
            FitFrameToScreen(window);
        }
        return false;
    }

private:
    QWidget* window;
    QPointer<QWindow> handle;
    bool fitPending = false;
};

// The free area of every screen of the desktop together; empty without a screen.
QRect FreeDesktopArea() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableVirtualGeometry() : QRect();
}

}  // namespace

void KeepFrameOnScreen(QWidget* window) { new FrameWatch(window); }

bool RestoreGeometryOnScreen(QWidget* window, const QByteArray& geometry) {
    const std::optional<QByteArray> within =
        StoredLayout::GeometryWithin(geometry, FreeDesktopArea());
    return within && window->restoreGeometry(*within);
}
