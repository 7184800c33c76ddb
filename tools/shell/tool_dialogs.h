#pragma once

#include "about.h"
#include "settingsdialog.h"

// The shared dialogs as the parameter tool shows them: its baud rates and texts in the
// serial settings dialog, its logo and texts in About.
SettingsDialog::Profile ToolSerialProfile();
About::Content ToolAboutContent();
