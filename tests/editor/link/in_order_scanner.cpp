/*
 * Plays a randomized scanner for the link check. Take runs each frame through the emulator, keeps
 * the reply it makes, and Schedule turns that reply into timed pieces on a queue that the caller
 * drains with HasPiece, NextPieceAt and TakePiece. lastPieceAtMs keeps replies in order, and
 * stallUntilMs pushes later replies past a stall. Every loss, damage, split and tear is drawn from
 * the odds with a seeded generator, so the same seed, frames and times give the same pieces.
 */
#include "in_order_scanner.h"

#include <algorithm>

#include "scanner_frames.h"

using namespace ScannerFrame;

namespace {
// A split reply comes in 2 to MaxPieces pieces, each 0 to MaxPieceGapMs ms after the one before.
constexpr int MaxPieces = 4;
constexpr int MaxPieceGapMs = 8;

// The scan replies carry no CRC: damage would only change their values.
bool HasCrc(const QByteArray& frame) {
    const QByteArray tag = frame.left(TagLength);
    return tag != TagRScan && tag != TagRStre;
}
}  // namespace

InOrderScanner::InOrderScanner(ScannerLine line, int replyTimeoutMs, quint32 seed, const Odds& odds)
    : replyTimeoutMs(replyTimeoutMs), odds(odds), random(seed) {
    if (line != emulator.Line()) emulator.SetLine(line);  // each line's start costs 64 chunks
    // The emulator answers at once, in the call that hands it a request.
    QObject::connect(&emulator, &ScannerPeer::Transmit, &emulator,
                     [this](int channel, const QByteArray& bytes) {
                         // Answer sets transmittedChannel before the emulator answers, so each
                         // call gathers only its own channel's reply and a Peek never mixes into a
                         // reply for the link.
                         if (channel == transmittedChannel) transmitted += bytes;
                     });
}

QByteArray InOrderScanner::Answer(int channel, const QByteArray& frame) {
    // Cleared first, so the result holds only this frame's answer; the emulator's request record
    // is cleared too, so it stays empty between frames.
    transmitted.clear();
    transmittedChannel = channel;
    emulator.Receive(channel, frame);
    emulator.requests.clear();
    return transmitted;
}

void InOrderScanner::Take(const QByteArray& frame, int send, qint64 nowMs) {
    // A lost request never reaches the emulator: nothing is stored, and this send gets no Reply.
    if (off || Chance(odds.requestLostPerMille)) return;
    // The fault is added before the frame goes in, with a count of one, so this very chunk is the
    // one refused.
    if (frame.startsWith(TagWArea) && Chance(odds.chunkRefusedPerMille))
        emulator.AddFault({TagWArea, EmulatorFault::Refuse, STATUS_FLASH_ERROR, 0, 1});
    Reply reply{send, {}, -1};
    if (frame.startsWith(TagRPrda)) {
        emulator.product.serialNumber = ++serialNumber;
        reply.serialNumber = serialNumber;
    }
    reply.frame = Answer(LinkChannel, frame);
    if (reply.frame.isEmpty()) return;  // "RAuto" is answered by the stream alone
    // The reply is kept before the loss draw, so a lost reply still has its index for ReplyAt but
    // no pieces.
    replies.append(reply);
    if (Chance(odds.replyLostPerMille)) return;
    Schedule(replies.size() - 1, nowMs);
}

// One reply after the other: a reply goes after its latency, and never before the last piece
// of the reply before it.
void InOrderScanner::Schedule(int reply, qint64 nowMs) {
    const QByteArray& frame = replies[reply].frame;
    // Most replies come well within the time-out, some late, a few near the latest.
    const double spread = random.generateDouble();
    // Squaring the spread favours low latencies: with the default odds, a spread of 0.5 gives 0.2
    // + 0.25 × 3.3 = 1.025 time-outs.
    const double latency = odds.latencyMin + spread * spread * (odds.latencyMax - odds.latencyMin);
    const bool held = nowMs < stallUntilMs;
    // During a stall the latency counts from the stall's end. For example, now 100, stall until
    // 500, latency 0.5 of a 200 ms time-out gives 600, or lastPieceAtMs if that is later.
    const qint64 reachedMs = std::max(nowMs, stallUntilMs);
    qint64 at = std::max(lastPieceAtMs, reachedMs + qint64(latency * replyTimeoutMs));
    const bool damageable = HasCrc(frame);
    if (damageable && Chance(odds.damagedAheadPerMille)) {
        pieces.push_back({at, Damaged(frame), reply, false, true, held});
        at += random.bounded(MaxPieceGapMs + 1);
    }
    // Only the damaged copy goes, with no completing piece, so this reply never arrives whole.
    if (damageable && Chance(odds.damagedInsteadPerMille)) {
        pieces.push_back({at, Damaged(frame), reply, false, true, held});
        lastPieceAtMs = at;
        return;
    }
    if (Chance(odds.tornPerMille)) {
        // The cut lies in [1, size), so the torn part is never empty and never the whole frame.
        const int cut = int(random.bounded(1, frame.size()));
        pieces.push_back({at, frame.left(cut), reply, false, false, held, true});
        lastPieceAtMs = at;
        return;
    }
    const int count = Chance(odds.splitPerMille) ? int(random.bounded(2, MaxPieces + 1)) : 1;
    QList<int> cuts;
    while (cuts.size() < count - 1) {
        const int cut = int(random.bounded(1, frame.size()));
        // Distinct cuts, so no piece is empty.
        if (!cuts.contains(cut)) cuts.append(cut);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.append(frame.size());
    int from = 0;
    for (int i = 0; i < cuts.size(); ++i) {
        if (i > 0) at += random.bounded(MaxPieceGapMs + 1);
        const bool last = i + 1 == cuts.size();
        pieces.push_back({at, frame.mid(from, cuts[i] - from), reply, last, false, held});
        from = cuts[i];
    }
    lastPieceAtMs = at;
}

InOrderScanner::Piece InOrderScanner::TakePiece() {
    // Needs a queued piece, because taking the front of an empty deque is undefined.
    Piece piece = pieces.front();
    pieces.pop_front();
    return piece;
}

void InOrderScanner::DropUndelivered(qint64 nowMs) {
    pieces.clear();
    // Later replies are timed from now rather than from the dropped pieces' times.
    lastPieceAtMs = nowMs;
}

void InOrderScanner::SwitchOff(qint64 nowMs) {
    off = true;
    while (!pieces.empty() && pieces.back().atMs > nowMs) pieces.pop_back();
    lastPieceAtMs = nowMs;
}

void InOrderScanner::Stall(qint64 nowMs, qint64 untilMs) {
    stallUntilMs = std::max(stallUntilMs, untilMs);
    for (Piece& piece : pieces) {
        // Pieces already due before now keep their time.
        if (piece.atMs < nowMs) continue;
        piece.atMs = std::max(piece.atMs, untilMs);
        piece.held = true;
    }
    lastPieceAtMs = std::max(lastPieceAtMs, untilMs);
}

QByteArray InOrderScanner::Peek(const char* tag) {
    return Answer(PeekChannel, BuildShortRequest(tag));
}

QByteArray InOrderScanner::Damaged(QByteArray frame) {
    // XOR with a nonzero value always changes the last byte, so the copy never equals the frame.
    frame[frame.size() - 1] = static_cast<char>(frame.at(frame.size() - 1) ^ 0x5A);
    return frame;
}
