#pragma once

#include <QByteArray>
#include <QList>
#include <QRect>
#include <optional>

// Checks of the window layouts a settings store keeps, made before any of them reaches Qt:
// Qt's restore functions trust their bytes, and a half-written or hand-edited store can make
// them allocate gigabytes, read far past the end, or loop for minutes. Each check reads the
// layout's whole structure as Qt writes it (Qt 5), with every length and count held to the
// bytes present; widget-free, so the programs and the fuzz targets share it.
namespace StoredLayout {

// No screen or pane reaches this many pixels; a larger extent is a damaged value.
constexpr int kMaxExtent = 100000;

// The pane sizes of a splitter's saved state (QSplitter::saveState) when it holds exactly
// `paneCount` sizes, each 0..kMaxExtent; nothing otherwise. Only the sizes are taken: the
// other settings of a splitter come from its form.
std::optional<QList<int>> SplitterSizes(const QByteArray& state, int paneCount);

// What a window geometry (QWidget::saveGeometry) holds.
struct WindowGeometry {
    quint16 majorVersion = 0;
    quint16 minorVersion = 0;
    QRect frame;   // the window with the frame its window manager drew
    QRect normal;  // the window without it, as it is when neither maximized nor full screen
    qint32 screen = 0;
    bool maximized = false;
    bool fullScreen = false;
    qint32 screenWidth = 0;  // from version 2
    QRect placed;            // from version 3: where the window itself stood
};

// The parts of a whole window geometry (versions 1 to 3) with extents and flags a window can
// have; nothing otherwise.
std::optional<WindowGeometry> ReadGeometry(const QByteArray& geometry);

// True when ReadGeometry takes `geometry`.
bool IsSoundGeometry(const QByteArray& geometry);

// The geometry to restore on a desktop whose free area is `available`, where the screen the
// geometry names is `screenWidth` wide: `geometry` as it is when the area holds each of its
// rectangles and it was written on a screen of that width, else the same geometry with each
// rectangle cut to the area's size and moved inside it, written for that width, its screen
// and its maximized and full-screen flags kept. A window created larger than the screen keeps
// an X11 program busy for seconds to minutes, and Qt drops a geometry written on a screen
// much wider or narrower. Nothing when the geometry is not sound or the area is empty.
std::optional<QByteArray> GeometryWithin(const QByteArray& geometry, const QRect& available,
                                         int screenWidth);

// True when `state` is a whole main-window state (QMainWindow::saveState) of `version`: its
// dock areas, floating tab groups and tool bar lines, each read to its last byte, and
// nothing after them.
bool IsSoundWindowState(const QByteArray& state, int version);

}  // namespace StoredLayout
