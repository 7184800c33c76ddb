#include "frame_on_screen.h"

#include <QDockWidget>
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

// `rect` moved inside `area`, and cut to its size where it is larger.
QPoint TopLeftWithin(const QRect& rect, const QRect& area) {
    const QSize size = rect.size().boundedTo(area.size());
    return QPoint(qBound(area.left(), rect.left(), area.right() + 1 - size.width()),
                  qBound(area.top(), rect.top(), area.bottom() + 1 - size.height()));
}

// A floating dock that a stored layout opened was put on the desktop before its main window
// was, so the window manager stacked the main window over it. Put on the desktop again now
// that the main window is there, it stands in front of it, and on its screen's free area.
void BringFloatingDocksInFront(QWidget* window) {
    for (QDockWidget* dock : window->findChildren<QDockWidget*>()) {
        if (!dock->isFloating() || dock->isHidden()) continue;
        const QRect frame = dock->frameGeometry();
        const QPoint inside = TopLeftWithin(frame, dock->screen()->availableGeometry());
        dock->hide();
        dock->move(dock->pos() + (inside - frame.topLeft()));
        dock->show();
    }
}

// Waits for the window to be shown, then for its first exposure after that, when the
// window manager has framed it; the first of all also brings the floating docks forward.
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
            if (firstExposure) BringFloatingDocksInFront(window);
            firstExposure = false;
        }
        return false;
    }

private:
    QWidget* window;
    QPointer<QWindow> handle;
    bool fitPending = false;
    bool firstExposure = true;  // the docks a stored layout floated are shown before it
};

// The free area of every screen of the desktop together; empty without a screen.
QRect FreeDesktopArea() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableVirtualGeometry() : QRect();
}

// Width of the screen that QWidget::restoreGeometry measures a geometry naming `screenNumber`
// against: that screen where there is one, else the first; 0 without a screen.
int RestoringScreenWidth(int screenNumber) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return 0;
    const bool named = screenNumber >= 0 && screenNumber < screens.size();
    return screens.at(named ? screenNumber : 0)->geometry().width();
}

}  // namespace

void KeepFrameOnScreen(QWidget* window) { new FrameWatch(window); }

bool RestoreGeometryOnScreen(QWidget* window, const QByteArray& geometry) {
    const std::optional<StoredLayout::WindowGeometry> read = StoredLayout::ReadGeometry(geometry);
    if (!read) return false;
    const std::optional<QByteArray> within = StoredLayout::GeometryWithin(
        geometry, FreeDesktopArea(), RestoringScreenWidth(read->screen));
    return within && window->restoreGeometry(*within);
}
