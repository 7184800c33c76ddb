// What the base and navigation lines share in the main window: the self-check dock beside the
// IO-simulation dock, the parameter dock in monitoring, and the switch of the scan-control
// group.
#include "mainwindow.h"
#include "sensor_records.h"
#include "ui_mainwindow.h"

void MainWindow::OpenCloseSelfCheck(bool open) { OpenCloseDock(ui->SelfCheckDock, open); }

void MainWindow::SensorControlEnableSlot() {
    sensorControl->Enable = ui->ScanGroupBox->isChecked();
}

QVector<MainWindow::LinkDock> MainWindow::LineLinkDocks() const {
    return {{ui->IOSimulation, ui->IOSimulationDock}, {ui->SelfCheck, ui->SelfCheckDock}};
}

// Monitoring shows the scanner's parameters; the data table opens only on request.
bool MainWindow::MonitoringShowsDataTable() const { return false; }
