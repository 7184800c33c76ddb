// Saving and opening project files.
#include <QComboBox>
#include <QFile>
#include <QSpinBox>

#include "area_table.h"
#include "coord_table.h"
#include "edit_control.h"
#include "editor_records.h"
#include "file_name_prompt.h"
#include "mainwindow.h"
#include "option_scene.h"
#include "sensor_setting_layout.h"
#include "serial_comm.h"
#include "user_prompt.h"

namespace {

// Far above any project (64 cases of three outlines), far below what would hurt to read:
// a wrong file picked in the unfiltered dialog is refused, not loaded into memory.
constexpr qint64 MaxProjectFileSize = 64 * 1024 * 1024;

std::optional<ProjectFile::Content> ReadProject(QFile& file) {
    if (file.size() > MaxProjectFileSize) return std::nullopt;
    return ProjectFile::Decode(file.readAll());
}

}  // namespace

void MainWindow::openfile() {
    serialComm->StopOverTimer();
    const QString path = AskOpenFileName(ProjectFile::Filter(deviceType));
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        PromptInformation(this, "Document", "No document", QMessageBox::Ok | QMessageBox::Cancel);
        return;
    }
    const std::optional<ProjectFile::Content> project = ReadProject(file);
    if (!project || project->deviceType != deviceType) {
        ShowProjectFileError();
        return;
    }
    LoadProject(*project);
    optionScene->CoordTableUpdatePointItem();
}

void MainWindow::OpenProject() {
    const QString path = AskOpenFileName(QString());
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const std::optional<ProjectFile::Content> project = ReadProject(file);
    if (!project) {
        ShowProjectFileError();
        return;
    }
    deviceType = project->deviceType;
    LoadProject(*project);
    CreateDeviceType(&deviceType);
    // Handles of the case shown before would otherwise stay until the next case change,
    // and dragging one would write the old outline over the loaded one.
    optionScene->CoordTableUpdatePointItem();
}

void MainWindow::savefile() { SaveProject(); }

// The modified flag clears only once the file is safely written; a failed save leaves the
// old file as it was and says so.
bool MainWindow::SaveProject() {
    serialComm->StopOverTimer();
    FileNameRequest request;
    request.kind = FileNameRequest::Save;
    request.parent = this;
    request.caption = "保存配置文件";  // in both languages
    request.filter = ProjectFile::Filter(deviceType);
    const QString chosen = AskFileName(request);
    if (chosen.isEmpty()) return false;

    const QString path = ProjectFile::WithExtension(chosen, deviceType);
    const QByteArray project =
        ProjectFile::Encode(deviceType, DockSensorSetting(), areaCaseData.areas);
    QString error;
    if (!ProjectFile::Save(path, project, &error)) {
        const bool english = language == LANGUAGE_ENGLISH;
        PromptWarning(
            this, english ? "Error" : "错误",
            (english ? "The project file could not be saved:\n" : "配置文件保存失败：\n") + path +
                "\n" + error);
        return false;
    }
    areaCaseData.modified = false;
    return true;
}

QString MainWindow::AskOpenFileName(const QString& filter) {
    FileNameRequest request;
    request.parent = this;
    request.caption = language == LANGUAGE_ENGLISH ? "Open Config file" : "打开配置文件";
    request.filter = filter;
    return AskFileName(request);
}

void MainWindow::ShowProjectFileError() {
    const bool english = language == LANGUAGE_ENGLISH;
    PromptInformation(this, english ? "Error" : "错误", english ? "FileError" : "文件损坏");
}

// Only a whole, valid project gets here. The dock's change signals stay connected, so each
// value reaches the sensor parameters as if the user had chosen it.
void MainWindow::LoadProject(const ProjectFile::Content& project) {
    ShowSensorSetting(project.sensorSetting);
    ProjectFile::ApplyCases(project.cases, areaCaseData.areas);
    editControl->EditControlUpdateEditData();
    coordTable->CoordTableWidgeUpdate();
    areaTable->SaveAllUndoAreaTableData();
    areaTable->AreaTableWidgetAllDisplay();
}

QVector<int32_t> MainWindow::DockSensorSetting() const {
    QVector<int32_t> values;
    for (const SensorSettingLine& line : SensorSettingLayout()) {
        values.append(line.kind == SensorSettingLine::ListIndex
                          ? findChild<QComboBox*>(line.widget)->currentIndex()
                          : findChild<QSpinBox*>(line.widget)->value());
    }
    return values;
}

void MainWindow::ShowSensorSetting(const QVector<int32_t>& values) {
    const QVector<SensorSettingLine>& layout = SensorSettingLayout();
    for (int i = 0; i < layout.size(); ++i) {
        if (layout[i].kind == SensorSettingLine::ListIndex) {
            findChild<QComboBox*>(layout[i].widget)->setCurrentIndex(values[i]);
        } else {
            findChild<QSpinBox*>(layout[i].widget)->setValue(values[i]);
        }
    }
}
