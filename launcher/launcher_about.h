#pragma once

#include "about.h"

// The launcher's About dialog: its logo is a file beside the program (the launcher has no
// compiled-in pictures) and its notes list the catalogue's releases.
About::Content LauncherAboutContent();
