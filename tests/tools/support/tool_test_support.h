#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "file_name_prompt.h"
#include "recorded_prompts.h"

class QAction;
class QMainWindow;
class QWidget;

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
