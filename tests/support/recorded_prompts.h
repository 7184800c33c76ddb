#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <QTest>
#include <functional>

#include "event_wait.h"
#include "failure_text.h"
#include "user_prompt.h"

// Now, on the clock the boxes are stamped with.
inline qint64 MonotonicMs() {
    QElapsedTimer clock;
    clock.start();
    return clock.msecsSinceReference();
}

// The earliest a box may follow the start of a time-out of `timeoutMs`: Qt's coarse timers
// may fire up to 5 % early. A loaded machine only makes boxes later, so this lower bound,
// measured from a stamp taken before the time-out started, holds wherever the tests run.
constexpr qint64 EarliestMs(qint64 timeoutMs) { return timeoutMs * 95 / 100; }

// Stands in for the user at every message box while it lives: keeps each request and
// answers it with the next queued answer, or with `reply` when none is queued.
class RecordedPrompts : public PromptAnswerer {
public:
    // A box as it was asked for, and when (QElapsedTimer's monotonic milliseconds).
    struct Asked : PromptRequest {
        qint64 atMs = 0;
    };

    RecordedPrompts() { InstallPromptAnswerer(this); }
    ~RecordedPrompts() override { InstallPromptAnswerer(nullptr); }
    RecordedPrompts(const RecordedPrompts&) = delete;
    RecordedPrompts& operator=(const RecordedPrompts&) = delete;

    QMessageBox::StandardButton answer(const PromptRequest& request) override {
        requests << Asked{request, MonotonicMs()};
        if (whileShown) whileShown();
        return answers.isEmpty() ? reply : answers.dequeue();
    }

    QStringList Titles() const {
        QStringList titles;
        for (const Asked& r : requests) titles << r.title;
        return titles;
    }
    QStringList Texts() const {
        QStringList texts;
        for (const Asked& r : requests) texts << r.text;
        return texts;
    }
    // "title | text" of every box so far.
    QStringList Shown() const {
        QStringList shown;
        for (const Asked& r : requests) shown << r.title + " | " + r.text;
        return shown;
    }
    // Waits until `count` boxes have been asked for.
    bool WaitForCount(int count, int timeoutMs = 5000) const {
        return WaitUntil([&] { return requests.size() >= count; }, timeoutMs);
    }
    // Every box so far on one line, for a failure message.
    QString Listing() const {
        const QStringList shown = Shown();
        return shown.isEmpty() ? QString("no box")
                               : "boxes: " + shown.join(" / ").replace('\n', ' ');
    }

    // How long QTRY_COMPARE_BOXES waits for the boxes it expects: far above what a loaded
    // two-core machine needs for a whole transfer; it only ends the wait of a failing test.
    static constexpr int ExpectedBoxesWaitMs = 120000;
    // A box a reply brings shows from the event loop once the receive routine has read
    // everything: a check that nothing (more) shows lets the event loop run this long first.
    static constexpr int PendingBoxesMs = 100;
    static void LetPendingBoxesShow() { RunEventsFor(PendingBoxesMs); }

    QList<Asked> requests;
    QQueue<QMessageBox::StandardButton> answers;
    QMessageBox::StandardButton reply = QMessageBox::Ok;
    // Runs while a box is "up", as the events a real modal box lets through would.
    std::function<void()> whileShown;
};

// Waits until as many boxes as expected have been asked for, lets any box still on its way
// show, then requires what `part` (Texts, Titles or Shown) gives to be the expected list; a
// failure lists every box shown and where the lists part.
//   QTRY_COMPARE_BOXES(b.prompts, Texts, {"Parameters Read OK"});
#define QTRY_COMPARE_BOXES(prompts, part, ...)                                               \
    do {                                                                                     \
        const QStringList expectedBoxes_ = __VA_ARGS__;                                      \
        (prompts).WaitForCount(expectedBoxes_.size(), RecordedPrompts::ExpectedBoxesWaitMs); \
        RecordedPrompts::LetPendingBoxesShow();                                              \
        COMPARE_LISTS((prompts).part(), expectedBoxes_);                                     \
    } while (false)
