/*
 * Runs socat to make a pair of linked raw pseudo-terminals without echo, reachable at EditorEnd
 * and DeviceEnd inside folder, and stops the process on destruction.
 */
#include "socat_pty_pair.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

SocatPtyPair::SocatPtyPair() { socat.setProcessChannelMode(QProcess::ForwardedErrorChannel); }

SocatPtyPair::~SocatPtyPair() {
    if (socat.state() != QProcess::NotRunning) {
        socat.terminate();
        // Asks socat to exit, and kills it if it has not ended within two seconds.
        if (!socat.waitForFinished(2000)) socat.kill();
        socat.waitForFinished(1000);
    }
}

bool SocatPtyPair::Start(int timeoutMs) {
    if (!folder.isValid()) return false;
    socat.start(QStringLiteral("socat"), {QStringLiteral("pty,raw,echo=0,link=") + EditorEnd(),
                                          QStringLiteral("pty,raw,echo=0,link=") + DeviceEnd()});
    if (!socat.waitForStarted(timeoutMs)) return false;
    QElapsedTimer waited;
    waited.start();
    // The links appear a few milliseconds after socat starts.
    while (!(QFileInfo::exists(EditorEnd()) && QFileInfo::exists(DeviceEnd()))) {
        // Start fails if the links have not appeared within timeoutMs after socat started, or if
        // socat exits first.
        if (waited.elapsed() > timeoutMs || socat.state() == QProcess::NotRunning) return false;
        QThread::msleep(5);
    }
    return true;
}
