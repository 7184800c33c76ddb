#pragma once

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "program_opener.h"
#include "recorded_prompts.h"

// Remembers every open request instead of starting anything.
class CapturingOpener : public ProgramOpener {
public:
    QStringList opened;
    void Open(const QString& absolutePath) override { opened << absolutePath; }
};

// A fresh, empty working directory and empty settings stores for each test function;
// the launcher finds all its files relative to the working directory.
class LauncherFixture {
public:
    LauncherFixture() : previous(QDir::currentPath()), dir(new QTemporaryDir) {
        QDir::setCurrent(dir->path());
        QSettings("ConfigParameters", "Save").clear();
        QSettings("VarevIdirav", "Parameters").clear();
    }
    ~LauncherFixture() { QDir::setCurrent(previous); }

    QString path() const { return dir->path(); }

    RecordedPrompts prompts;

private:
    QString previous;
    std::unique_ptr<QTemporaryDir> dir;
};
