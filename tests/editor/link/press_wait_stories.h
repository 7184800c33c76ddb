#pragma once

#include <QtTest>

#include "device_frames.h"
#include "failure_text.h"
#include "literal_frame.h"
#include "virtual_time_link.h"

// The user's presses on the link's clock, for the lines with a sensor-control record: what
// ends a request, and how long a press waits for a silent scanner whatever goes before it.

namespace PressWaitStories {
using namespace ScannerFrame;

inline const QString Warning = "Connect OverTimer, Check Connect";
inline const QString ReadAllIncomplete = "The read did not complete; the cases are as before it";
inline const QString WriteAllIncomplete =
    "The write did not complete; the scanner may now hold only part of the new cases";

// The simulation poll with sensor control on: "WSimu" answered, "SCtrl" sent three times and
// answered after its second resend. Its answer ends it as every answer does, the retry count
// with it, so the Product pressed next has four sends of its own: with every reply two and a
// half time-outs late, its reply answers the second resend and shows its box.
inline void SensorControlAnswerEndsItsCount(const QStringList& titles) {
    VirtualTimeLink v;
    v.control.Enable = true;
    v.link->ReadSimulationTime();
    v.Run(SERIAL_COMM::SendTickMs);
    v.link->ReceiveBytes(EncodeSimuReply(SimuReply()));
    v.Run(SERIAL_COMM::SendTickMs);
    v.TimeOut();
    v.TimeOut();
    v.link->ReceiveBytes(LiteralFrame(SensorCtrlLength, {{0, TagSCtrl}}));

    v.link->SensorInformationSlots();
    v.Run(SERIAL_COMM::SendTickMs);
    v.TimeOut();
    v.TimeOut();
    v.Run(EditorBuild::ReplyTimeoutMs / 2);
    v.link->ReceiveBytes(EncodeProductReply({9, 100, 1, 1, 1, 1}));
    COMPARE_LISTS(v.prompts.Titles(), titles);
    COMPARE_LISTS(v.line.tags, (QList<QByteArray>{TagWSimu, TagSCtrl, TagSCtrl, TagSCtrl, TagRPrda,
                                                  TagRPrda, TagRPrda}));
}

// What goes before the Product press: a Reboot pressed while owed product sends hold the
// product back, a Read All pressed with it, or a Read All pressed with it and cancelled
// after one and a half time-outs.
enum class Before { Reboot, ReadAll, CancelledReadAll };

// A scanner silent from the Product press on: the press ends in the warning no later than four
// time-outs after it, whatever goes before it, and the status bar says that it waits from the
// tick that finds it held back or behind a request that timed out, until its request goes or
// the warning comes.
template <Before before>
void PressWaitsItsOwnFourTimeOuts(const QStringList& boxes) {
    VirtualTimeLink v;
    const int timeOut = EditorBuild::ReplyTimeoutMs;
    const int giveUpMs = SERIAL_COMM::GiveUpMs(timeOut);
    if (before == Before::Reboot) {
        v.link->SensorInformationSlots();
        v.Elapse(giveUpMs + SERIAL_COMM::SendTickMs);
        COMPARE_LISTS(v.prompts.Texts(), QStringList{Warning});
        v.prompts.requests.clear();
        v.gaveUpAtMs.clear();
    }
    const int productsBefore = v.line.tags.count(TagRPrda);
    const qint64 pressedAt = v.nowMs;
    v.link->SensorInformationSlots();
    if (before == Before::Reboot) {
        v.Elapse(timeOut / 2);
        v.link->SensorRebootSlots();
    } else {
        v.link->ReadSensorAllDataSlots();
    }
    if (before == Before::CancelledReadAll) {
        v.Elapse(timeOut * 3 / 2);
        v.progress->UserCloses();
    }
    qint64 productSentAt = -1;
    while (v.gaveUpAtMs.isEmpty() && v.nowMs < pressedAt + 3 * giveUpMs) {
        v.Elapse(SERIAL_COMM::SendTickMs);
        if (productSentAt < 0 && v.line.tags.count(TagRPrda) > productsBefore)
            productSentAt = v.nowMs;
    }
    COMPARE_LISTS(v.prompts.Texts(), boxes);
    QStringList late;
    if (v.gaveUpAtMs.isEmpty() || v.gaveUpAtMs.first() - pressedAt > giveUpMs)
        late << "the warning " + (v.gaveUpAtMs.isEmpty()
                                      ? QString("never came")
                                      : QString("came at %1 ms").arg(v.gaveUpAtMs.first()));
    const QString said = v.SaidWaitingUntil(productSentAt >= 0 ? productSentAt : v.nowMs);
    if (!said.isEmpty())
        late << QString("its request went %1; %2")
                    .arg(productSentAt >= 0 ? QString("at %1 ms").arg(productSentAt)
                                            : QString("never"),
                         said);
    QVERIFY2(late.isEmpty(), qPrintable(QString("pressed at %1 ms, ").arg(pressedAt) +
                                        late.join("; ") + "; sent: " + ListText(v.line.tags)));
}

// A parameter write whose four sends the scanner answers only after fifteen time-outs (30 s on
// the base line), far later than any bound the link ever kept on owed replies. A write asked
// for meanwhile, whose request would be lost, may not take the late replies for its own: no box
// says that the parameters were written. Once the late replies have come, the next write goes,
// is lost, and ends in its own time-out warning.
inline void LateWriteReplyAnswersNoLaterWrite(const QStringList& boxes) {
    VirtualTimeLink v;
    const int timeOut = EditorBuild::ReplyTimeoutMs;
    v.link->SendIfIdle(SERIAL_COMM::IDLE_WPARA);
    v.Elapse(15 * timeOut);
    v.link->SendIfIdle(SERIAL_COMM::IDLE_WPARA);
    v.Elapse(timeOut);
    const QByteArray written = BuildStatusReply(TagWPara, STATUS_WRITTEN);
    v.link->ReceiveBytes(written.repeated(SERIAL_COMM::MaxRetries + 1));
    if (v.link->PendingCmd() == CMD_NONE) v.link->SendIfIdle(SERIAL_COMM::IDLE_WPARA);
    v.Elapse(SERIAL_COMM::GiveUpMs(timeOut) + timeOut);
    COMPARE_LISTS(v.prompts.Texts(), boxes);
}

// Presses while the scanner is off: each goes, or waits and goes, and ends in its warning.
inline void PressesLost(VirtualTimeLink& v, int presses) {
    const qint64 bound = v.nowMs + 2 * presses * SERIAL_COMM::GiveUpMs(EditorBuild::ReplyTimeoutMs);
    for (int warned = v.gaveUpAtMs.size() + 1; presses > 0; --presses, ++warned) {
        v.link->SensorInformationSlots();
        while (v.gaveUpAtMs.size() < warned && v.nowMs < bound) v.Elapse(SERIAL_COMM::SendTickMs);
    }
}

// What the scanner sends for a request of the product or the case record.
inline QByteArray ReplyTo(const VirtualTimeLink& v, const QByteArray& tag) {
    if (tag == TagRCase) return EncodeCaseRecord(TagRCase, v.areas.areas);
    if (tag == TagRPrda) return EncodeProductReply({9, 100, 1, 1, 1, 1});
    return QByteArray();
}

// A scanner that answers each request of the product or the case record `latencyMs` after it,
// from the link's next send on, but loses the first `lost` of them. Each step runs one tick
// of the link's clock and then hands the link the replies due.
struct LateScanner {
    LateScanner(VirtualTimeLink& v, int latencyMs, int lost = 0)
        : v(v), latencyMs(latencyMs), lost(lost), asked(int(v.line.tags.size())) {}
    void Step() {
        v.Elapse(SERIAL_COMM::SendTickMs);
        for (; asked < v.line.tags.size(); ++asked) {
            if (lost > 0)
                --lost;
            else
                replies.append({v.nowMs + latencyMs, ReplyTo(v, v.line.tags[asked])});
        }
        while (!replies.isEmpty() && replies.first().first <= v.nowMs) {
            lastReplyMs = v.nowMs;
            v.link->ReceiveBytes(replies.takeFirst().second);
        }
    }
    // Steps until a box shows or `untilMs` on the link's clock.
    void StepUntilABoxOr(qint64 untilMs) {
        while (v.prompts.requests.isEmpty() && v.nowMs < untilMs) Step();
    }

    VirtualTimeLink& v;
    int latencyMs;
    int lost;
    int asked;
    qint64 lastReplyMs = -1;
    QList<QPair<qint64, QByteArray>> replies;
};

// The scanner off for sixteen Product presses, then back, answering each request `quarters`
// quarter time-outs after it and losing the first `lost` requests after the next press. While
// it is off, a press sends one read to ask whether it is back, not a batch that grows with
// every press. Back, the next Product's box comes: a quarter time-out late, after that read
// and one batch of settling reads back to back, three round trips from the press, not a
// round trip for every send still owed; two and a half time-outs late, or with the read lost,
// before the press's time runs out, the press not going among the owed product sends while
// the scanner answers.
template <int quarters, int lost>
void ScannerBackAfterADeadSpell(const QStringList& titles) {
    VirtualTimeLink v;
    constexpr int Presses = 16;
    PressesLost(v, Presses);
    QVERIFY2(v.line.tags.count(TagRCase) < Presses, qPrintable("sent: " + ListText(v.line.tags)));
    v.prompts.requests.clear();
    const int latency = EditorBuild::ReplyTimeoutMs * quarters / 4;
    const int before = v.line.tags.size();
    const qint64 pressedAt = v.nowMs;
    LateScanner scanner(v, latency, lost);
    v.link->SensorInformationSlots();
    scanner.StepUntilABoxOr(pressedAt + 4 * SERIAL_COMM::GiveUpMs(EditorBuild::ReplyTimeoutMs));
    const QString sent = "sent after the press: " + ListText(v.line.tags.mid(before));
    QVERIFY2(v.prompts.Titles() == titles, qPrintable(v.prompts.Listing() + "; " + sent));
    if (quarters > 1 || lost > 0) return;
    const qint64 roundTrip = latency + 2 * SERIAL_COMM::SendTickMs;
    QVERIFY2(v.nowMs - pressedAt <= 3 * roundTrip,
             qPrintable(QString("the box came %1 ms after the press; ").arg(v.nowMs - pressedAt) +
                        sent));
}

// Two Product presses lost while the scanner is off, the second going itself after its
// settling read; Product pressed again hears the reply to its settling read six tenths of a
// time-out after the press, and then nothing. It goes itself once its next settling reads go
// unanswered, and its warning comes no later than four time-outs after that reply: its
// request going does not start four time-outs afresh.
inline void HeldPressHeardThenSilent(const QStringList& boxes) {
    VirtualTimeLink v;
    PressesLost(v, 2);
    v.prompts.requests.clear();
    v.gaveUpAtMs.clear();
    const int timeOut = EditorBuild::ReplyTimeoutMs;
    const int before = v.line.tags.size();
    const qint64 pressedAt = v.nowMs;
    v.link->SensorInformationSlots();
    v.Elapse(SERIAL_COMM::SendTickMs);
    QVERIFY2(v.line.tags.size() == before + 1 && v.line.tags.last() == TagRCase,
             qPrintable("sent after the press: " + ListText(v.line.tags.mid(before))));
    v.Elapse(pressedAt + timeOut * 6 / 10 - v.nowMs);
    const qint64 heardAt = v.nowMs;
    v.link->ReceiveBytes(ReplyTo(v, TagRCase));
    const int productsBefore = v.line.tags.mid(before).count(TagRPrda);
    v.Elapse(3 * SERIAL_COMM::GiveUpMs(timeOut));
    COMPARE_LISTS(v.prompts.Texts(), boxes);
    QVERIFY2(v.line.tags.mid(before).count(TagRPrda) > productsBefore,
             qPrintable("the product never went; sent: " + ListText(v.line.tags.mid(before))));
    QVERIFY2(
        !v.gaveUpAtMs.isEmpty() && v.gaveUpAtMs.first() - heardAt <= SERIAL_COMM::GiveUpMs(timeOut),
        qPrintable(QString("heard at %1 ms, gave up at %2 ms; sent: %3")
                       .arg(heardAt)
                       .arg(v.gaveUpAtMs.value(0, -1))
                       .arg(ListText(v.line.tags.mid(before)))));
}

// Every reply half a time-out late. The scanner goes off 10 ms in: Product and Write All end in
// their warnings; Write All pressed again holds its first chunk behind the owed chunk sends,
// and its settling read is lost; the user closes the progress. The scanner is back at 30 s,
// and Product is pressed at 40 s: the settling read of the cancelled transfer lets it go
// among the owed product sends no more; it settles the line first and shows its box.
inline void CancelWhileSettlingUnanswered(const QStringList& titles) {
    VirtualTimeLink v;
    const int giveUpMs = SERIAL_COMM::GiveUpMs(EditorBuild::ReplyTimeoutMs);
    v.Elapse(10);
    PressesLost(v, 1);
    v.link->WriteSensorAllDataSlots();
    while (v.gaveUpAtMs.size() < 2 && v.nowMs < 4 * giveUpMs) v.Elapse(SERIAL_COMM::SendTickMs);
    const int chunks = v.line.tags.count(TagWArea);
    const int before = v.line.tags.size();
    v.link->WriteSensorAllDataSlots();
    while (v.line.tags.size() == before && v.nowMs < 8 * giveUpMs)
        v.Elapse(SERIAL_COMM::SendTickMs);
    v.progress->UserCloses();
    QVERIFY2(v.line.tags.count(TagWArea) == chunks,
             qPrintable("sent: " + ListText(v.line.tags.mid(before))));
    v.Elapse(30000 - v.nowMs);
    LateScanner scanner(v, EditorBuild::ReplyTimeoutMs / 2);
    while (v.nowMs < 40000) scanner.Step();
    COMPARE_LISTS(v.prompts.Titles(), (QStringList{"Warning", "Warning"}));
    v.prompts.requests.clear();
    const int pressedAfter = v.line.tags.size();
    v.link->SensorInformationSlots();
    scanner.StepUntilABoxOr(v.nowMs + 4 * giveUpMs);
    const QList<QByteArray> sent = v.line.tags.mid(pressedAfter);
    QVERIFY2(v.prompts.Titles() == titles,
             qPrintable(v.prompts.Listing() + "; sent after the press: " + ListText(sent)));
    QVERIFY2(!sent.isEmpty() && sent.first() != TagRPrda,
             qPrintable("went among owed sends at once; sent after the press: " + ListText(sent)));
}

// Sixteen Product presses lost while the scanner is off, then back, answering each request a
// time-out and a half after it. Product pressed again: its one read to ask whether the scanner
// is back, then one batch of settling reads, whose replies come after the next time-out. No
// read goes at that time-out while the batch may still answer: the batch would only grow the
// backlog that holds the press. Its box comes.
inline void SlowScannerGetsNoSecondBatch(const QStringList& titles) {
    VirtualTimeLink v;
    PressesLost(v, 16);
    v.prompts.requests.clear();
    const int timeOut = EditorBuild::ReplyTimeoutMs;
    LateScanner scanner(v, timeOut * 3 / 2);
    const int before = v.line.tags.size();
    v.link->SensorInformationSlots();
    const auto sentAfter = [&] { return v.line.tags.mid(before); };
    while (sentAfter().count(TagRCase) < 2 && v.nowMs < 100 * timeOut) scanner.Step();
    const int firstBatchEnd = v.line.tags.size();
    const qint64 firstBatchAt = v.nowMs;
    while (v.nowMs < firstBatchAt + timeOut + 4 * SERIAL_COMM::SendTickMs) scanner.Step();
    QVERIFY2(v.line.tags.size() == firstBatchEnd,
             qPrintable(QString("%1 more settling reads (\"%2\") went while the first batch "
                                "may answer; sent after the press: %3")
                            .arg(v.line.tags.size() - firstBatchEnd)
                            .arg(QString(v.line.tags.last()), ListText(sentAfter()))));
    scanner.StepUntilABoxOr(v.nowMs + 4 * SERIAL_COMM::GiveUpMs(timeOut));
    QVERIFY2(v.prompts.Titles() == titles,
             qPrintable(v.prompts.Listing() + "; sent after the press: " + ListText(sentAfter())));
}

// Two Product presses lost while the scanner is off; Product pressed again sends its read to
// ask whether the scanner is back, and Reboot is pressed after it. The reboot, an earlier row
// of the schedule, waits until the product's request went, once that read went unanswered.
inline void LaterPressWaitsForTheSettledOne(const QStringList& boxes) {
    VirtualTimeLink v;
    PressesLost(v, 2);
    v.prompts.requests.clear();
    const int before = v.line.tags.size();
    v.link->SensorInformationSlots();
    v.Elapse(SERIAL_COMM::SendTickMs);
    v.link->SensorRebootSlots();
    v.Elapse(3 * EditorBuild::ReplyTimeoutMs);
    const QList<QByteArray> sent = v.line.tags.mid(before);
    const int product = sent.indexOf(TagRPrda);
    const int reboot = sent.indexOf(TagRBoot);
    QVERIFY2(product >= 0 && (reboot < 0 || product < reboot),
             qPrintable(QString("the held Product's \"RPrda\" %1; sent after the press: %2")
                            .arg(reboot >= 0 ? "did not go before the later Reboot's \"RBoot\""
                                             : "never went",
                                 ListText(sent))));
    v.Elapse(4 * SERIAL_COMM::GiveUpMs(EditorBuild::ReplyTimeoutMs));
    COMPARE_LISTS(v.prompts.Texts(), boxes);
}

// Write All, and Product pressed behind it, against a scanner that answers each request a
// quarter time-out after it but loses chunk 0's first send, the first settling read and chunk
// 1's sends but its third: chunk 1 goes among chunk 0's owed sends, and its third send's
// reply is taken for chunk 0's, though it could be its own. Only chunk 1's sends are owed
// then, so every reply to come answers it: at its fourth time-out it goes on being resent, the
// link not idle with a settling read while the product waits, until the warning ends both.
inline void ChunkInDoubtResentWhileAPressWaits(const QStringList& boxes) {
    VirtualTimeLink v;
    const int quarter = EditorBuild::ReplyTimeoutMs / 4;
    QList<QPair<qint64, QByteArray>> replies;
    QList<int> chunkSends;     // the chunk of each "WArea" sent, in order
    QList<int> chunkOneSends;  // where chunk 1's sends are among the frames
    bool settlingLost = false;
    v.link->WriteSensorAllDataSlots();
    v.link->SensorInformationSlots();
    for (int asked = 0; v.prompts.requests.isEmpty() && v.nowMs < 40 * quarter;) {
        v.Elapse(SERIAL_COMM::SendTickMs);
        for (; asked < v.line.tags.size(); ++asked) {
            const QByteArray tag = v.line.tags[asked];
            QByteArray reply = ReplyTo(v, tag);
            if (tag == TagWArea) {
                const int chunk = v.link->WriteAreaIndex();
                const int nth = int(chunkSends.count(chunk));
                chunkSends << chunk;
                if (chunk == 1) chunkOneSends << asked;
                const bool lost = (chunk == 0 && nth == 0) || (chunk == 1 && nth != 2);
                if (!lost) reply = BuildStatusReply(TagWArea, STATUS_WRITTEN);
            } else if (!reply.isEmpty() && !std::exchange(settlingLost, true)) {
                reply.clear();
            }
            if (!reply.isEmpty()) replies.append({v.nowMs + quarter, reply});
        }
        QByteArray due;
        while (!replies.isEmpty() && replies.first().first <= v.nowMs)
            due += replies.takeFirst().second;
        if (!due.isEmpty()) v.link->ReceiveBytes(due);
    }
    const QString sent = "; sent: " + ListText(v.line.tags);
    QVERIFY2(chunkOneSends.size() > 4,
             qPrintable("chunk 1's \"WArea\" was not sent again after its fourth time-out" + sent));
    QVERIFY2(v.line.tags.value(chunkOneSends[3] + 1) == TagWArea,
             qPrintable("after chunk 1's fourth send went \"" +
                        QString(v.line.tags.value(chunkOneSends[3] + 1)) +
                        "\", not chunk 1's \"WArea\" again" + sent));
    COMPARE_LISTS(v.prompts.Texts(), boxes);
}

// The line holds every reply of a first Reboot, which ends in its warning. Reboot pressed again
// waits behind the four owed sends; its settling read goes unanswered for a time-out, and it
// goes itself. The line hands over the first owed reply: the reboot is held again, as its
// replies could be taken for the three sends still owed before it. Then comes everything else
// the line held, its own reply last, and the scanner restarts, silent from then on. That reply
// could be no other send's: it shows the reboot's box, and no warning follows.
inline void HeldRebootTakesItsOwnReply(const QStringList& boxes) {
    VirtualTimeLink v;
    const int giveUpMs = SERIAL_COMM::GiveUpMs(EditorBuild::ReplyTimeoutMs);
    const QByteArray rebooted = BuildStatusReply(TagRBoot, 0);
    const int firstSend = v.line.tags.size();
    v.link->SensorRebootSlots();
    while (v.gaveUpAtMs.isEmpty() && v.nowMs < 2 * giveUpMs) v.Elapse(SERIAL_COMM::SendTickMs);
    const int lost = v.line.tags.count(TagRBoot);
    v.prompts.requests.clear();
    v.link->SensorRebootSlots();
    const qint64 bound = v.nowMs + giveUpMs;
    while (v.line.tags.count(TagRBoot) == lost && v.nowMs < bound)
        v.Elapse(SERIAL_COMM::SendTickMs);
    const QString sent = "; sent: " + ListText(v.line.tags.mid(firstSend));
    QVERIFY2(v.line.tags.count(TagRBoot) == lost + 1 && v.line.tags.last() == TagRBoot,
             qPrintable("the second Reboot did not go itself" + sent));
    const int ownSend = v.line.tags.size() - 1;
    v.link->ReceiveBytes(rebooted);
    v.Elapse(2 * SERIAL_COMM::SendTickMs);
    QByteArray held;
    for (int k = v.line.tags.indexOf(TagRBoot, firstSend) + 1; k <= ownSend; ++k)
        held += v.line.tags[k] == TagRBoot ? rebooted : ReplyTo(v, v.line.tags[k]);
    v.link->ReceiveBytes(held);
    v.Elapse(2 * giveUpMs);
    COMPARE_LISTS(v.prompts.Texts(), boxes);
}

// Each story with the boxes it ends with (their titles in the first).
struct Story {
    const char* name;
    void (*check)(const QStringList& boxes);
    QStringList boxes;
};

inline const QList<Story>& Stories() {
    static const QList<Story> stories = {
        {"\"SCtrl\" resent and answered, then Product",
         &SensorControlAnswerEndsItsCount,
         {"Product Message"}},
        {"Product behind a reboot", &PressWaitsItsOwnFourTimeOuts<Before::Reboot>, {Warning}},
        {"Product behind a read-all",
         &PressWaitsItsOwnFourTimeOuts<Before::ReadAll>,
         {Warning + "\n" + ReadAllIncomplete}},
        {"Product with a read-all cancelled",
         &PressWaitsItsOwnFourTimeOuts<Before::CancelledReadAll>,
         {ReadAllIncomplete, Warning}},
        {"a write's late replies, then a write",
         &LateWriteReplyAnswersNoLaterWrite,
         {Warning, Warning}},
        {"Product after sixteen lost while the scanner was off",
         &ScannerBackAfterADeadSpell<1, 0>,
         {"Product Message"}},
        {"Product after sixteen lost, the scanner back 2.5 time-outs late",
         &ScannerBackAfterADeadSpell<10, 0>,
         {"Product Message"}},
        {"Product after sixteen lost, the scanner back losing the first read",
         &ScannerBackAfterADeadSpell<1, 1>,
         {"Product Message"}},
        {"a held Product hears a reply, then silence", &HeldPressHeardThenSilent, {Warning}},
        {"Product after a write-all cancelled while its settling read was lost",
         &CancelWhileSettlingUnanswered,
         {"Product Message"}},
        {"Product after sixteen lost, the scanner back 1.5 time-outs late",
         &SlowScannerGetsNoSecondBatch,
         {"Product Message"}},
        {"Reboot pressed while a held Product settles",
         &LaterPressWaitsForTheSettledOne,
         {Warning}},
        {"a Reboot held again takes its own reply",
         &HeldRebootTakesItsOwnReply,
         {"Sensor Reboot Complete"}},
        {"Product behind a chunk in doubt",
         &ChunkInDoubtResentWhileAPressWaits,
         {Warning + "\n" + WriteAllIncomplete}},
    };
    return stories;
}

inline void AddRows() {
    QTest::addColumn<int>("story");
    for (int k = 0; k < Stories().size(); ++k) QTest::newRow(Stories()[k].name) << k;
}

inline void CheckStory() {
    QFETCH(int, story);
    Stories()[story].check(Stories()[story].boxes);
}
}  // namespace PressWaitStories
