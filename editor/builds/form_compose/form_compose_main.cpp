// form_compose <shared form> <change file> <output form>: writes the shared form with the
// changes applied, or names the change that does not fit and fails.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include "form_compose.h"

namespace {

// On failure, writes the path and Qt's error text to stderr.
bool ReadFile(const QString& path, QByteArray& data, QTextStream& err) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << path << ": error: " << file.errorString() << "\n";
        return false;
    }
    data = file.readAll();
    return true;
}

bool WriteFile(const QString& path, const QByteArray& data, QTextStream& err) {
    // The result of mkpath is not checked; if the directory is missing, the open below fails and
    // reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The save file writes to a temporary and commit replaces the target only when all of it was
    // written. A failed run therefore leaves any earlier output untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        err << path << ": error: " << file.errorString() << "\n";
        return false;
    }
    return true;
}

}  // namespace

// Exits with 2 on wrong usage, 1 when a read, the composing or the write fails, and 0 otherwise.
int main(int argc, char** argv) {
    QTextStream err(stderr);
    if (argc != 4) {
        err << "usage: form_compose <shared form> <change file> <output form>\n";
        return 2;
    }
    const QString basePath = QString::fromLocal8Bit(argv[1]);
    const QString changesPath = QString::fromLocal8Bit(argv[2]);
    const QString outputPath = QString::fromLocal8Bit(argv[3]);
    QByteArray base;
    QByteArray changes;
    if (!ReadFile(basePath, base, err) || !ReadFile(changesPath, changes, err)) return 1;
    const ComposedForm composed = ComposeForm(base, changes);
    if (!composed.error.isEmpty()) {
        // The change file leads the message as "path:line: error:", with the line left out when
        // the failure has none.
        err << changesPath;
        if (composed.errorLine > 0) err << ":" << composed.errorLine;
        err << ": error: " << composed.error << " (shared form " << basePath << ")\n";
        return 1;
    }
    return WriteFile(outputPath, composed.form, err) ? 0 : 1;
}
