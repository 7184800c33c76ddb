#include "frame_reader.h"

#include <algorithm>
#include <utility>

#include "frame_crc.h"

FrameReader::FrameReader(QVector<FrameKind> kindList, int bound)
    : kinds(std::move(kindList)), bound(bound) {
    Q_ASSERT(!kinds.isEmpty() && kinds.size() <= 32);
    enabled = kinds.size() == 32 ? ~0u : (1u << kinds.size()) - 1;
    for (int k = 0; k < kinds.size(); ++k) {
        const FrameKind& kind = kinds[k];
        Q_ASSERT(!kind.head.isEmpty() && (kind.length > 0 || kind.lengthOf));
        kindsByHeadByte[static_cast<uint8_t>(kind.head[0])] |= 1u << k;
        if (k > 0 && kind.headAt != commonHeadAt) commonHeadAt = -1;
        if (k == 0) commonHeadAt = kind.headAt;
        longestHeadSpan = std::max(longestHeadSpan, kind.headAt + int(kind.head.size()));
    }
}

void FrameReader::Enable(int kind, bool on) {
    if (on)
        enabled |= 1u << kind;
    else
        enabled &= ~(1u << kind);
}

void FrameReader::Append(const QByteArray& bytes) {
    if (begin > 0) {
        buffer.remove(0, begin);
        begin = 0;
    }
    buffer.append(bytes);
    received += bytes.size();
}

void FrameReader::Append(const QByteArray& bytes, qint64 arrivedMs) {
    if (bytes.isEmpty()) return;
    if (silenceMs > 0 && Size() > 0 && arrivedMs - lastArrivalMs >= silenceMs) Drop(Size());
    lastArrivalMs = arrivedMs;
    Append(bytes);
}

void FrameReader::Clear() {
    buffer.clear();
    begin = 0;
}

void FrameReader::Drop(int count) {
    begin += count;
    dropped += count;
}

FrameReader::Match FrameReader::HeadAt(int kind, int at) const {
    if (!(enabled & (1u << kind))) return Match::No;
    const FrameKind& k = kinds[kind];
    const int headStart = at + k.headAt;
    const int present = std::min(int(buffer.size()) - headStart, int(k.head.size()));
    if (present <= 0) return Match::Partly;
    if (!std::equal(k.head.begin(), k.head.begin() + present, buffer.constData() + headStart))
        return Match::No;
    return present == k.head.size() ? Match::Whole : Match::Partly;
}

int FrameReader::KindAt(int at) const {
    for (int k = 0; k < kinds.size(); ++k)
        if (HeadAt(k, at) == Match::Whole) return k;
    return -1;
}

int FrameReader::FindHead(int from, int to) const {
    const char* data = buffer.constData();
    if (commonHeadAt >= 0) {
        // Every head at the same place: one look at a byte rules most starts out.
        to = std::min(to, int(buffer.size()) - commonHeadAt);
        for (int at = from; at < to; ++at) {
            if ((kindsByHeadByte[static_cast<uint8_t>(data[at + commonHeadAt])] & enabled) &&
                KindAt(at) >= 0)
                return at;
        }
        return -1;
    }
    for (int at = from; at < to; ++at)
        if (KindAt(at) >= 0) return at;
    return -1;
}

// The head's bytes that have come so far match, and the rest has yet to come.
bool FrameReader::HeadMayStartAt(int at) const {
    for (int k = 0; k < kinds.size(); ++k)
        if (HeadAt(k, at) == Match::Partly) return true;
    return false;
}

int FrameReader::FirstHeadMayStartAt(int from, int to) const {
    while (from < to && !HeadMayStartAt(from)) ++from;
    return from;
}

FrameReader::Shape FrameReader::ShapeAt(int at, Found* found) const {
    const char* data = buffer.constData() + at;
    const int available = buffer.size() - at;
    const int kind = KindAt(at);
    if (kind < 0) return Shape::Bad;
    const FrameKind& k = kinds[kind];
    const int length = k.length > 0 ? k.length : k.lengthOf(data, available);
    *found = Found{kind, std::max(length, 0)};
    if (length < 0 || length > bound) return Shape::Bad;
    if (length == 0 || available < length) return Shape::Waiting;
    if (k.hasCrc) {
        return CheckFrameCrc(reinterpret_cast<const uint8_t*>(data), length - 2) ? Shape::Whole
                                                                                 : Shape::Bad;
    }
    // Only whole heads count: a frame whose last bytes look like the start of a head is taken
    // at once, or a scan poll would wait for bytes the next poll's reply brings.
    return FindHead(at + 1, at + length) >= 0 ? Shape::Bad : Shape::Whole;
}

// A head's verdict changes only while its frame waits: a head whose frame is bad stays bad, and
// a start whose head bytes have all come and match none stays no head. So the heads that
// waited are looked at again once their bytes may have come, and the other starts only once.
int FrameReader::WholeFrameInside(int at) {
    const qint64 frameAt = received - (buffer.size() - at);
    if (innerScan.frameAt != frameAt || innerScan.enabled != enabled)
        innerScan = InnerScan{frameAt, enabled};
    const int waited = WaitedFrameNowWhole(at);
    return waited >= 0 ? waited : NewWholeFrame(at);
}

// A frame whose length is known waits for its last byte; one whose length is not yet known
// is looked at again with the next byte.
FrameReader::WaitingHead FrameReader::Waiting(int offset, const Found& found, int available) {
    return {offset, found.length > 0 ? offset + found.length : available + 1};
}

int FrameReader::WaitedFrameNowWhole(int at) {
    const int available = buffer.size() - at;
    QVector<WaitingHead>& waiting = innerScan.waiting;
    for (int i = 0; i < waiting.size(); ++i) {
        if (waiting[i].decidedBy > available) continue;
        Found found;
        switch (ShapeAt(at + waiting[i].offset, &found)) {
            case Shape::Whole:
                return at + waiting[i].offset;
            case Shape::Bad:
                waiting.remove(i--);
                break;
            case Shape::Waiting:
                waiting[i] = Waiting(waiting[i].offset, found, available);
                break;
        }
    }
    return -1;
}

int FrameReader::NewWholeFrame(int at) {
    const int available = buffer.size() - at;
    // Starts from here on may still wait for bytes of their head.
    const int headsComplete = available - longestHeadSpan + 1;
    for (int p = FindHead(at + innerScan.settled, buffer.size()); p >= 0;
         p = FindHead(p + 1, buffer.size())) {
        Found found;
        const Shape shape = ShapeAt(p, &found);
        if (shape == Shape::Whole) return p;
        if (shape == Shape::Waiting && p - at < headsComplete)
            innerScan.waiting.append(Waiting(p - at, found, available));
    }
    innerScan.settled = std::max(innerScan.settled, headsComplete);
    return -1;
}

bool FrameReader::Next(ReadFrame* frame) {
    for (;;) {
        const int at = FindHead(begin, buffer.size());
        if (at < 0) {
            // Keep only what may still start a head.
            int keep = std::max(begin, int(buffer.size()) - longestHeadSpan + 1);
            while (keep < buffer.size() && !HeadMayStartAt(keep)) ++keep;
            Drop(keep - begin);
            return false;
        }
        Drop(at - begin);
        Found found;
        switch (ShapeAt(begin, &found)) {
            case Shape::Whole: {
                frame->kind = found.kind;
                frame->bytes = buffer.mid(begin, found.length);
                begin += found.length;
                frame->behind = buffer.size() - begin;
                return true;
            }
            case Shape::Bad: {
                // Up to the first head inside it, or the whole frame; a head that is no frame
                // at all goes by its first byte. A frame start at the end whose head has yet to
                // come, whole or in part, stays: a torn frame's bytes and the next one's first
                // may look like a head, and a Modbus reply's address comes before its head.
                const int end = std::min(begin + std::max(found.length, 1), int(buffer.size()));
                int inner = FindHead(begin + 1, end);
                if (inner < 0) inner = FirstHeadMayStartAt(begin + 1, end);
                Drop(inner - begin);
                break;
            }
            case Shape::Waiting: {
                const int whole = WholeFrameInside(begin);
                if (whole >= 0) {
                    Drop(whole - begin);
                    break;
                }
                if (Size() < bound) return false;
                // It cannot complete within the bound: read on from the next head.
                const int next = FindHead(begin + 1, buffer.size());
                Drop((next >= 0 ? next : buffer.size()) - begin);
                break;
            }
        }
    }
}
