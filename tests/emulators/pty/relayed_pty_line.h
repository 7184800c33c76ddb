#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QString>

#include "socat_pty_pair.h"

// A serial line whose middle the test steers: two socat pty pairs with a relay between them,
// the program on one end and the device on the other. Requests pass at once, or are lost
// while the test cuts them off; replies pass at once, or wait in order while the test holds
// them, until it lets them go. So a lost request, a late reply and the order in which the
// program sees them are the test's, not the machine's.
class RelayedPtyLine {
public:
    RelayedPtyLine() = default;
    RelayedPtyLine(const RelayedPtyLine&) = delete;
    RelayedPtyLine& operator=(const RelayedPtyLine&) = delete;

    // Starts both pairs and opens the relay's ends; false when that fails.
    bool Start();
    QString EditorEnd() const { return programPair.EditorEnd(); }
    QString DeviceEnd() const { return devicePair.DeviceEnd(); }

    // Replies wait from now on.
    void HoldReplies() { passing = 0; }
    // The next `bytes` bytes of replies pass; the ones after them wait.
    void HoldRepliesAfter(int bytes) { passing = bytes; }
    // Replies wait until at least `bytes` bytes are held; then all go on in one write, and
    // later replies pass.
    void ReleaseWhenHeld(int bytes);
    // Everything held goes on in one write, and later replies pass.
    void ReleaseReplies();
    int HeldBytes() const { return held.size(); }
    QByteArray Held() const { return held; }
    // The replies held become these bytes: a reply damaged on the line, or another in its
    // place.
    void ReplaceHeld(const QByteArray& bytes) { held = bytes; }

    // While set, requests are lost on the way: the device never sees them.
    void LoseRequests(bool lose) { losing = lose; }
    int LostBytes() const { return lost; }
    // Every byte of the requests that reached the device, in order.
    QByteArray ToDevice() const { return passed; }

private:
    void ForwardRequests();
    void ForwardReplies();

    SocatPtyPair programPair;
    SocatPtyPair devicePair;
    QSerialPort programSide;
    QSerialPort deviceSide;
    QByteArray held;
    QByteArray passed;
    int passing = -1;  // bytes of replies that may still pass; -1: all
    int releaseAt = -1;
    bool losing = false;
    int lost = 0;
};
