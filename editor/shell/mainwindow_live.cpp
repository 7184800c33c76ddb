// The lamps, the input number and the self-check values the scanner reports, and the
// run-time scan settings sent to it.
#include "mainwindow.h"

void MainWindow::IOPortDisplayer(uint, uint) {}

void MainWindow::SensorControlEnableSlot() {}

void MainWindow::SensorControlChangeSlot() {}

void MainWindow::SelfCheckDisp(short, ushort, ushort, ushort, ushort) {}
