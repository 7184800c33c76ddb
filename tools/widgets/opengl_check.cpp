/*
 * Probes OpenGL by making a fresh context current on an offscreen surface; both are destroyed on
 * return.
 */
#include "opengl_check.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

bool OpenGlUsable() {
    QOpenGLContext context;
    if (!context.create()) return false;
    QOffscreenSurface surface;
    surface.create();
    return surface.isValid() && context.makeCurrent(&surface);
}
