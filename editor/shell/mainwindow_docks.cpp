// Docks, monitoring mode, scan display modes, the manual and the cursor read-out.
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QUrl>

#include "area_table.h"
#include "editor_records.h"
#include "io_simulation.h"
#include "mainwindow.h"
#include "option_scene.h"
#include "paint_outline.h"
#include "paint_strength.h"
#include "serial_comm.h"
#include "status_texts.h"
#include "ui_mainwindow.h"

void MainWindow::OpenManualFile() {
    const char* manual = language == LANGUAGE_CHINESE   ? "./manual/manual_cn.pdf"
                         : language == LANGUAGE_ENGLISH ? "./manual/manual_en.pdf"
                                                        : nullptr;
    if (manual)
        QDesktopServices::openUrl(
            QUrl::fromLocalFile(QDir::cleanPath(QDir::current().absoluteFilePath(manual))));
}

void MainWindow::OpenMonitoringMode() {
    monitoring = 1;
    ui->DataTableDock->hide();
    ui->SensorSettingDock->show();
    ui->EditionControlDock->hide();
    ui->DataTable->setChecked(false);
    ui->Edition->setChecked(false);
    ui->SensorSetting->setChecked(true);
}

void MainWindow::BarDisplayCoord(QPoint coord) { ShowStatus(CursorStatusText(coord)); }

void MainWindow::OpenCloseSensorDock(bool open) { ui->SensorSettingDock->setVisible(open); }

void MainWindow::OpenCloseEditionDock(bool open) {
    monitoring = open ? 0 : 1;
    ui->EditionControlDock->setVisible(open);
}

void MainWindow::OpenCloseDataTableDock(bool open) { ui->DataTableDock->setVisible(open); }

void MainWindow::OpenCloseSelfCheck(bool open) { ui->SelfCheckDock->setVisible(open); }

// A hidden dock simulates nothing: every simulation box is switched off first.
void MainWindow::OpenCloseIOSimulationDock(bool open) {
    if (!open) {
        for (QGroupBox* box :
             {ui->InportGrouptBox, ui->OutportGrouptBox, ui->FaultGroupBox, ui->CaseSimulationBox})
            box->setChecked(false);
        ioSimulation->SimulationSignalSlots();
        ioSimulation->SimulationCaseSlots();
    }
    ui->IOSimulationDock->setVisible(open);
}

void MainWindow::OpenCloseReadScanf(bool open) {
    const bool reading = open && linkState->IsOpen();
    optionScene->paintOutline->setVisible(reading);
    if (reading)
        serialComm->OpenSendReadScanf();
    else
        serialComm->CloseSendReadScanf();
}

void MainWindow::OpenCloseReadIntensity(bool open) {
    const bool reading = open && linkState->IsOpen();
    optionScene->paintStrength->setVisible(reading);
    if (reading)
        serialComm->OpenSendReadIntensity();
    else
        serialComm->CloseSendReadIntensity();
}

// In monitoring mode the case the scanner reports becomes the current case, and every view
// of the current case follows, so a later edit lands in the case shown.
void MainWindow::MonitorGraphicDisplay(uint in, uint) {
    if (monitoring != 1 || in == lastMonitorInput) return;
    lastMonitorInput = in;
    areaCaseData.currentArea =
        in > uint(AreaCaseData::LastCase) ? AreaCaseData::LastCase : int32_t(in);
    areaTable->RefreshCurrentAreaSlots();
}

void MainWindow::OpenDispGraphSlot() { SetDisplayMode(DISPLAY_GRAPH); }
void MainWindow::OpenDispCloudSlot() { SetDisplayMode(DISPLAY_CLOUD); }
void MainWindow::OpenDispLineSlot() { SetDisplayMode(DISPLAY_LINE); }

// Only the chosen action is checkable, so exactly one of the three shows a check mark.
void MainWindow::SetDisplayMode(int32_t mode) {
    scanDataBuffers.displayMode = mode;
    QAction* const actions[] = {ui->DispGraph, ui->DispCloud, ui->DispLine};
    for (int i = 0; i < 3; ++i) {
        actions[i]->setCheckable(i == mode);
        actions[i]->setChecked(i == mode);
    }
}
