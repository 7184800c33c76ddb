#include "socat_pty_pair.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

SocatPtyPair::SocatPtyPair() = default;

SocatPtyPair::~SocatPtyPair() { Stop(); }

void SocatPtyPair::Stop() {
    if (socat.state() != QProcess::NotRunning) {
        socat.terminate();
        if (!socat.waitForFinished(2000)) socat.kill();
        socat.waitForFinished(1000);
    }
}

bool SocatPtyPair::Start(int timeoutMs, bool record) {
    if (!folder.isValid()) return false;
    QStringList arguments{QStringLiteral("pty,raw,echo=0,link=") + EditorEnd(),
                          QStringLiteral("pty,raw,echo=0,link=") + DeviceEnd()};
    // -x dumps every byte in hexadecimal on socat's error channel.
    if (record) arguments.prepend(QStringLiteral("-x"));
    socat.setProcessChannelMode(record ? QProcess::SeparateChannels
                                       : QProcess::ForwardedErrorChannel);
    socat.start(QStringLiteral("socat"), arguments);
    if (!socat.waitForStarted(timeoutMs)) return false;
    QElapsedTimer waited;
    waited.start();
    // The links appear a few milliseconds after socat starts.
    while (!(QFileInfo::exists(EditorEnd()) && QFileInfo::exists(DeviceEnd()))) {
        if (waited.elapsed() > timeoutMs || socat.state() == QProcess::NotRunning) return false;
        QThread::msleep(5);
    }
    return true;
}

QByteArray SocatPtyPair::ToDevice() { return Recorded('>'); }

QByteArray SocatPtyPair::ToEditor() { return Recorded('<'); }

// Each chunk of the dump is a header line ("> date time  length=n from=.. to=..") and
// lines of hexadecimal bytes, each beginning with a blank.
QByteArray SocatPtyPair::Recorded(char direction) {
    dump.append(socat.readAllStandardError());
    const QByteArray complete = dump.left(dump.lastIndexOf('\n') + 1);
    QByteArray bytes;
    bool inChunk = false;
    for (const QByteArray& line : complete.split('\n')) {
        if (line.startsWith('>') || line.startsWith('<')) {
            inChunk = line.at(0) == direction;
        } else if (inChunk && line.startsWith(' ')) {
            bytes.append(QByteArray::fromHex(line.trimmed()));
        } else {
            inChunk = false;
        }
    }
    return bytes;
}
