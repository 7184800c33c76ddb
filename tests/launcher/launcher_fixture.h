#pragma once

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "program_opener.h"
#include "user_prompt.h"

// Remembers every open request instead of starting anything.
class CapturingOpener : public ProgramOpener {
public:
    QStringList opened;
    void Open(const QString& absolutePath) override { opened << absolutePath; }
};

// Answers every message box with Ok and keeps it for the test to look at.
class RecordingAnswerer : public PromptAnswerer {
public:
    QList<PromptRequest> requests;
    QMessageBox::StandardButton answer(const PromptRequest& request) override {
        requests << request;
        return QMessageBox::Ok;
    }
};

// A fresh, empty working directory and empty settings stores for each test function;
// the launcher finds all its files relative to the working directory.
class LauncherFixture {
public:
    LauncherFixture() : previous(QDir::currentPath()), dir(new QTemporaryDir) {
        QDir::setCurrent(dir->path());
        QSettings("ConfigParameters", "Save").clear();
        QSettings("VarevIdirav", "Parameters").clear();
        InstallPromptAnswerer(&prompts);
    }
    ~LauncherFixture() {
        InstallPromptAnswerer(nullptr);
        QDir::setCurrent(previous);
    }

    QString path() const { return dir->path(); }

    RecordingAnswerer prompts;

private:
    QString previous;
    std::unique_ptr<QTemporaryDir> dir;
};
