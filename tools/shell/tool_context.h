#pragma once

#include "display_language.h"

class DevicePage;
class QSerialPort;
class QStatusBar;
class QTimer;
class QWidget;

// What the device layer of a build works with; the main window owns all of it.
struct ToolContext {
    QWidget* window;
    QSerialPort* port;
    QTimer* sendTimer;
    QTimer* readTimer;
    QStatusBar* statusBar;
    DevicePage* page;
    const DisplayLanguage* language;
};
