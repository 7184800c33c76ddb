#pragma once

#include <QString>
#include <functional>

class QWidget;

// The name a save writes for the name chosen in its dialog (an extension added, say).
using SavedFileName = std::function<QString(const QString& chosen)>;

// Every file dialog of the suite goes through here, so tests can choose a file without a
// nested modal loop. Without an installed answerer the real QFileDialog is shown.
struct FileNameRequest {
    enum Kind { Open, Save };
    Kind kind = Open;
    QWidget* parent = nullptr;
    QString caption;
    QString directory;
    QString filter;
    // For a save that may write under another name than the one chosen. The dialog then
    // asks nothing itself: the question before a file is replaced is asked for the name
    // written, and a No to it comes back as a cancelled dialog.
    SavedFileName savedName;
};

class FileNameAnswerer {
public:
    virtual ~FileNameAnswerer() = default;
    // Returns the chosen file name, or an empty one for a cancelled dialog. Stands for the
    // dialog alone: the question about replacing the file a request's savedName gives
    // follows through the message-box layer.
    virtual QString answer(const FileNameRequest& request) = 0;
};

// Installs an answerer (nullptr restores the real dialogs). The caller keeps ownership.
void InstallFileNameAnswerer(FileNameAnswerer* answerer);

// The file name chosen, or for a request with savedName the name to write; empty when the
// dialog was cancelled or replacing that file was declined.
QString AskFileName(const FileNameRequest& request);

// Shorthands for the static QFileDialog calls they stand for.
QString PromptOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter);
QString PromptSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter, const SavedFileName& savedName = {});
