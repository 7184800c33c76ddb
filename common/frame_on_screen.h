#pragma once

class QWidget;

// Keeps `window`'s frame, title bar included, on its screen's free area each time it is
// shown: a window manager adds the frame only when it maps the window, so a window sized to
// the free area before it is shown ends below the screen's edge by its title bar.
void KeepFrameOnScreen(QWidget* window);
