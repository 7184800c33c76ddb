// The scanner model of the project and new projects.
#include "area_table.h"
#include "editor_records.h"
#include "mainwindow.h"
#include "option_scene.h"
#include "sensor_setting.h"
#include "serial_comm.h"
#include "ui_mainwindow.h"
#include "user_prompt.h"
#include "viewwindow.h"

// A null type changes nothing. The model is copied into deviceType first, and the scene, the view
// and the serial link are each given that stored copy, so all three read the same ranges. The zoom
// range is set last.
void MainWindow::CreateDeviceType(DEVICETYPE* type) {
    if (!type) return;
    deviceType = *type;
    optionScene->SetDeviceSceneRect(&deviceType);
    ui->graphicsView->SetDeviceViewRange(&deviceType);
    serialComm->SetDeviceRange(&deviceType);
    SetZoomRange();
}

// Each menu entry passes a fixed model through CreateNewProject, so each one goes through the
// unsaved-changes prompt.
void MainWindow::CreateDeviceLaser05() { CreateNewProject(LASER05); }
void MainWindow::CreateDeviceLaser10() { CreateNewProject(LASER10); }
void MainWindow::CreateDeviceLaser20() { CreateNewProject(LASER20); }
void MainWindow::CreateDeviceLaser30() { CreateNewProject(LASER30); }
void MainWindow::CreateDeviceLaser50() { CreateNewProject(LASER50); }

// Unsaved edits are given up only when the user says so.
void MainWindow::CreateNewProject(DEVICETYPE model) {
    // The user is asked only when there are unsaved edits. Any answer other than OK, including
    // closing the prompt, keeps the current model and data.
    if (areaCaseData.modified) {
        PromptRequest question;
        question.icon = QMessageBox::Warning;
        question.parent = this;
        question.title = TextPair{"警告", "Warning"}.In(language);
        question.text = TextPair{"关于应用程序\n您修改了数据直接改变而不保存？",
                                 "The application\nDo you want to discart your changes?"}
                            .In(language);
        question.buttons = QMessageBox::Ok | QMessageBox::Cancel;
        question.defaultButton = QMessageBox::Ok;
        question.buttonTexts = {{QMessageBox::Ok, TextPair{"确定", "OK"}.In(language)},
                                {QMessageBox::Cancel, TextPair{"取消", "Cancel"}.In(language)}};
        if (ShowPrompt(question) != QMessageBox::Ok) return;
    }
    // The model changes only after the prompt has been passed. The clearing then sets modified
    // back to false, so the next new project asks nothing until an edit is made.
    CreateDeviceType(&model);
    ClearAllEditData();
}

// Empties the points and resets the case parameters of every case; the case ranges, the
// option modes, the undo histories and the clipboard stay.
void MainWindow::ClearAllEditData() {
    areaCaseData.modified = false;
    for (AreaCaseRecord& area : areaCaseData.areas) {
        // Every output of each case loses its points and goes back to a polygon shape.
        for (int output = 0; output < AreaCaseRecord::OutputCount; ++output) {
            area.points(output).clear();
            area.shape(output) = SHAPE_POLYGON;
        }
        area.OpenDelay = 0;
        area.CloseDelay = 0;
        area.Hysteresis = 0;
        area.DetectionSize = 0;
    }
    // The sensor defaults and the table refresh come after the loop, so the slots shown reflect
    // the emptied cases.
    sensorSetting->SetDefaultParameters();
    areaTable->RefreshCurrentAreaSlots();
}
