#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QtTest>
#include <functional>
#include <memory>

#include "event_wait.h"
#include "link_failure_text.h"
#include "recorded_prompts.h"
#include "scanner_peer.h"
#include "serial_comm.h"
#include "transfer_requests.h"

// What the link stories of every line (LinkBench) share: the outcome a story's row expects,
// and the steps the stories take on the way.

// How far above what a loaded machine needs a story's wait for one request to be answered
// ends; the boxes of a whole transfer are waited for by QTRY_COMPARE_BOXES.
constexpr int StoryStepMs = 30000;

// How a story ends, as its row says: the boxes' texts in order (or, where a text is the
// line's own, such as a product's, their titles), and the cases the link's chunks of
// `chunkTag` carried to the scanner, in order (no tag: the story pins no chunk).
struct StoryEnd {
    QStringList boxes;
    QStringList titles;
    const char* chunkTag = nullptr;
    QList<int> chunks;
};

// Waits for the story's boxes and compares them and its chunks with what its row expects.
#define COMPARE_STORY_END(b, end)                                                      \
    do {                                                                               \
        if ((end).titles.isEmpty())                                                    \
            QTRY_COMPARE_BOXES((b).prompts, Texts, (end).boxes);                       \
        else                                                                           \
            QTRY_COMPARE_BOXES((b).prompts, Titles, (end).titles);                     \
        if ((end).chunkTag) COMPARE_LISTS(CasesOf((b), (end).chunkTag), (end).chunks); \
    } while (false)

// A row of a story table: its name, the transports it runs on, what the scanner and the user
// do in it (ending with COMPARE_STORY_END and the story's own checks) and how it ends.
template <class Bench>
struct LinkStory {
    const char* name;
    QList<const char*> transports;
    void (*story)(Bench&, const StoryEnd&);
    StoryEnd expected;
};

// The rows of a story table, each story on each of its transports.
template <class Bench>
void AddStoryRows(const QList<LinkStory<Bench>>& stories) {
    QTest::addColumn<int>("story");
    QTest::addColumn<QString>("transport");
    for (int s = 0; s < stories.size(); ++s) {
        for (const char* transport : stories[s].transports)
            QTest::addRow("%s, %s", stories[s].name, transport) << s << QString(transport);
    }
}

// The story of the row on a fresh bench for its transport, `prepare` done first.
template <class Bench>
void RunStoryRow(const QList<LinkStory<Bench>>& stories,
                 const std::function<void(Bench&)>& prepare = {}) {
    QFETCH(int, story);
    QFETCH(QString, transport);
    Bench b(transport);
    QVERIFY(b.ready);
    if (prepare) prepare(b);
    stories[story].story(b, stories[story].expected);
}

// Runs `action` as the emulator takes the request number `nth` (from 0) with `tag` from now
// on, before it answers it.
template <class Bench>
void OnRequest(Bench& b, const char* tag, int nth, std::function<void()> action) {
    auto seen = std::make_shared<int>(0);
    const QByteArray wanted(tag);
    QObject::connect(&b.emulator, &ScannerPeer::RequestReceived, b.link.get(),
                     [seen, wanted, nth, action](const QByteArray& taken) {
                         if (taken == wanted && (*seen)++ == nth) action();
                     });
}

// The awaited request times out `count` times; after each but the last the link sends `tag`
// again. Empty when it did; else which resend did not go and what the link sent.
template <class Bench>
QString TimeOutAgain(Bench& b, const char* tag, int count) {
    for (int k = 0; k < count; ++k) {
        const int sent = b.Tags().count(tag);
        b.link->ReadWriteOverTime();
        if (k + 1 < count && !WaitUntil([&] { return b.Tags().count(tag) > sent; }, StoryStepMs))
            return QString("no %1 after time-out %2; sent: %3")
                .arg(tag)
                .arg(k + 1)
                .arg(ListText(b.Tags()));
    }
    return QString();
}

inline QList<int> Twice(const QList<int>& cases) {
    QList<int> both;
    for (int c : cases) both << c << c;
    return both;
}

inline QList<int> Cases(int from, int to) {
    QList<int> cases;
    for (int c = from; c <= to; ++c) cases.append(c);
    return cases;
}

// A product request, sent once the link is idle, is answered: every reply the scanner sent
// before it has been read.
template <class Bench>
bool ProductAnsweredBehind(Bench& b) {
    if (!WaitUntil([&] { return b.link->PendingCmd() == CMD_NONE; }, StoryStepMs)) return false;
    const int boxes = b.prompts.requests.size();
    b.link->SendIfIdle(SERIAL_COMM::IDLE_RPRDA);
    return WaitUntil([&] { return b.prompts.requests.size() > boxes; }, StoryStepMs) &&
           b.prompts.requests.last().title == "Product Message";
}

// The boxes of a story so far, for a failure to name them.
template <class Bench>
QString Boxes(const Bench& b) {
    return "boxes: " + b.prompts.Texts().join(" / ");
}

// What the link stands at, for a story that did not end as it should.
template <class Bench>
QString LinkStandsAt(const Bench& b) {
    const QList<QByteArray> tags = b.Tags();
    return QString("%1; awaited: %2, retry count %3; last requests: %4")
        .arg(b.prompts.Listing())
        .arg(PendingName(b.link->PendingCmd()))
        .arg(b.link->RetryCount())
        .arg(ListText(tags.mid(qMax(0, tags.size() - 12))));
}
