// Docks, monitoring mode, scan display modes, the manual and the cursor read-out.
#include "mainwindow.h"

void MainWindow::OpenManualFile() {}

void MainWindow::OpenMonitoringMode() {}

void MainWindow::BarDisplayCoord(QPoint) {}

void MainWindow::OpenCloseSensorDock(bool) {}

void MainWindow::OpenCloseEditionDock(bool) {}

void MainWindow::OpenCloseDataTableDock(bool) {}

void MainWindow::OpenCloseIOSimulationDock(bool) {}

void MainWindow::OpenCloseReadScanf(bool) {}

void MainWindow::OpenCloseReadIntensity(bool) {}

void MainWindow::MonitorGraphicDisplay(uint, uint) {}

void MainWindow::OpenDispGraphSlot() {}

void MainWindow::OpenDispCloudSlot() {}

void MainWindow::OpenDispLineSlot() {}

void MainWindow::OpenCloseSelfCheck(bool) {}
