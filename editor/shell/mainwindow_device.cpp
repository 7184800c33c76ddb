// The scanner model of the project and new projects.
#include "mainwindow.h"

void MainWindow::ClearAllEditData() {}

void MainWindow::CreateDeviceLaser05() {}

void MainWindow::CreateDeviceLaser10() {}

void MainWindow::CreateDeviceLaser20() {}

void MainWindow::CreateDeviceLaser30() {}

void MainWindow::CreateDeviceLaser50() {}

void MainWindow::CreateDeviceType(DEVICETYPE*) {}
