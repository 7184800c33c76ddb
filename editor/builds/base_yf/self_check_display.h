#pragma once

#include <QMainWindow>

#include "editor_build.h"

// The main window's read-out of the self-check values the link announces. The scanner lines
// report different values, so each build declares the slot with its line's values; the
// window inherits it.
class SelfCheckDisplay : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;

#if EDITOR_SELF_CHECK
public slots:
    // Temperature and the three voltages in hundredths, the motor speed in r/min.
    void SelfCheckDisp(short temperature, ushort speed, ushort driveVoltage, ushort sendVoltage,
                       ushort receiveVoltage);
#endif
};
