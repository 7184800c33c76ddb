#pragma once

#include <QByteArray>
#include <QList>
#include <QSignalSpy>
#include <QtTest>

#include "link_types.h"
#include "recorded_prompts.h"
#include "serial_comm.h"

// What a link that fell behind its Ethernet stream reads in one arrival, for the links of
// every line (HeadlessLink, or a line's own bare link of the same shape).

// `sweeps` whole sweeps of the stream with `reply` halfway through them and, at the end, the
// first bytes of the next frame.
inline QByteArray StreamBacklog(const QList<QByteArray>& sweepFrames, int sweeps,
                                const QByteArray& reply) {
    QByteArray sweep;
    for (const QByteArray& frame : sweepFrames) sweep += frame;
    return sweep.repeated(sweeps / 2) + reply + sweep.repeated(sweeps - sweeps / 2) +
           sweepFrames.first().left(20);
}

// However long the backlog beyond the receive bound, the link reads the same sweeps of it, the
// ones within the bound, and drops the older ones unread; the reply in it is taken, and only
// the frame still arriving stays. A link reading them all takes longer over every arrival the
// further it falls behind, while its requests and time-outs wait.
template <class Link>
void CheckBacklogIsReadWithinTheBound(const QList<QByteArray>& sweepFrames,
                                      const QByteArray& reply) {
    int sweepBytes = 0;
    for (const QByteArray& frame : sweepFrames) sweepBytes += frame.size();
    const int longer = SERIAL_COMM::ReceiveBufferBound / sweepBytes + 2;
    QList<int> announced;
    for (int sweeps : {longer, 10 * longer}) {
        Link l(CONNECT_ETHERNET);
        RecordedPrompts prompts;
        QSignalSpy scans(l.link.get(), &SERIAL_COMM::ReceiveScanfData);
        QSignalSpy parameters(l.link.get(), &SERIAL_COMM::ReceiveParameters);
        l.link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
        l.link->ReceiveBytes(StreamBacklog(sweepFrames, sweeps, reply));
        QCOMPARE(parameters.count(), 1);
        QCOMPARE(l.link->ReceiveBuffer(), sweepFrames.first().left(20));
        announced << scans.count();
    }
    QVERIFY(announced[0] > 0);
    QCOMPARE(announced[1], announced[0]);
}
