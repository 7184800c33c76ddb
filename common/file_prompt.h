#pragma once

#include <QString>

class QWidget;

// Every file dialog of the suite goes through here, so tests can choose a file without a
// nested modal loop. Without an installed chooser the real QFileDialog is shown.
struct FilePromptRequest {
    enum Kind { Open, Save };
    Kind kind = Open;
    QWidget* parent = nullptr;
    QString caption;
    QString directory;
    QString filter;
};

class FilePromptChooser {
public:
    virtual ~FilePromptChooser() = default;
    // Returns the chosen file name, or an empty text for a cancelled dialog.
    virtual QString choose(const FilePromptRequest& request) = 0;
};

// Installs a chooser (nullptr restores the real dialogs). The caller keeps ownership.
void InstallFilePromptChooser(FilePromptChooser* chooser);

// The static QFileDialog calls they stand for.
QString PromptOpenFileName(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter);
QString PromptSaveFileName(QWidget* parent, const QString& caption, const QString& directory,
                           const QString& filter);
