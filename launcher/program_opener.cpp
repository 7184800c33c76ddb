#include "program_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

DesktopProgramOpener::Route DesktopProgramOpener::RouteFor(const QString& absolutePath) {
    const QFileInfo info(absolutePath);
    return info.isFile() && info.isExecutable() ? Route::StartProcess : Route::DesktopOpen;
}

void DesktopProgramOpener::Open(const QString& absolutePath) {
    // Like the shell, the launcher does not look at the outcome nor track the program.
    if (RouteFor(absolutePath) == Route::StartProcess) {
        QProcess::startDetached(absolutePath, QStringList());
    } else {
        QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
    }
}
