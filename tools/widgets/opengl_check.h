#pragma once

// True when an OpenGL context can be made current here; a headless session without GLX
// has none, and an OpenGL viewport would then show nothing or fail at its first paint.
bool OpenGlUsable();
