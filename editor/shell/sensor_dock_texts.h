#pragma once

#include "language_texts.h"

// The texts of the widgets that the scanner lines do not share: the sensor-parameter dock, the
// rows of the scan-control group and of the self-check dock that only one line has. Each build
// gives its own; the main window's table holds the rest.
LanguageTextTable SensorDockTexts();
