#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "file_name_prompt.h"
#include "recorded_prompts.h"

class QAction;
class QMainWindow;
class QWidget;

// Answers every message box of the tool with OK and remembers it.
class PromptLog : public RecordedPrompts {
public:
    // "title | text" of every box so far.
    QStringList shown() const;
    // Waits until the number of boxes reaches `count`.
    bool waitForCount(int count, int timeoutMs = 5000) const;
};

// Chooses the given file in every file dialog and remembers the dialogs.
class FileChoice : public FileNameAnswerer {
public:
    FileChoice();
    ~FileChoice() override;
    QString answer(const FileNameRequest& request) override;

    QString next;
    QList<FileNameRequest> requests;
};

// The parentless dialog of that object name (the tools create theirs without a parent).
QWidget* TopLevelWidget(const QString& objectName);

QAction* FindAction(QMainWindow* window, const QString& name);

// Opens the serial settings dialog through its action, types the port path into the port
// list (pseudo-terminals are not enumerated) and confirms.
void ChooseSerialPort(QMainWindow* window, const QString& path);
