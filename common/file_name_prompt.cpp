#include "file_name_prompt.h"

#include <QFileDialog>

namespace {
FileNameAnswerer* installedAnswerer = nullptr;

QString AskReal(const FileNameRequest& r) {
    return r.kind == FileNameRequest::Save
               ? QFileDialog::getSaveFileName(r.parent, r.caption, r.directory, r.filter)
               : QFileDialog::getOpenFileName(r.parent, r.caption, r.directory, r.filter);
}
}  // namespace

void InstallFileNameAnswerer(FileNameAnswerer* answerer) { installedAnswerer = answerer; }

QString AskFileName(const FileNameRequest& request) {
    return installedAnswerer ? installedAnswerer->answer(request) : AskReal(request);
}

QString PromptOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter) {
    return AskFileName({FileNameRequest::Open, parent, caption, directory, filter});
}

QString PromptSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter) {
    return AskFileName({FileNameRequest::Save, parent, caption, directory, filter});
}
