#pragma once

#include <QByteArray>
#include <QList>
#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

#include "event_wait.h"
#include "link_failure_text.h"
#include "link_stories.h"
#include "recorded_prompts.h"
#include "replies_after_time_outs.h"
#include "reply_matching.h"
#include "scanner_peer.h"
#include "send_stamps.h"
#include "serial_comm.h"
#include "slow_scanner_stories.h"
#include "transfer_requests.h"

// A request that must wait for a reply still owed to an earlier send of its kind, for the
// link of every line (LinkBench): what frees it, what goes meanwhile, and what a late reply
// does; each story ends with the boxes its row in HeldStories names. Where the test decides
// the time-outs (TestDecidesTimeOuts), the hold's bounds are out of reach too: a held request
// that goes at all was freed by a reply that settled the line, not by a settling read left
// unanswered for a time-out.

// How long a row waits for a request held behind owed replies: far above a loaded machine.
constexpr int HeldRequestWaitMs = RecordedPrompts::ExpectedBoxesWaitMs;

// Every frame the link wrote, in order: its tag and when.
template <class Bench>
QList<SendStamped<QSerialPort>::Send> SendsInOrder(const Bench& b) {
    QList<SendStamped<QSerialPort>::Send> sends;
    for (const auto& s : b.serialPort.sends) sends.append({s.tag, s.atMs});
    for (const auto& s : b.tcpSocket.sends) sends.append({s.tag, s.atMs});
    for (const auto& s : b.udpSocket.sends) sends.append({s.tag, s.atMs});
    std::stable_sort(sends.begin(), sends.end(),
                     [](const auto& a, const auto& c) { return a.atMs < c.atMs; });
    return sends;
}

// Whether the link said that a request waits for the scanner, and then, last, that none does.
inline bool SaidWaitingThenNot(const QSignalSpy& waits) {
    return waits.size() >= 2 && waits.first().at(0).toBool() && !waits.last().at(0).toBool();
}

inline QString WaitsSaid(const QSignalSpy& waits) {
    QStringList said;
    for (const QList<QVariant>& signal : waits) said << (signal.at(0).toBool() ? "waits" : "not");
    return "the link said: " + (said.isEmpty() ? QString("nothing") : said.join(", "));
}

// A press the scanner never answers ends in the warning no later than four time-outs after
// it; a loaded machine may fire the link's timers late, by far less than one time-out.
inline QString WarnedLate(qint64 waitedMs) {
    const int giveUpMs = SERIAL_COMM::GiveUpMs(EditorBuild::ReplyTimeoutMs);
    if (waitedMs < giveUpMs + EditorBuild::ReplyTimeoutMs) return QString();
    return QString("the warning came %1 ms after the press").arg(waitedMs);
}

template <class Bench>
QList<QByteArray> SentTags(const Bench& b) {
    QList<QByteArray> tags;
    for (const auto& s : SendsInOrder(b)) tags << s.tag;
    return tags;
}

// A write-all whose first request of `tag` goes unanswered until the link gives up.
template <class Bench>
void WriteAllLosesEverySendOf(Bench& b, const char* tag) {
    b.emulator.AddFault({tag, EmulatorFault::Silent, 0, 0, SERIAL_COMM::MaxRetries + 1});
    b.link->WriteSensorAllDataSlots();
    VERIFY_WAIT_UNTIL(b.Tags().contains(tag), StoryStepMs, LinkStandsAt(b));
    QCOMPARE(TimeOutAgain(b, tag, SERIAL_COMM::MaxRetries + 1), QString());
    QTRY_COMPARE_BOXES(b.prompts, Texts, {WriteAllGivenUp});
}

// A write-all's parameter request goes unanswered four times: the link gives up. Write All
// pressed again writes the cases; its parameter request, which must wait for the four sends
// the scanner never answered, goes once a later reply has settled them, and the write
// completes.
template <class Bench>
void WriteAllAfterLostParameterWritesCompletes(Bench& b, const StoryEnd& end) {
    using namespace ScannerFrame;
    TestDecidesTimeOuts(*b.link);
    WriteAllLosesEverySendOf(b, TagWPara);

    b.link->WriteSensorAllDataSlots();
    const int lost = SERIAL_COMM::MaxRetries + 1;
    VERIFY_WAIT_UNTIL(b.Tags().count(TagWPara) > lost, HeldRequestWaitMs, LinkStandsAt(b));
    COMPARE_STORY_END(b, end);
}

// A write-all's first chunk goes unanswered until the link gives up. Write All pressed again,
// with the scan poll running and the reply to the read that settles the line kept back: while
// the first chunk waits for the four sends still owed, no poll goes, as none goes between a
// transfer's steps (one would become the request awaited and hold the step up for its own
// round trip), and none passes for what settles the line; the progress says that the transfer
// waits. The settling read's reply, once the scanner sends it, lets the chunk go, and the write
// completes. While the chunk waits, the test ticks the poll and the scheduler itself and reads
// what the link wrote.
template <class Bench>
void HeldTransferStepSendsNoPoll(Bench& b, const StoryEnd& end) {
    using namespace ScannerFrame;
    TestDecidesTimeOuts(*b.link);
    const int lost = SERIAL_COMM::MaxRetries + 1;
    WriteAllLosesEverySendOf(b, TagWArea);

    b.link->OpenSendReadScanf();
    b.emulator.AddFault({TagRPrda, EmulatorFault::Hold, 0, 0, 1});
    b.link->WriteSensorAllDataSlots();
    VERIFY_WAIT_UNTIL(b.Tags().contains(TagRPrda), HeldRequestWaitMs, LinkStandsAt(b));
    const int scansBefore = b.SendTimes(TagRScan).size();
    for (int tick = 0; tick < 2; ++tick) {
        b.link->ReadScanfTime();
        b.link->SerialPortSendData();
    }
    QVERIFY2(b.SendTimes(TagRScan).size() == scansBefore && b.SendTimes(TagWArea).size() == lost,
             qPrintable("sent while the first chunk waited: " + ListText(SentTags(b))));
    QCOMPARE(b.progress->waiting, QString("Waiting for the scanner's reply"));
    QCOMPARE(b.emulator.ReleaseHeld(), 1);
    COMPARE_STORY_END(b, end);
    QCOMPARE(b.progress->waiting, QString());
}

// A write-all's first chunk goes unanswered until the link gives up. Write All pressed again
// waits for the four sends still owed, the reply to the read that settles the line kept
// back; the user closes the progress meanwhile. The wait ends with the transfer: the progress
// and the status bar say no more that it waits. No chunk of it went, so no box says the
// scanner may hold part of the new cases.
template <class Bench>
void HeldTransferEndsItsWait(Bench& b, const StoryEnd& end) {
    using namespace ScannerFrame;
    TestDecidesTimeOuts(*b.link);
    WriteAllLosesEverySendOf(b, TagWArea);

    b.emulator.AddFault({TagRPrda, EmulatorFault::Hold, 0, 0, 1});
    QSignalSpy waits(b.link.get(), &SERIAL_COMM::WaitsForTheScanner);
    b.link->WriteSensorAllDataSlots();
    VERIFY_WAIT_UNTIL(b.Tags().contains(TagRPrda), HeldRequestWaitMs, LinkStandsAt(b));
    QTRY_COMPARE(b.progress->waiting, QString("Waiting for the scanner's reply"));
    b.progress->UserCloses();
    QVERIFY(!b.progress->visible);
    QCOMPARE(b.progress->waiting, QString());
    QVERIFY2(SaidWaitingThenNot(waits), qPrintable(WaitsSaid(waits)));
    RecordedPrompts::LetPendingBoxesShow();
    QTRY_COMPARE_BOXES(b.prompts, Texts, end.boxes);
    QCOMPARE(b.emulator.ReleaseHeld(), 1);
    RecordedPrompts::LetPendingBoxesShow();
    QCOMPARE(b.SendTimes(TagWArea).size(), SERIAL_COMM::MaxRetries + 1);
    QTRY_COMPARE_BOXES(b.prompts, Texts, end.boxes);
}

// The product request's first send goes unanswered and its resend is answered; Product
// pressed again must wait for the send the scanner may still owe, while the simulation
// and scan polls run: their replies settle the line, it goes, and its box shows.
template <class Bench>
void PollRepliesFreeAPressAfterALostSend(Bench& b, const StoryEnd& end) {
    using namespace ScannerFrame;
    TestDecidesTimeOuts(*b.link);
    b.emulator.AddFault({TagRPrda, EmulatorFault::Silent, 0, 0, 1});
    OnRequest(b, TagRPrda, 0, [&] { b.link->ReadWriteOverTime(); });
    b.link->SensorInformationSlots();
    QTRY_COMPARE_BOXES(b.prompts, Titles, {"Product Message"});
    b.link->OpenSendReadSimulation();
    b.link->OpenSendReadScanf();

    const qint64 pressedAt = MonotonicMs();
    b.link->SensorInformationSlots();
    VERIFY_WAIT_UNTIL(b.SendTimes(TagRPrda).size() > 2, HeldRequestWaitMs, LinkStandsAt(b));
    const qint64 sentAt = b.SendTimes(TagRPrda).last();
    // The polls went on while the press waited: their replies settled the line.
    int polls = 0;
    for (const auto& send : SendsInOrder(b)) {
        const bool poll = send.tag == TagRScan || send.tag == TagWSimu;
        if (poll && send.atMs >= pressedAt && send.atMs <= sentAt) ++polls;
    }
    QVERIFY2(polls > 0,
             qPrintable("no poll while the press waited; sent: " + ListText(SentTags(b))));
    COMPARE_STORY_END(b, end);
}

// The scanner keeps the product replies back until the link gives up on the product; Product
// pressed again must wait for the four replies still owed. The scanner sends them, late, in
// front of its reply to whatever the link sends first after the press, and answers from then
// on. Taken without the wait, the first late reply would pass for the
// new press's. The late replies answer nothing; the press goes once they have settled the
// line and shows what the scanner holds now, once.
template <class Bench>
void LateRepliesAfterThePressWasDue(Bench& b, const StoryEnd& end) {
    using namespace ScannerFrame;
    TestDecidesTimeOuts(*b.link);
    b.emulator.product.firmwareVersion = 111;
    b.emulator.AddFault({TagRPrda, EmulatorFault::Hold, 0, 0, 1});
    b.link->SensorInformationSlots();
    VERIFY_WAIT_UNTIL(b.Tags().contains(TagRPrda), StoryStepMs, LinkStandsAt(b));
    QCOMPARE(TimeOutAgain(b, TagRPrda, SERIAL_COMM::MaxRetries + 1), QString());
    QTRY_COMPARE_BOXES(b.prompts, Texts, {"Connect OverTimer, Check Connect"});
    QCOMPARE(b.emulator.HeldReplies(), SERIAL_COMM::MaxRetries + 1);

    b.emulator.product.firmwareVersion = 222;
    const int before = b.emulator.requests.size();
    QObject::connect(&b.emulator, &ScannerPeer::RequestReceived, b.link.get(), [&b, before] {
        if (b.emulator.requests.size() == before + 1) b.emulator.ReleaseHeld();
    });
    b.link->SensorInformationSlots();
    QVERIFY2(b.prompts.WaitForCount(end.titles.size(), HeldRequestWaitMs),
             qPrintable(LinkStandsAt(b)));
    RecordedPrompts::LetPendingBoxesShow();
    QVERIFY2(b.prompts.Titles() == end.titles, qPrintable(LinkStandsAt(b)));
    QVERIFY2(b.prompts.requests[1].text.contains("Firmware:  2.22"),
             qPrintable("the late reply was taken: " + b.prompts.requests[1].text));
}

// A scanner that answers nothing: the product request goes four times and the link gives
// up. Product pressed again must wait for the four sends; the read sent to settle the line goes
// unanswered too, so a time-out later the product request goes itself. The press's time runs
// on: the warning comes four time-outs after the press, not four after the request went, and
// the status bar says that the press waits until its request goes. Real time-outs.
template <class Bench>
void HeldPressGivesUp(Bench& b, const StoryEnd& end) {
    using namespace ScannerFrame;
    b.emulator.AddFault({QByteArray(), EmulatorFault::Silent, 0, 0, -1});
    b.link->SensorInformationSlots();
    const QString warning = "Connect OverTimer, Check Connect";
    QTRY_COMPARE_BOXES(b.prompts, Texts, {warning});

    const qint64 pressedAt = MonotonicMs();
    QSignalSpy waits(b.link.get(), &SERIAL_COMM::WaitsForTheScanner);
    b.link->SensorInformationSlots();
    QVERIFY2(b.prompts.WaitForCount(end.boxes.size(), HeldRequestWaitMs),
             qPrintable(LinkStandsAt(b)));
    RecordedPrompts::LetPendingBoxesShow();
    QVERIFY2(b.prompts.Texts() == end.boxes, qPrintable(LinkStandsAt(b)));
    QVERIFY2(SaidWaitingThenNot(waits), qPrintable(WaitsSaid(waits)));
    const int afterThePress = b.SendTimes(TagRPrda).size() - (SERIAL_COMM::MaxRetries + 1);
    QVERIFY2(afterThePress >= 1 && afterThePress <= SERIAL_COMM::MaxRetries,
             qPrintable(QString("%1 product sends after the press; ").arg(afterThePress) +
                        "sent: " + ListText(SentTags(b))));
    const qint64 waited = b.prompts.requests[1].atMs - pressedAt;
    const int giveUpMs = (SERIAL_COMM::MaxRetries + 1) * EditorBuild::ReplyTimeoutMs;
    QVERIFY2(waited >= EarliestMs(giveUpMs),
             qPrintable(QString("the warning came %1 ms after the press").arg(waited)));
    QVERIFY2(WarnedLate(waited).isEmpty(), qPrintable(WarnedLate(waited)));
}

// The scan poll goes unanswered and is being sent again when Write All or Product is pressed:
// the press waits for the poll's reply, and the status bar says so from the press. The
// scanner answers nothing: the poll's give-up ends the press too, with the warning alone, as
// no chunk went: the scanner's cases are as they were. Real time-outs.
template <class Bench, bool writeAll>
void PressWhileAPollIsResent(Bench& b, const StoryEnd& end) {
    using namespace ScannerFrame;
    b.emulator.AddFault({QByteArray(), EmulatorFault::Silent, 0, 0, -1});
    QSignalSpy waits(b.link.get(), &SERIAL_COMM::WaitsForTheScanner);
    b.link->OpenSendReadScanf();
    VERIFY_WAIT_UNTIL(b.Tags().count(TagRScan) > 1, HeldRequestWaitMs, LinkStandsAt(b));

    // What the scanner had been sent when the status bar first said that the press waits.
    int pollsWhenSaid = -1;
    QObject::connect(b.link.get(), &SERIAL_COMM::WaitsForTheScanner, b.link.get(), [&](bool on) {
        if (on && pollsWhenSaid < 0) pollsWhenSaid = b.Tags().count(TagRScan);
    });
    const int pollsAtThePress = b.Tags().count(TagRScan);
    const qint64 pressedAt = MonotonicMs();
    if (writeAll)
        b.link->WriteSensorAllDataSlots();
    else
        b.link->SensorInformationSlots();
    QVERIFY2(b.prompts.WaitForCount(end.boxes.size(), HeldRequestWaitMs),
             qPrintable(LinkStandsAt(b)));
    QVERIFY2(pollsWhenSaid == pollsAtThePress,
             qPrintable(QString("said it waits after %1 polls, pressed after %2")
                            .arg(pollsWhenSaid)
                            .arg(pollsAtThePress)));
    const qint64 waited = b.prompts.requests[0].atMs - pressedAt;
    RecordedPrompts::LetPendingBoxesShow();
    QTRY_COMPARE_BOXES(b.prompts, Texts, end.boxes);
    QVERIFY2(!b.Tags().contains(TagWArea) && !b.Tags().contains(TagRPrda),
             qPrintable(ListText(b.Tags())));
    QVERIFY2(SaidWaitingThenNot(waits), qPrintable(WaitsSaid(waits)));
    QVERIFY2(WarnedLate(waited).isEmpty(), qPrintable(WarnedLate(waited)));
}

// A write-all pressed while a product request awaits its reply, then cancelled before any
// chunk went: the product reply that comes after the cancel still shows its box; no chunk
// goes out.
template <class Bench>
void CancelKeepsTheProductPress(Bench& b, const StoryEnd& end) {
    using namespace ScannerFrame;
    b.link->SetLanguageChinese();
    b.emulator.AddFault({TagRPrda, EmulatorFault::Hold, 0, 0, 1});
    b.link->SensorInformationSlots();
    VERIFY_WAIT_UNTIL(b.Tags().contains(TagRPrda), StoryStepMs, LinkStandsAt(b));
    b.link->WriteSensorAllDataSlots();
    b.progress->UserCloses();
    QVERIFY(!b.progress->visible);
    QCOMPARE(b.emulator.ReleaseHeld(), 1);
    const QString product = end.titles.last();
    VERIFY_WAIT_UNTIL(b.prompts.Titles().contains(product), RecordedPrompts::ExpectedBoxesWaitMs,
                      LinkStandsAt(b));
    RecordedPrompts::LetPendingBoxesShow();
    QVERIFY2(b.prompts.Titles().count(product) == 1 && b.prompts.Titles().last() == product,
             qPrintable(b.prompts.Listing()));
    QVERIFY2(!b.Tags().contains(TagWArea), qPrintable(ListText(b.Tags())));
}

// A scanner that goes silent in the middle of a transfer: the chunk it leaves unanswered
// goes out four times, one time-out apart, and the time-out after the fourth send warns;
// no chunk of another case goes after it. Real time-outs.
template <class Bench, bool write>
void SilentScannerMidTransfer(Bench& b, const StoryEnd& end) {
    using namespace ScannerFrame;
    const TimerFirings timeouts(b.link->template findChild<QTimer*>("replyTimeout"));
    const char* chunk = write ? TagWArea : TagRArea;
    b.emulator.AddFault({chunk, EmulatorFault::Silent, 0, FaultyChunk, -1});
    StartTransfer(*b.link, write);
    COMPARE_STORY_END(b, end);
    const QList<qint64> faulty = b.SendTimes(chunk).mid(FaultyChunk);
    const QString resends = OneFiringApart(faulty, timeouts, EditorBuild::ReplyTimeoutMs);
    QVERIFY2(resends.isEmpty(), qPrintable(resends));
    QVERIFY(b.prompts.requests[0].atMs - faulty.last() >= EarliestMs(EditorBuild::ReplyTimeoutMs));
}

// Every case before the faulty one sent once, then the faulty one four times.
inline QList<int> SilentFromTheFaultyChunk() {
    return Cases(0, FaultyChunk - 1) +
           QVector<int>(SERIAL_COMM::MaxRetries + 1, FaultyChunk).toList();
}

// The stories, each with the boxes it ends with (and the chunks it sent, where it pins them).
template <class Bench>
const QList<LinkStory<Bench>>& HeldStories() {
    using namespace ScannerFrame;
    const QString warning = "Connect OverTimer, Check Connect";
    const QString writeComplete = "Parameters Write Complete";
    static const QList<LinkStory<Bench>> stories = {
        {"a lost parameter write, then Write All",
         {"tcp"},
         &WriteAllAfterLostParameterWritesCompletes<Bench>,
         {{WriteAllGivenUp, writeComplete}}},
        {"a lost product send, then Product while the polls run",
         {"pty"},
         &PollRepliesFreeAPressAfterALostSend<Bench>,
         {{}, {"Product Message", "Product Message"}}},
        {"late product replies after Product was pressed again",
         {"udp"},
         &LateRepliesAfterThePressWasDue<Bench>,
         {{}, {"Warning", "Product Message"}}},
        {"a write-all cancelled while the product reply is awaited",
         {"tcp"},
         &CancelKeepsTheProductPress<Bench>,
         {{}, {"产品信息"}}},
        {"a press held behind a scanner that answers nothing",
         {"pty"},
         &HeldPressGivesUp<Bench>,
         {{warning, warning}}},
        {"Write All pressed while a failing poll is resent",
         {"pty"},
         &PressWhileAPollIsResent<Bench, true>,
         {{warning}}},
        {"Product pressed while a failing poll is resent",
         {"pty"},
         &PressWhileAPollIsResent<Bench, false>,
         {{warning}}},
        {"a write-all's step held while the scan poll runs",
         {"pty"},
         &HeldTransferStepSendsNoPoll<Bench>,
         {{WriteAllGivenUp, writeComplete}}},
        {"a write-all cancelled while its first chunk is held",
         {"tcp"},
         &HeldTransferEndsItsWait<Bench>,
         {{WriteAllGivenUp}}},
        {"a scanner silent from a chunk on, write-all",
         {"pty"},
         &SilentScannerMidTransfer<Bench, true>,
         {{WriteAllGivenUp}, {}, TagWArea, SilentFromTheFaultyChunk()}},
        {"a scanner silent from a chunk on, read-all",
         {"udp"},
         &SilentScannerMidTransfer<Bench, false>,
         {{ReadAllGivenUp}, {}, TagRArea, SilentFromTheFaultyChunk()}},
    };
    return stories;
}

template <class Bench>
void AddHeldRequestRows() {
    AddStoryRows(HeldStories<Bench>());
}

// One story of HeldStories against the line's bench.
template <class Bench>
void CheckHeldRequest() {
    RunStoryRow(HeldStories<Bench>());
}
