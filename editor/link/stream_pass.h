#pragma once

#include <QByteArray>

// One pass of an Ethernet stream reader over the receive buffer. The reader walks the frames
// from front to back and cuts out each one it is done with; the buffer is rebuilt once, when
// the pass finishes, with the bytes between the frames kept in order. A pass so costs what the
// buffer holds however many frames it carries, where cutting each frame out at once moved the
// rest of the buffer every time.
//
// Only the frames that start within the last `window` bytes are read. A link that falls
// behind the stream finds a backlog on its next arrival, and the newer sweeps of it would draw
// over the older ones at once: reading them all made every pass longer than the one before,
// while the link's requests and time-outs waited on the same thread.
class StreamPass {
public:
    StreamPass(QByteArray& buffer, int window);

    // Whether the frame at `at` is to be read; an older one is only cut out.
    bool Fresh(int at) const { return at >= freshFrom; }
    // The frame of `length` bytes at `at` is done with; `at` lies behind the previous cut.
    void Cut(int at, int length);
    // Once, at the end: rebuilds the buffer without the frames cut out; false when there were
    // none.
    bool Finish();

private:
    QByteArray& buffer;
    QByteArray kept;
    const int freshFrom;
    int keptUpTo = 0;  // the bytes from here to the next cut are yet to be kept
    bool cutAny = false;
};
