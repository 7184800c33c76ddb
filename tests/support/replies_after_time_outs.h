#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>
#include <memory>

#include "scanner_peer.h"
#include "serial_comm.h"

// Time-outs come when the test says (ReadWriteOverTime), never by the clock; nor does a reply
// on a slow machine count as lost, or a request wait long enough to give up.
inline void TestDecidesTimeOuts(SERIAL_COMM& link) { link.SetReplyTimeoutMs(24 * 60 * 60 * 1000); }

// From now on the scanner answers the requests of `tag` (all: empty) numbered in `firstSends`
// (counting first sends from 0; all: empty) only after their time-out, which the test brings
// as the scanner takes the request: the reply to the first send comes just in front of the
// reply to the resend, as from a scanner slower than the link's time-out. The order is the
// test's, whatever the machine's speed. The stream switch, which awaits no reply, is left
// alone. Call TestDecidesTimeOuts first.
inline void RepliesAfterTheirTimeOuts(ScannerPeer& scanner, SERIAL_COMM& link,
                                      const QByteArray& tag = {},
                                      const QList<int>& firstSends = {}) {
    auto counted = std::make_shared<int>(0);
    QObject::connect(&scanner, &ScannerPeer::RequestReceived, &link,
                     [&scanner, &link, counted, tag, firstSends](const QByteArray& taken) {
                         if (taken == "RAuto" || (!tag.isEmpty() && taken != tag)) return;
                         if (link.RetryCount() > 0) {
                             scanner.ReleaseHeld();
                             return;
                         }
                         const int nth = (*counted)++;
                         if (!firstSends.isEmpty() && !firstSends.contains(nth)) return;
                         scanner.AddFault({taken, EmulatorFault::Hold, 0, 0, 1});
                         link.ReadWriteOverTime();
                     });
}
