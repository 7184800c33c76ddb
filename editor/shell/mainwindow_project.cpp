// Saving and opening project files.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSpinBox>

#include "area_table.h"
#include "editor_records.h"
#include "file_name_prompt.h"
#include "mainwindow.h"
#include "regular_file.h"
#include "sensor_setting.h"
#include "sensor_setting_layout.h"
#include "serial_comm.h"
#include "user_prompt.h"

namespace {

// Far above any project (64 cases of three outlines), far below what would hurt to read:
// a wrong file picked in the unfiltered dialog is refused, not loaded into memory.
constexpr qint64 MaxProjectFileSize = 64 * 1024 * 1024;

std::optional<ProjectFile::Content> ReadProject(QFile& file) {
    if (file.size() > MaxProjectFileSize) return std::nullopt;
    return ProjectFile::Decode(file);
}

}  // namespace

void MainWindow::openfile() {
    serialComm->StopOverTimer();
    const QString path = AskOpenFileName(ProjectFile::Filter(deviceType));
    if (path.isEmpty()) return;
    QFile file(path);
    if (!OpenRegularFile(file, QIODevice::ReadOnly)) {
        ShowNoDocument(path);
        return;
    }
    const std::optional<ProjectFile::Content> project = ReadProject(file);
    if (!project || project->deviceType != deviceType) {
        ShowProjectFileError();
        return;
    }
    LoadProject(*project);
}

void MainWindow::OpenProject() {
    const QString path = AskOpenFileName(QString());
    if (path.isEmpty()) return;
    QFile file(path);
    if (!OpenRegularFile(file, QIODevice::ReadOnly)) {
        // A file that does not open passes without a word here; something that is no file
        // at all is named, as the user may not know it for one.
        if (IsOtherThanRegularFile(path)) ShowNoDocument(path);
        return;
    }
    const std::optional<ProjectFile::Content> project = ReadProject(file);
    if (!project) {
        ShowProjectFileError();
        return;
    }
    deviceType = project->deviceType;
    CreateDeviceType(&deviceType);
    LoadProject(*project);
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
    const DEVICETYPE model = deviceType;
    request.savedName = [model](const QString& chosen) {
        return ProjectFile::WithExtension(chosen, model);
    };
    const QString path = AskFileName(request);
    if (path.isEmpty()) return false;

    const QByteArray project =
        ProjectFile::Encode(deviceType, DockSensorSetting(), areaCaseData.areas);
    QString error;
    if (!ProjectFile::Save(path, project, language, &error)) {
        PromptWarning(this, TextPair{"错误", "Error"}.In(language),
                      TextPair{"配置文件保存失败：\n", "The project file could not be saved:\n"}.In(
                          language) +
                          path + "\n" + error);
        return false;
    }
    areaCaseData.modified = false;
    return true;
}

QString MainWindow::AskOpenFileName(const QString& filter) {
    FileNameRequest request;
    request.parent = this;
    request.caption = TextPair{"打开配置文件", "Open Config file"}.In(language);
    request.filter = filter;
    return AskFileName(request);
}

void MainWindow::ShowNoDocument(const QString& path) {
    PromptInformation(this, "Document", NoDocumentText(path, language),
                      QMessageBox::Ok | QMessageBox::Cancel);
}

void MainWindow::ShowProjectFileError() {
    PromptInformation(this, TextPair{"错误", "Error"}.In(language),
                      TextPair{"文件损坏", "FileError"}.In(language));
}

// Only a whole project gets here; list values its lists lack are corrected and named. The
// dock's change signals stay connected, so each value reaches the sensor parameters as if
// the user had chosen it; the address is taken whole, as a box that already shows the file's
// octet reports no change and would keep a stored byte it cannot show. An opened project
// counts as unsaved edits.
void MainWindow::LoadProject(ProjectFile::Content project) {
    const QVector<ProjectFile::CorrectedValue> corrected =
        ProjectFile::CorrectListValues(project, *sensorPara, areaCaseData.areas);
    ShowSensorSetting(project.sensorSetting);
    sensorSetting->TakeAddressFromDock();
    ProjectFile::ApplyCases(project.cases, areaCaseData.areas);
    areaCaseData.modified = true;
    ApplyReplacedCases();
    if (!corrected.isEmpty()) ShowCorrectedValues(corrected);
}

// After a project opened or a completed read-all: each case's history starts
// at the cases as they now are, so Undo goes back no further than what the file or the
// scanner gave, and every view of the current case follows, or an edit in a stale one would
// write the old outline back.
void MainWindow::ApplyReplacedCases() {
    areaTable->RestartUndoAreaTableData();
    areaTable->RefreshCurrentAreaSlots();
}

void MainWindow::ShowCorrectedValues(const QVector<ProjectFile::CorrectedValue>& corrected) {
    QStringList names;
    for (const ProjectFile::CorrectedValue& value : corrected) {
        const QString field = FieldLabelText(value.field);
        names.append(value.caseIndex < 0
                         ? field
                         : TextPair{"区域%1 ", "Area %1 "}.In(language).arg(value.caseIndex) +
                               field);
    }
    PromptWarning(this, TextPair{"警告", "Warning"}.In(language),
                  TextPair{"以下数值不在其列表中, 已更正:\n",
                           "These values were not in their lists "
                           "and have been corrected:\n"}
                          .In(language) +
                      names.join('\n'));
}

// A field as its label in the dock or the case panel reads now, in the window's language:
// the label of "Para_ScanSensorAngle" and of "DetectionSize" is "label_" and the name without
// its "Para_".
QString MainWindow::FieldLabelText(QString field) const {
    if (field.startsWith("Para_")) field.remove(0, 5);
    const QLabel* label = findChild<QLabel*>("label_" + field);
    return label ? label->text().trimmed() : field;
}

// A list without a current item (a value the scanner reported that the list lacks) is
// saved as the record's value where the list holds that, else as the default: never as -1.
QVector<int32_t> MainWindow::DockSensorSetting() const {
    QVector<int32_t> values;
    for (const SensorSettingLine& line : SensorSettingLayout()) {
        if (line.kind == SensorSettingLine::ListIndex) {
            const int index = findChild<QComboBox*>(line.widget)->currentIndex();
            values.append(ProjectFile::FitSensorListValue(values.size(), index, *sensorPara));
        } else {
            values.append(findChild<QSpinBox*>(line.widget)->value());
        }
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
