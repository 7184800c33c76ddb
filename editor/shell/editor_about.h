#pragma once

#include "about.h"

// The area editor's logo and About texts; the version and date are the build's.
About::Content EditorAboutContent();
