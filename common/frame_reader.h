#pragma once

#include <QByteArray>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>

// One kind of frame a line carries: the bytes that start it and how long it is.
struct FrameKind {
    QByteArray head;     // the bytes every frame of the kind holds...
    int headAt = 0;      // ...this many bytes into it (a Modbus reply's address comes first)
    int length = 0;      // its whole length; 0: lengthOf reads it from the frame
    bool hasCrc = true;  // CRC-16/MODBUS over all but its last two bytes, low byte first
    // For a frame that says its own length: given the frame's first `available` bytes, its
    // whole length; 0 while more bytes are needed to tell, -1 when the bytes are no such frame.
    std::function<int(const char* frame, int available)> lengthOf;

    // A frame of fixed length whose head comes first.
    static FrameKind Fixed(const QByteArray& head, int length, bool hasCrc = true) {
        return FrameKind{head, 0, length, hasCrc, {}};
    }
};

// A whole frame as the reader hands it over.
struct ReadFrame {
    int kind = -1;     // the position of its kind in the reader's list
    QByteArray bytes;  // the whole frame
    int behind = 0;    // how many bytes came after it and are still to be read
};

// The one reader of a line's bytes. Frames come out in the order they arrived, whatever their
// kind, so a reply is never read ahead of one that came before it.
//
// A frame is taken when it is whole: with a good CRC whatever its payload holds, or, for a kind
// without a CRC, where no other frame's head starts inside it. A torn or damaged frame costs
// only its own bytes: where its CRC fails, or another head starts inside a frame without a CRC,
// the reader drops the bytes up to that head and reads on from it; where a frame still waits
// for its bytes and a whole frame starts inside it, the waiting frame was torn and goes the
// same way, so a fragment never holds up the frames behind it. Bytes that start no frame are
// dropped, and so is a frame longer than `bound` or one that cannot complete within it.
// On a line whose device sends each frame in one go, a frame ends at a silence: bytes held
// that are no whole frame yet when the line was silent for a set time before the next bytes
// came were a torn frame's, and go (EndFramesAtSilence).
class FrameReader {
public:
    FrameReader(QVector<FrameKind> kinds, int bound);

    // Only the kinds switched on are read; all are at first.
    void Enable(int kind, bool on);
    // From now on, bytes held across a silence of `ms` or more go when the next bytes come;
    // the arrivals then say when they came.
    void EndFramesAtSilence(int ms) { silenceMs = ms; }
    void Append(const QByteArray& bytes);
    // Bytes that came at `arrivedMs` on a steady clock.
    void Append(const QByteArray& bytes, qint64 arrivedMs);
    // The earliest whole frame, taken out; false when none is whole yet.
    bool Next(ReadFrame* frame);
    void Clear();
    // The bytes held that are no frame yet.
    int Size() const { return buffer.size() - begin; }
    QByteArray Held() const { return buffer.mid(begin); }
    // How many bytes were dropped as torn, damaged or no frame at all, since the start.
    qint64 DroppedBytes() const { return dropped; }

private:
    // What the bytes at a frame start hold.
    enum class Shape { Whole, Waiting, Bad };
    struct Found {
        int kind = -1;
        int length = 0;  // 0 while its length is not known yet
    };

    // How much of the head of `kind` stands at frame start `at`: none, the bytes come so far,
    // or all of it.
    enum class Match { No, Partly, Whole };
    Match HeadAt(int kind, int at) const;
    int FindHead(int from, int to) const;  // the first frame start in [from, to), or -1
    int KindAt(int at) const;              // the kind whose head is at frame start `at`, or -1
    bool HeadMayStartAt(int at) const;     // more bytes may still complete a head there
    // The first of `from`..`to` where more bytes may still complete a head; `to` where there
    // is none.
    int FirstHeadMayStartAt(int from, int to) const;
    Shape ShapeAt(int at, Found* found) const;
    int WholeFrameInside(int at);     // the first whole frame behind `at`, or -1
    int WaitedFrameNowWhole(int at);  // of the heads whose frames waited, or -1
    int NewWholeFrame(int at);        // at the starts not yet looked at, or -1
    void Drop(int count);

    QVector<FrameKind> kinds;
    uint32_t enabled;
    int bound;
    int longestHeadSpan = 0;                      // headAt + head size, the most of any kind
    std::array<uint32_t, 256> kindsByHeadByte{};  // a bit per kind, by the first byte of its head
    int commonHeadAt = 0;  // where every kind's head sits, or -1 where they differ
    QByteArray buffer;
    int begin = 0;  // the bytes in front of it were read
    qint64 dropped = 0;
    int silenceMs = 0;  // 0: no silence ends a frame
    qint64 lastArrivalMs = 0;
    qint64 received = 0;  // bytes appended since the start

    // The look for a whole frame inside the waiting one, kept from one arrival to the next so
    // each arrival looks only at new bytes. Offsets count from the waiting frame's start.
    struct WaitingHead {
        int offset;
        int decidedBy;  // its verdict cannot change before the bytes reach this offset
    };
    struct InnerScan {
        qint64 frameAt = -1;  // the waiting frame's place in the line's bytes
        uint32_t enabled = 0;
        int settled = 1;               // the starts before it are no whole frame and never will be,
        QVector<WaitingHead> waiting;  // but for these heads, whose frames wait for their bytes
    };
    InnerScan innerScan;
    static WaitingHead Waiting(int offset, const Found& found, int available);
};
