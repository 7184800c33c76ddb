/*
 * Cut copies the bytes between cut frames into kept; Finish adds the tail and swaps kept into the
 * buffer.
 */
#include "stream_pass.h"

// Example: with a 100-byte buffer and a window of 40, frames at offset 60 or later are fresh.
StreamPass::StreamPass(QByteArray& buffer, int window)
    : buffer(buffer), freshFrom(buffer.size() - window) {}

void StreamPass::Cut(int at, int length) {
    Q_ASSERT(at >= keptUpTo && length > 0 && at + length <= buffer.size());
    kept.append(buffer.constData() + keptUpTo, at - keptUpTo);
    keptUpTo = at + length;
    cutAny = true;
}

bool StreamPass::Finish() {
    if (!cutAny) return false;
    kept.append(buffer.constData() + keptUpTo, buffer.size() - keptUpTo);
    buffer.swap(kept);
    return true;
}
