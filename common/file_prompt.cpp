/*
 * Sends every open and save file prompt through one function, which either asks the installed
 * chooser or shows the static QFileDialog. The chooser pointer is file-level state:
 * InstallFilePromptChooser sets it and each prompt reads it.
 */
#include "file_prompt.h"

#include <QFileDialog>

namespace {
// Not owned here; nullptr means the real dialogs are shown.
FilePromptChooser* installedChooser = nullptr;

QString Choose(FilePromptRequest::Kind kind, QWidget* parent, const QString& caption,
               const QString& directory, const QString& filter) {
    FilePromptRequest request;
    request.kind = kind;
    request.parent = parent;
    request.caption = caption;
    request.directory = directory;
    request.filter = filter;
    // An installed chooser stands in for the dialog entirely and gets the same fields the dialog
    // would.
    if (installedChooser) return installedChooser->choose(request);
    return kind == FilePromptRequest::Open
               ? QFileDialog::getOpenFileName(parent, caption, directory, filter)
               : QFileDialog::getSaveFileName(parent, caption, directory, filter);
}
}  // namespace

void InstallFilePromptChooser(FilePromptChooser* chooser) { installedChooser = chooser; }

QString PromptOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter) {
    return Choose(FilePromptRequest::Open, parent, caption, directory, filter);
}

QString PromptSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter) {
    return Choose(FilePromptRequest::Save, parent, caption, directory, filter);
}
