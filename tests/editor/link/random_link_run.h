#pragma once

#include <QString>

// One random sequence of presses against the in-order scanner (in_order_scanner.h), on
// virtual time, through the real link of the build it is compiled with.
struct RandomLinkSettings {
    QString transport;  // "pty" (the serial line), "tcp" or "udp"
    quint32 seed = 1;
    int presses = 10;
    int replyTimeoutMs = 200;
    bool trace = false;  // every event on the debug output, to follow a failing seed
};

// What the sequence came to: `fault` is empty when every check held after every event.
struct RandomLinkVerdict {
    QString fault;
    int step = 0;       // presses made when it happened (0: only the connect)
    qint64 atMs = 0;    // on the virtual clock
    int replies = 0;    // the link took, for the count in the report
    int transfers = 0;  // completed read-alls and write-alls
};

RandomLinkVerdict RunRandomLinkSequence(const RandomLinkSettings& settings);
