#pragma once

#include <QByteArray>
#include <QList>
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

// True when `geometry` is a whole window geometry (QWidget::saveGeometry, versions 1 to 3)
// with extents and flags a window can have.
bool IsSoundGeometry(const QByteArray& geometry);

// True when `state` is a whole main-window state (QMainWindow::saveState) of `version`: its
// dock areas, floating tab groups and tool bar lines, each read to its last byte, and
// nothing after them.
bool IsSoundWindowState(const QByteArray& state, int version);

}  // namespace StoredLayout
