#pragma once

#include <QtTest>

#include "serial_comm.h"

// What becomes of the retry count when a project is opened or saved (StopOverTimer): the
// line's choice.
enum class RetryCountAtStop { Ends, Kept };

// Opening or saving a project on an idle link starts no time-out. The request still awaited
// keeps one, counted afresh: stopped for good, the link would wait for its reply for ever.
// `Link` is a link without devices, built from a connection type.
template <class Link>
void CheckStopOverTimer(RetryCountAtStop count) {
    Link l(CONNECT_SERIAL);
    l.link->StopOverTimer();
    QVERIFY(!l.link->OverTimerRunning());
    l.link->SendIfIdle(SERIAL_COMM::IDLE_RPRDA);
    l.link->ReadWriteOverTime();
    QCOMPARE(l.link->RetryCount(), 1);
    l.link->StopOverTimer();
    QCOMPARE(l.link->RetryCount(), count == RetryCountAtStop::Ends ? 0 : 1);
    QCOMPARE(l.link->PendingCmd(), CMD_RPRDA);
    QVERIFY(l.link->OverTimerRunning());
}
