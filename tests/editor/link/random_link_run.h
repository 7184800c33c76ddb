#pragma once

#include <QString>

// One random sequence of presses against the in-order scanner (in_order_scanner.h), on
// virtual time, through the real link of the build it is compiled with, at the build's own
// reply time-out.
struct RandomLinkSettings {
    QString transport;  // "pty" (the serial line), "tcp" or "udp"
    quint32 seed = 1;
    int presses = 10;
    bool trace = false;  // every event on the debug output, to follow a failing seed
};

// What the sequence came to: `fault` is empty when every check held after every event.
struct RandomLinkVerdict {
    QString fault;
    int step = 0;       // presses made when it happened (0: only the connect)
    qint64 atMs = 0;    // on the virtual clock
    int replies = 0;    // the link took, for the count in the report
    int transfers = 0;  // completed read-alls and write-alls
    // What the sequence reached, so the report can show that every rule was met.
    QString scenario;        // what it did besides random presses
    int controlReplies = 0;  // "SCtrl" replies the link took
    int stalledReplies = 0;  // replies that came after a stall of the line
    int staleChunks = 0;     // chunks read before a write of their case, come while a
                             // later read of that case was asked
    int warnings = 0;        // the give-up's warnings
    int sharedReads = 0;     // reads that brought more than one whole reply
    int tornReplies = 0;     // replies whose first part came and the rest never
    int refusedChunks = 0;   // refusals of a write-all's chunk the link took
    int silentCancels = 0;   // transfers closed while the scanner was off
    // First presses after a dead spell that the scanner answered, and those of them that got
    // their box: where it came back on its usual line, and on a gentle one.
    int firstPressesBackAnswered = 0;
    int firstPressesBackBoxed = 0;
    int firstPressesBackGentleAnswered = 0;
    int firstPressesBackGentleBoxed = 0;
};

RandomLinkVerdict RunRandomLinkSequence(const RandomLinkSettings& settings);
