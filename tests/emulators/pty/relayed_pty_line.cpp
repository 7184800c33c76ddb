/*
 * Relays bytes between two socat pty pairs. The program pair's device end and the device pair's
 * editor end are opened here, and readyRead on either one drives a single forwarding step. Lost
 * requests are only counted. Replies beyond the passing budget queue in held until they are
 * released.
 */
#include "relayed_pty_line.h"

bool RelayedPtyLine::Start() {
    if (!programPair.Start() || !devicePair.Start()) return false;
    programSide.setPortName(programPair.DeviceEnd());
    deviceSide.setPortName(devicePair.EditorEnd());
    if (!programSide.open(QIODevice::ReadWrite) || !deviceSide.open(QIODevice::ReadWrite)) {
        return false;
    }
    QObject::connect(&programSide, &QSerialPort::readyRead, &programSide,
                     [this] { ForwardRequests(); });
    QObject::connect(&deviceSide, &QSerialPort::readyRead, &deviceSide,
                     [this] { ForwardReplies(); });
    return true;
}

void RelayedPtyLine::ForwardRequests() {
    const QByteArray bytes = programSide.readAll();
    if (losing) {
        lost += bytes.size();
        return;
    }
    passed.append(bytes);
    deviceSide.write(bytes);
}

void RelayedPtyLine::ForwardReplies() {
    const QByteArray bytes = deviceSide.readAll();
    // For example, with passing 3 and a 5-byte reply, 3 bytes are written, passing drops to 0 and
    // 2 bytes wait in held.
    const int pass = passing < 0 ? bytes.size() : qMin(passing, bytes.size());
    programSide.write(bytes.left(pass));
    if (passing >= 0) passing -= pass;
    held.append(bytes.mid(pass));
    // The release can only happen inside a reply read, so the check runs after each append.
    if (releaseAt >= 0 && held.size() >= releaseAt) ReleaseReplies();
}

void RelayedPtyLine::ReleaseWhenHeld(int bytes) {
    HoldReplies();
    releaseAt = bytes;
}

void RelayedPtyLine::ReleaseReplies() {
    programSide.write(held);
    held.clear();
    passing = -1;
    releaseAt = -1;
}
