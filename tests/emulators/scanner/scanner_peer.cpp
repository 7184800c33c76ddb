/*
 * Implements the wire behaviour shared by every emulated scanner line. TakeRequests cuts each
 * channel's bytes into requests using the line's RequestLength. Each request with a good CRC is
 * logged and announced, given a Delivery from the fault list, answered by the line's Answer, and
 * then dropped, held or sent. Deliver and TransmitPiece count replies under way on each channel,
 * so a sweep from the stream timer never lands between the pieces of a reply.
 */
#include "scanner_peer.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "frame_crc.h"

namespace {
constexpr int PieceGapMs = 3;
constexpr int TagLength = 5;  // every request starts with its five-letter tag
constexpr int DefaultSweepMs = 40;
}  // namespace

ScannerPeer::ScannerPeer(QObject* parent) : QObject(parent) {
    streamTimer.setInterval(DefaultSweepMs);
    connect(&streamTimer, &QTimer::timeout, this, &ScannerPeer::SendSweep);
}

qint64 MonotonicMs() {
    QElapsedTimer now;
    now.start();
    return now.msecsSinceReference();
}

void ScannerPeer::Receive(int channel, const QByteArray& bytes) {
    while (buffers.size() <= channel) buffers.append(QByteArray());
    buffers[channel].append(bytes);
    TakeRequests(channel);
}

void ScannerPeer::AddFault(const EmulatorFault& fault) { faults.append(fault); }
void ScannerPeer::ClearFaults() { faults.clear(); }

QList<QByteArray> ScannerPeer::RequestTags() const {
    QList<QByteArray> tags;
    for (const ReceivedRequest& r : requests) tags.append(r.tag);
    return tags;
}

// Requests follow each other without gaps; bytes that start no request are skipped one by
// one, and a request with a bad CRC is dropped, as a device would.
void ScannerPeer::TakeRequests(int channel) {
    QByteArray& buffer = buffers[channel];
    while (buffer.size() >= TagLength) {
        // A nonzero length means the first five bytes form a known tag. An unknown tag moves the
        // window on by one byte, so a request that follows stray bytes is still found.
        const int length = RequestLength(buffer.left(TagLength));
        if (length == 0) {
            buffer.remove(0, 1);
            continue;
        }
        if (buffer.size() < length) return;
        const QByteArray frame = buffer.left(length);
        buffer.remove(0, length);
        if (!CheckFrameCrc(reinterpret_cast<const uint8_t*>(frame.constData()), length - 2)) {
            continue;
        }
        Handle(channel, frame);
    }
}

void ScannerPeer::Handle(int channel, const QByteArray& frame) {
    const QByteArray tag = frame.left(TagLength);
    // The request is logged and announced before its delivery is planned. A slot on
    // RequestReceived that calls ReleaseHeld therefore sends older held replies ahead of this one.
    requests.append({tag, frame, MonotonicMs(), channel});
    emit RequestReceived(tag);
    const Delivery delivery = PlanDelivery(tag);
    // A hang-up skips Answer, so the request changes no stored state. A Silent reply still goes
    // through Answer, so a silent write is stored.
    if (delivery.hangUp) {
        emit HangUp(channel);
        return;
    }
    const QByteArray reply = Answer(channel, frame, delivery);
    if (reply.isEmpty()) return;
    if (delivery.silent || delivery.hold) emit ReplyKeptBack(tag);
    if (delivery.silent) return;
    // Once a channel holds any reply, later replies on that channel queue behind it, which keeps
    // answers in order.
    if (delivery.hold || held.contains(channel)) {
        held[channel].append({reply, delivery});
        return;
    }
    Deliver(channel, reply, delivery);
}

int ScannerPeer::ReleaseHeld() {
    // The holds end before anything is sent, so replies to requests taken afterwards go straight
    // out.
    const QHash<int, QList<HeldReply>> releasing = std::exchange(held, {});
    int released = 0;
    for (auto channel = releasing.begin(); channel != releasing.end(); ++channel) {
        for (HeldReply waiting : channel.value()) {
            // Split and Late are reset, so a held reply goes out whole and at once; BadCrc and
            // Noise still apply.
            waiting.delivery.pieces = 1;
            waiting.delivery.delayMs = 0;
            Deliver(channel.key(), waiting.reply, waiting.delivery);
            ++released;
        }
    }
    return released;
}

int ScannerPeer::HeldReplies() const {
    int count = 0;
    for (const QList<HeldReply>& waiting : held) count += waiting.size();
    return count;
}

ScannerPeer::Delivery ScannerPeer::PlanDelivery(const QByteArray& tag) {
    Delivery delivery;
    // Every matching fault with turns left applies, in the order added, and a later fault
    // overrides an earlier one on the same field. skip is used up before count, and a negative
    // count never runs out.
    for (EmulatorFault& fault : faults) {
        if (!fault.tag.isEmpty() && fault.tag != tag) continue;
        if (fault.skip > 0) {
            --fault.skip;
            continue;
        }
        if (fault.count == 0) continue;
        if (fault.count > 0) --fault.count;
        switch (fault.kind) {
            case EmulatorFault::Silent:
                delivery.silent = true;
                break;
            case EmulatorFault::BadCrc:
                delivery.badCrc = true;
                break;
            case EmulatorFault::Split:
                // bounded(2, 9) excludes 9, so a random split gives 2 to 8 pieces.
                delivery.pieces = fault.value > 1 ? fault.value : random.bounded(2, 9);
                break;
            case EmulatorFault::Late:
                delivery.delayMs = fault.value;
                break;
            case EmulatorFault::Refuse:
                if (IsWrite(tag)) delivery.refuseStatus = fault.value;
                break;
            case EmulatorFault::Noise:
                delivery.noiseBytes = qMax(0, fault.value);
                break;
            case EmulatorFault::HangUp:
                delivery.hangUp = true;
                break;
            case EmulatorFault::Hold:
                delivery.hold = true;
                break;
        }
    }
    return delivery;
}

void ScannerPeer::Deliver(int channel, QByteArray reply, const Delivery& delivery) {
    if (delivery.badCrc)
        reply[reply.size() - 1] = static_cast<char>(reply.at(reply.size() - 1) ^ 0x5A);
    if (delivery.noiseBytes > 0) reply.prepend(Noise(delivery.noiseBytes));
    // Pieces are capped at one per byte. For example, a 20-byte reply in 3 pieces with no delay
    // might get cuts at 7 and 13: bytes 0–7 go now, 7–13 after 3 ms and 13–20 after 6 ms.
    const int pieces = qBound(1, delivery.pieces, reply.size());
    QList<int> cuts;
    while (cuts.size() < pieces - 1) {
        const int cut = random.bounded(1, reply.size());
        if (!cuts.contains(cut)) cuts.append(cut);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.append(reply.size());
    int from = 0;
    for (int i = 0; i < cuts.size(); ++i) {
        const QByteArray piece = reply.mid(from, cuts[i] - from);
        from = cuts[i];
        const bool first = i == 0;
        const bool last = i + 1 == cuts.size();
        const int at = delivery.delayMs + i * PieceGapMs;
        if (at == 0) {
            TransmitPiece(channel, piece, first, last);
        } else {
            QTimer::singleShot(at, this, [this, channel, piece, first, last] {
                TransmitPiece(channel, piece, first, last);
            });
        }
    }
}

// A scanner writes each reply whole; only the way to the editor cuts it. A sweep due while a reply
// is under way on its channel follows the reply's last piece.
void ScannerPeer::TransmitPiece(int channel, const QByteArray& piece, bool first, bool last) {
    if (first) ++repliesUnderWay[channel];
    emit Transmit(channel, piece);
    if (!last) return;
    --repliesUnderWay[channel];
    // Sends the sweep that SendSweep deferred once the stream channel has no reply under way, if
    // the stream is still on.
    if (channel != streamChannel || !sweepHeld || repliesUnderWay.value(channel) > 0) return;
    sweepHeld = false;
    if (Streaming()) SendSweep();
}

QByteArray ScannerPeer::Noise(int size) {
    QByteArray noise(size, '\0');
    for (char& byte : noise) byte = static_cast<char>(random.bounded(256));
    return noise;
}

bool ScannerPeer::IsWrite(const QByteArray& tag) {
    return tag == "WPara" || tag == "WArea" || tag == "WCase";
}

void ScannerPeer::SwitchStream(int channel, const QByteArray& request, const Delivery& delivery) {
    // Byte 5 is the first byte after the tag. A running timer is left alone, so its interval is
    // not restarted.
    if (request.at(5) == 1 && !delivery.silent) {
        streamChannel = channel;
        if (!streamTimer.isActive()) streamTimer.start();
    } else if (request.at(5) == 0 && !keepsStreaming) {
        streamTimer.stop();
    }
}

void ScannerPeer::SetStreamTiming(int sweepsPerSecond, int perWrite) {
    // For example, 25 sweeps per second gives 40 ms, the starting interval; zero or less counts as
    // one per second.
    streamTimer.setInterval(1000 / qMax(1, sweepsPerSecond));
    framesPerWrite = qMax(1, perWrite);
}

void ScannerPeer::SendSweep() {
    // A sweep that falls due while a reply is still going out in pieces on the stream channel is
    // deferred. TransmitPiece sends it after that reply's last piece.
    if (repliesUnderWay.value(streamChannel) > 0) {
        sweepHeld = true;
        return;
    }
    const QList<QByteArray> frames = SweepFrames();
    // Frames are grouped framesPerWrite to a write: 30 frames at 4 per write go out as 7 writes of
    // 4 and one of 2.
    for (int at = 0; at < frames.size(); at += framesPerWrite) {
        QByteArray bytes;
        for (int k = at; k < qMin(at + framesPerWrite, frames.size()); ++k) bytes += frames[k];
        emit Transmit(streamChannel, bytes);
    }
}
