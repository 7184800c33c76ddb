#pragma once

#include <QtGlobal>

// When a program reads what its line brought. A socket or serial driver hands over all that
// came since the last read; the program reads at its tick, so bytes due within one tick come
// in one read. Behind a serial converter that flushes its buffer every half second to second,
// all that came since its last flush comes in one read. Several replies in one read, then, is
// what a user's line does.
class DriverReads {
public:
    // Reads at every tick of `tickMs`.
    static DriverReads EveryTick(int tickMs) { return DriverReads(tickMs, 0); }
    // A converter that flushes every `flushMs`, first at `phaseMs`.
    static DriverReads Flushing(int flushMs, int phaseMs) { return DriverReads(flushMs, phaseMs); }

    // The read that hands over bytes due at `dueMs`: the first read at or after it.
    qint64 ReadAt(qint64 dueMs) const {
        const qint64 sincePhase = dueMs - phaseMs;
        if (sincePhase <= 0) return phaseMs;
        return phaseMs + (sincePhase + periodMs - 1) / periodMs * periodMs;
    }

private:
    DriverReads(int periodMs, int phaseMs) : periodMs(periodMs), phaseMs(phaseMs) {}

    qint64 periodMs;
    qint64 phaseMs;
};
