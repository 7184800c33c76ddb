#pragma once

#include <QMainWindow>

// The main window's read-out of the navigation scanner's self-check values; the window
// inherits the slot.
class SelfCheckDisplay : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;

public slots:
    // The Ethernet error count, the motor speed in r/min, the temperature and the two
    // voltages in hundredths.
    void SelfCheckDisp(ushort ethErrorCount, ushort speed, short temperature, ushort sendVoltage,
                       ushort receiveVoltage);
};
