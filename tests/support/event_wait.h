#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

// Runs the event loop until `predicate` holds or `timeoutMs` have passed; returns whether it
// holds. The loop sleeps only until the next event comes: QTest::qWait and qWaitFor sleep
// 10 ms after each pass, and every hop between the link and an emulator in the same process
// (a request written, taken, answered, read) would wait for one such sleep. The predicate is
// checked at least every `PollMs`, whatever arrives.
template <typename Predicate>
bool WaitUntil(Predicate predicate, int timeoutMs) {
    constexpr int PollMs = 5;
    const QDeadlineTimer deadline(timeoutMs, Qt::PreciseTimer);
    QTimer poll;
    poll.start(PollMs);
    while (!predicate()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Runs the event loop for `ms`, sleeping only until the next event comes.
inline void RunEventsFor(int ms) {
    WaitUntil([] { return false; }, ms);
}
