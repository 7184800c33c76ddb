// The window layout, language and display mode kept between runs, and closing.
#include <QCloseEvent>
#include <QSplitter>

#include "editor_records.h"
#include "editor_settings_store.h"
#include "frame_on_screen.h"
#include "mainwindow.h"
#include "stored_layout.h"
#include "ui_mainwindow.h"
#include "user_prompt.h"

namespace {

// Only the pane sizes are taken from the store, and only when they fit the splitter.
void RestoreSplitterSizes(QSplitter* splitter, const QByteArray& stored) {
    const std::optional<QList<int>> sizes = StoredLayout::SplitterSizes(stored, splitter->count());
    if (sizes) splitter->setSizes(*sizes);
}

}  // namespace

// A damaged layout is skipped: the window keeps the layout it was built with.
void MainWindow::readSettings() {
    const EditorSettingsStore::Values stored = EditorSettingsStore::Read();
    RestoreGeometryOnScreen(this, stored.geometry);
    const bool soundState = StoredLayout::IsSoundWindowState(stored.windowState, 0);
    if (soundState && restoreState(stored.windowState, 0)) docksToFit = false;
    RestoreSplitterSizes(ui->splitter, stored.splitter);
    RestoreSplitterSizes(ui->splitter_2, stored.splitter2);
    if (stored.Language() == LANGUAGE_ENGLISH) {
        LanguageToEnglish();
    } else {
        LanguageToChinese();
    }
    switch (stored.displayMode) {
        case EditorSettingsStore::kCloudDisplay:
            OpenDispCloudSlot();
            break;
        case EditorSettingsStore::kLineDisplay:
            OpenDispLineSlot();
            break;
        default:
            OpenDispGraphSlot();
    }
    // Editing starts with these docks whatever layout was stored.
    ui->EditionControlDock->show();
    ui->DataTableDock->setVisible(MonitoringShowsDataTable());
    ui->SensorSettingDock->show();
}

void MainWindow::writeSettings() {
    EditorSettingsStore::Values values;
    values.language = StoredLanguage(language);
    values.displayMode = scanDataBuffers.displayMode;
    values.geometry = saveGeometry();
    values.windowState = LayoutToStore();
    values.splitter = ui->splitter->saveState();
    values.splitter2 = ui->splitter_2->saveState();
    EditorSettingsStore::Write(EditorSettingsStore::Normalised(values));
}

// The settings are written whatever the answer, also when the window stays open.
void MainWindow::closeEvent(QCloseEvent* event) {
    const bool closing = !areaCaseData.modified || AskToSaveBeforeClosing();
    writeSettings();
    if (closing) {
        event->accept();
    } else {
        event->ignore();
    }
}

// True when the window may close: the edits were saved or are to be dropped. A save that
// is cancelled or fails keeps the window open with the edits, as Cancel does.
bool MainWindow::AskToSaveBeforeClosing() {
    PromptRequest question;
    question.icon = QMessageBox::Warning;
    question.parent = this;
    question.title = TextPair{"警告", "Warning"}.In(language);
    question.text = TextPair{"关于应用程序\n您修改了数据直接退出而不保存？",
                             "The application\nDo you want to discart your changes?"}
                        .In(language);
    question.buttons = QMessageBox::Save | QMessageBox::Close | QMessageBox::Cancel;
    question.defaultButton = QMessageBox::Save;
    question.buttonTexts = {{QMessageBox::Save, TextPair{"保存", "Save"}.In(language)},
                            {QMessageBox::Close, TextPair{"关闭", "Close"}.In(language)},
                            {QMessageBox::Cancel, TextPair{"取消", "Cancel"}.In(language)}};
    switch (ShowPrompt(question)) {
        case QMessageBox::Save:
            return SaveProject();
        case QMessageBox::Close:
            return true;
        default:
            return false;
    }
}
