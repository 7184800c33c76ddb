#pragma once

class QByteArray;
class QWidget;

// Keeps `window`'s frame, title bar included, on its screen's free area each time it is
// shown: a window manager adds the frame only when it maps the window, so a window sized to
// the free area before it is shown ends below the screen's edge by its title bar. The first
// time, the window's floating docks, which a stored layout showed before the window, are shown
// again in front of it and on their screen's free area.
void KeepFrameOnScreen(QWidget* window);

// Restores a window geometry a settings store kept (QWidget::saveGeometry) on the free area of
// the desktop's screens, before the window is first shown: a stored size the desktop cannot
// hold is cut to it, and one written on a screen of another width is written for this one,
// as StoredLayout::GeometryWithin does. A geometry that does not read whole is skipped. True
// when the geometry was restored.
bool RestoreGeometryOnScreen(QWidget* window, const QByteArray& geometry);
