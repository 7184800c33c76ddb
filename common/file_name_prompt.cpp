#include "file_name_prompt.h"

#include <QFileDialog>
#include <QFileInfo>

#include "user_prompt.h"

namespace {
FileNameAnswerer* installedAnswerer = nullptr;

// A dialog whose caller writes under another name would ask about the name typed, which
// may be some other file: that question is asked afterwards, for the file written.
QString AskReal(const FileNameRequest& r) {
    if (r.kind == FileNameRequest::Open) {
        return QFileDialog::getOpenFileName(r.parent, r.caption, r.directory, r.filter);
    }
    const QFileDialog::Options options =
        r.savedName ? QFileDialog::DontConfirmOverwrite : QFileDialog::Options();
    return QFileDialog::getSaveFileName(r.parent, r.caption, r.directory, r.filter, nullptr,
                                        options);
}

// The file dialog's own question, in its words and so in the language of Qt's catalogue.
bool ConfirmReplace(const FileNameRequest& r, const QString& name) {
    PromptRequest question;
    question.icon = QMessageBox::Warning;
    question.parent = r.parent;
    question.title = r.caption;
    question.text = QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                        .arg(QFileInfo(name).fileName());
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    question.defaultButton = QMessageBox::No;
    return ShowPrompt(question) == QMessageBox::Yes;
}
}  // namespace

void InstallFileNameAnswerer(FileNameAnswerer* answerer) { installedAnswerer = answerer; }

QString AskFileName(const FileNameRequest& request) {
    const QString chosen =
        installedAnswerer ? installedAnswerer->answer(request) : AskReal(request);
    if (chosen.isEmpty() || !request.savedName) return chosen;
    const QString name = request.savedName(chosen);
    return !QFileInfo::exists(name) || ConfirmReplace(request, name) ? name : QString();
}

QString PromptOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter) {
    return AskFileName({FileNameRequest::Open, parent, caption, directory, filter, {}});
}

QString PromptSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter, const SavedFileName& savedName) {
    return AskFileName({FileNameRequest::Save, parent, caption, directory, filter, savedName});
}
