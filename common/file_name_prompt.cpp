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
