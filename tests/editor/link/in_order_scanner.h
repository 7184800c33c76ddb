#pragma once

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <deque>

#include "scanner_emulator.h"

// The scanner of the randomized link check: it answers the link's frames in the order they
// came, each after its own latency, through the emulator, which stores what is written (the
// areas of each case, the case record, the parameters, the LED display). On the way it loses
// requests (nothing stored, nothing answered) and replies (stored, not answered), puts a
// damaged copy ahead of a reply or damages the reply itself (a bad CRC), splits replies into
// pieces, tears some (their first part comes, the rest never does) and refuses some chunks.
// It may be switched off for a while: it hears nothing, and what was on its way is lost.
// The line may stall: it holds what the link sends until the stall ends, and the
// scanner then answers all of it, late and in order. Every reply says which send it answers, and
// every product reply carries a serial number of its own, so a checker can tell which request a
// reply the link took was made for. Time is the caller's: it hands each frame over with the time it
// went, and takes the pieces when they are due.
class InOrderScanner {
public:
    struct Odds {
        double latencyMin = 0.2;  // of the reply time-out
        double latencyMax = 3.5;
        int requestLostPerMille = 30;
        int replyLostPerMille = 30;
        int damagedInsteadPerMille = 20;
        int damagedAheadPerMille = 50;
        int splitPerMille = 250;
        int tornPerMille = 0;
        int chunkRefusedPerMille = 0;  // a chunk write not stored, its reply a flash error
    };
    // A reply the scanner made: the send it answers and, for a product reply, its serial.
    struct Reply {
        int send = 0;
        QByteArray frame;
        int serialNumber = -1;
    };
    // Bytes on their way to the link. `completes`: the last piece of reply `reply`, whole and
    // undamaged once it is in.
    struct Piece {
        qint64 atMs = 0;
        QByteArray bytes;
        int reply = -1;
        bool completes = false;
        bool damaged = false;
        bool held = false;  // by a stall of the line
        bool torn = false;  // the first part of a reply whose rest never comes
    };

    InOrderScanner(ScannerLine line, int replyTimeoutMs, quint32 seed, const Odds& odds);

    // The link wrote `frame` as its send number `send`, at `nowMs`.
    void Take(const QByteArray& frame, int send, qint64 nowMs);

    bool HasPiece() const { return !pieces.empty(); }
    qint64 NextPieceAt() const { return pieces.front().atMs; }
    Piece TakePiece();
    // A new connection: nothing still on its way from the old one arrives.
    void DropUndelivered(qint64 nowMs);
    // From `nowMs` until `untilMs` nothing arrives: what is on its way comes at `untilMs` at
    // the earliest, and what the link sends meanwhile reaches the scanner only then.
    void Stall(qint64 nowMs, qint64 untilMs);
    // Off, the scanner hears nothing and what it had not yet sent is lost; on, it answers
    // again, on a line that does what `line` says from then on.
    void SwitchOff(qint64 nowMs);
    void SwitchOn(const Odds& line) {
        off = false;
        odds = line;
    }
    const Odds& Line() const { return odds; }

    const Reply& ReplyAt(int index) const { return replies[index]; }
    // What the scanner would answer a short read request of `tag` now, for the checker.
    QByteArray Peek(const char* tag);

    ScannerEmulator emulator;

private:
    static constexpr int LinkChannel = 0;
    static constexpr int PeekChannel = 1;

    QByteArray Answer(int channel, const QByteArray& frame);
    void Schedule(int reply, qint64 nowMs);
    static QByteArray Damaged(QByteArray frame);
    bool Chance(int perMille) { return int(random.bounded(1000)) < perMille; }

    int replyTimeoutMs;
    Odds odds;
    QRandomGenerator random;
    QList<Reply> replies;
    std::deque<Piece> pieces;  // in the order they go
    qint64 lastPieceAtMs = 0;  // the next reply goes after this
    qint64 stallUntilMs = 0;
    QByteArray transmitted;
    int transmittedChannel = -1;
    uint16_t serialNumber = 0;
    bool off = false;
};
