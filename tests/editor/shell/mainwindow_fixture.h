#pragma once

#include <QList>
#include <QQueue>
#include <QSettings>
#include <QStringList>

#include "editor_records.h"
#include "file_name_prompt.h"
#include "user_prompt.h"

// Each test starts as a first run: an empty settings store and the records as built.
inline void StartAsFirstRun() {
    QSettings("DorozIdiDivuro", "Parameters").clear();
    areaCaseData = AreaCaseData();
    scanDataBuffers = ScanDataBuffers();
}

// Stands in for the user at the window's message boxes: records each box and answers with
// the next queued button (Ok when none is queued).
class RecordingPrompts : public PromptAnswerer {
public:
    RecordingPrompts() { InstallPromptAnswerer(this); }
    ~RecordingPrompts() override { InstallPromptAnswerer(nullptr); }
    QMessageBox::StandardButton answer(const PromptRequest& request) override {
        asked.append(request);
        return answers.isEmpty() ? QMessageBox::Ok : answers.dequeue();
    }
    QStringList Titles() const {
        QStringList titles;
        for (const PromptRequest& r : asked) titles << r.title;
        return titles;
    }
    QQueue<QMessageBox::StandardButton> answers;
    QList<PromptRequest> asked;
};

// Stands in for the user at the file dialogs: records each request and answers with the next
// queued name (an empty one, a cancelled dialog, when none is queued).
class RecordingFileNames : public FileNameAnswerer {
public:
    RecordingFileNames() { InstallFileNameAnswerer(this); }
    ~RecordingFileNames() override { InstallFileNameAnswerer(nullptr); }
    QString answer(const FileNameRequest& request) override {
        asked.append(request);
        return names.isEmpty() ? QString() : names.dequeue();
    }
    QQueue<QString> names;
    QList<FileNameRequest> asked;
};
