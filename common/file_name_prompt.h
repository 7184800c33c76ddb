#pragma once

#include <QString>

class QWidget;

// Every file dialog of the suite goes through here, so tests can choose a file without a
// nested modal loop. Without an installed answerer the real QFileDialog is shown.
struct FileNameRequest {
    enum Kind { Open, Save };
    Kind kind = Open;
    QWidget* parent = nullptr;
    QString caption;
    QString directory;
    QString filter;
};

class FileNameAnswerer {
public:
    virtual ~FileNameAnswerer() = default;
    // Returns the chosen file name, or an empty one for a cancelled dialog.
    virtual QString answer(const FileNameRequest& request) = 0;
};

// Installs an answerer (nullptr restores the real dialogs). The caller keeps ownership.
void InstallFileNameAnswerer(FileNameAnswerer* answerer);

QString AskFileName(const FileNameRequest& request);

// Shorthands for the static QFileDialog calls they stand for.
QString PromptOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter);
QString PromptSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter);
