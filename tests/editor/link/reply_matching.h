#pragma once

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <utility>

#include "event_wait.h"
#include "replies_after_time_outs.h"
#include "transfer_requests.h"

// Which request a reply answers, on the link of every line against its emulated scanner
// (LinkBench). The scanner answers in order and says only what kind of reply it sends; the
// test puts a late reply where a scanner would send it, in front of the reply to a later
// request, and says when a request timed out.

// How far above what a loaded machine needs a story's wait for one request to be answered
// ends; the boxes of a whole transfer are waited for by QTRY_COMPARE_BOXES.
constexpr int StoryStepMs = 30000;

// The stories of CheckRepliesAnswerTheirOwnRequests.
enum class ReplyStory {
    ChunkReplyAfterItsTimeOut,
    ChunkUnansweredTwice,
    CaseNeverAnswered,
    SlowScannerWriteAll,
    SlowScannerReadAll,
    LateChunkRepliesThenARefusal,
    OwedChunkRepliesAfterAGiveUp,
    BoxWhileRepliesArrive,
    CutShortReadThenReadAll,
    CutShortWriteThenRefusedWriteAll,
    ParameterReplyAfterItsResendWasAnswered,
    ParameterReplyInFrontOfItsResends,
    AnsweredWhileTheGiveUpWarningShows,
};

inline void AddReplyStoryRows() {
    QTest::addColumn<int>("story");
    QTest::addColumn<QString>("transport");
    QTest::addColumn<int>("refused");  // the case the scanner refuses, where a story has one
    const auto row = [](const char* name, ReplyStory story, const char* transport) {
        QTest::addRow("%s, %s", name, transport) << int(story) << QString(transport) << -1;
    };
    for (const char* transport : {"tcp", "udp"})
        row("a chunk's reply after its time-out", ReplyStory::ChunkReplyAfterItsTimeOut,
            transport);
    row("a chunk unanswered twice is sent a third time", ReplyStory::ChunkUnansweredTwice, "udp");
    row("a case never answered ends in the warning", ReplyStory::CaseNeverAnswered, "tcp");
    for (const char* transport : {"pty", "tcp"}) {
        row("a write-all, every reply after its time-out", ReplyStory::SlowScannerWriteAll,
            transport);
        row("a read-all, every reply after its time-out", ReplyStory::SlowScannerReadAll,
            transport);
    }
    for (int refused : {40, AreaCaseData::LastCase}) {
        QTest::addRow("two late chunk replies, then case %d refused, tcp", refused)
            << int(ReplyStory::LateChunkRepliesThenARefusal) << QString("tcp") << refused;
    }
    row("owed chunk replies after a give-up, then a refusal",
        ReplyStory::OwedChunkRepliesAfterAGiveUp, "tcp");
    for (const char* transport : {"tcp", "udp", "pty"})
        row("replies read while a box shows", ReplyStory::BoxWhileRepliesArrive, transport);
    row("a cut-short read's parameters, then a read-all", ReplyStory::CutShortReadThenReadAll,
        "tcp");
    row("a cut-short write's parameters, then a refused write-all",
        ReplyStory::CutShortWriteThenRefusedWriteAll, "tcp");
    row("read parameters after their resend's, then an edit",
        ReplyStory::ParameterReplyAfterItsResendWasAnswered, "tcp");
    row("written parameters in front of their resend's",
        ReplyStory::ParameterReplyInFrontOfItsResends, "udp");
    row("a request answered while the give-up warning shows",
        ReplyStory::AnsweredWhileTheGiveUpWarningShows, "tcp");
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
// again.
template <class Bench>
bool TimeOutAgain(Bench& b, const char* tag, int count) {
    for (int k = 0; k < count; ++k) {
        const int sent = b.Tags().count(tag);
        b.link->ReadWriteOverTime();
        if (k + 1 < count && !WaitUntil([&] { return b.Tags().count(tag) > sent; }, StoryStepMs))
            return false;
    }
    return true;
}

inline QList<int> Twice(const QList<int>& cases) {
    QList<int> both;
    for (int c : cases) both << c << c;
    return both;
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

inline QList<int> Cases(int from, int to) {
    QList<int> cases;
    for (int c = from; c <= to; ++c) cases.append(c);
    return cases;
}

// The boxes of a story so far, for a failure to name them.
template <class Bench>
QString Boxes(const Bench& b) {
    return "boxes: " + b.prompts.Texts().join(" / ");
}

// A chunk's reply comes after its time-out, in front of the reply to its resend: it answers
// the chunk, the resend's changes nothing, and the next chunk waits for it, as any later
// acknowledgement could otherwise be the resend's. Each case goes out in order, case 25 twice.
template <class Bench>
void ChunkReplyAfterItsTimeOut(Bench& b) {
    RepliesAfterTheirTimeOuts(b.emulator, *b.link, ScannerFrame::TagWArea, {25});
    b.link->WriteSensorAllDataSlots();
    QTRY_COMPARE_BOXES(b.prompts, Texts, {"Parameters Write Complete"});
    COMPARE_LISTS(CasesOf(b, ScannerFrame::TagWArea), Cases(0, 25) + Cases(25, 63));
}

// Chunk 25 and its resend both time out: the chunk goes out a third time, the pass goes on.
// The first send's reply answers it, the two behind it answer nothing, and every case after
// it goes out once.
template <class Bench>
void ChunkUnansweredTwice(Bench& b) {
    b.emulator.AddFault({ScannerFrame::TagWArea, EmulatorFault::Hold, 0, 25, 1});
    OnRequest(b, ScannerFrame::TagWArea, 25, [&] { b.link->ReadWriteOverTime(); });
    OnRequest(b, ScannerFrame::TagWArea, 26, [&] {
        b.link->ReadWriteOverTime();
        b.emulator.ReleaseHeld();
    });
    b.link->WriteSensorAllDataSlots();
    QTRY_COMPARE_BOXES(b.prompts, Texts, {"Parameters Write Complete"});
    COMPARE_LISTS(CasesOf(b, ScannerFrame::TagWArea), Cases(0, 25) + Cases(25, 25) + Cases(25, 63));
}

// The scanner never answers case 5 of a read-all: the chunk goes out four times, as any
// request does, and its fourth time-out ends in the warning.
template <class Bench>
void CaseNeverAnswered(Bench& b) {
    QObject::connect(&b.emulator, &ScannerPeer::RequestReceived, b.link.get(),
                     [&b](const QByteArray& tag) {
                         if (tag != ScannerFrame::TagRArea ||
                             CasesOf(b, ScannerFrame::TagRArea).last() != 5)
                             return;
                         b.emulator.AddFault({tag, EmulatorFault::Silent, 0, 0, 1});
                         b.link->ReadWriteOverTime();
                     });
    b.link->ReadSensorAllDataSlots();
    QTRY_COMPARE_BOXES(b.prompts, Texts, {ReadAllGivenUp});
    COMPARE_LISTS(CasesOf(b, ScannerFrame::TagRArea),
                  Cases(0, 5) + Cases(5, 5) + Cases(5, 5) + Cases(5, 5));
}

// Every reply of a write-all comes after its request's time-out: the write completes in one
// pass, each request sent twice and answered by its first send's reply, with one box.
template <class Bench>
void SlowScannerWriteAll(Bench& b) {
    RepliesAfterTheirTimeOuts(b.emulator, *b.link);
    b.link->WriteSensorAllDataSlots();
    QTRY_COMPARE_BOXES(b.prompts, Texts, {"Parameters Write Complete"});
    COMPARE_LISTS(CasesOf(b, ScannerFrame::TagWArea), Twice(AllCases()));
    QCOMPARE(b.Tags().count(ScannerFrame::TagWPara), 2);
    QCOMPARE(b.Tags().count(ScannerFrame::TagWCase), 2);
    QVERIFY2(ProductAnsweredBehind(b), qPrintable(Boxes(b)));
}

// Every reply of a read-all comes after its request's time-out: the read completes in one
// pass, each chunk asked twice, with one box.
template <class Bench>
void SlowScannerReadAll(Bench& b) {
    QSignalSpy completed(b.link.get(), &SERIAL_COMM::ReadAllCompleted);
    RepliesAfterTheirTimeOuts(b.emulator, *b.link);
    b.link->ReadSensorAllDataSlots();
    QTRY_COMPARE_BOXES(b.prompts, Texts, {"Parameters Read OK"});
    QCOMPARE(completed.count(), 1);
    COMPARE_LISTS(CasesOf(b, ScannerFrame::TagRArea), Twice(AllCases()));
    QVERIFY2(ProductAnsweredBehind(b), qPrintable(Boxes(b)));
}

// Two chunks in a row are answered after their time-outs, and the scanner refuses a later
// case: the box names the case the scanner refused, whichever it is, the last included.
template <class Bench>
void LateChunkRepliesThenARefusal(Bench& b, int refused) {
    RepliesAfterTheirTimeOuts(b.emulator, *b.link, ScannerFrame::TagWArea, {10, 11});
    b.emulator.AddFault({ScannerFrame::TagWArea, EmulatorFault::Refuse,
                         ScannerFrame::STATUS_SETTING_ERROR, refused + 2, 1});
    b.link->WriteSensorAllDataSlots();
    QTRY_COMPARE_BOXES(b.prompts, Texts, {QString("Area %1: Parameters Setting Error").arg(refused)});
    QVERIFY2(ProductAnsweredBehind(b), qPrintable(Boxes(b)));
    COMPARE_LISTS(CasesOf(b, ScannerFrame::TagWArea),
                  Cases(0, 10) + Cases(10, 11) + Cases(11, refused));
}

// A write-all's chunk goes unanswered until the link gives up; the next write-all waits for
// the four replies the scanner still owes. They answer nothing: the scanner's refusal of case
// 62 in the new write ends it and is reported.
template <class Bench>
void OwedChunkRepliesAfterAGiveUp(Bench& b) {
    b.emulator.AddFault({ScannerFrame::TagWArea, EmulatorFault::Silent, 0, 0, SERIAL_COMM::MaxRetries + 1});
    b.link->WriteSensorAllDataSlots();
    VERIFY_WAIT_UNTIL(b.Tags().contains(ScannerFrame::TagWArea), StoryStepMs, ListText(b.Tags()));
    QVERIFY(TimeOutAgain(b, ScannerFrame::TagWArea, SERIAL_COMM::MaxRetries + 1));
    QCOMPARE(b.prompts.Texts(), QStringList{WriteAllGivenUp});

    b.emulator.AddFault({ScannerFrame::TagWArea, EmulatorFault::Refuse, ScannerFrame::STATUS_SETTING_ERROR,
                         AreaCaseData::LastCase - 1, -1});
    const QByteArray owed =
        LateStatus(ScannerFrame::TagWArea, ScannerFrame::STATUS_WRITTEN).repeated(SERIAL_COMM::MaxRetries + 1);
    const int sent = CasesOf(b, ScannerFrame::TagWArea).size();
    b.link->WriteSensorAllDataSlots();
    // The new write waits for what the scanner owes: the scheduler's ticks send no chunk (the
    // link would await it), and its progress shows meanwhile.
    for (int tick = 0; tick < 3; ++tick) b.link->SerialPortSendData();
    QCOMPARE(b.link->PendingCmd(), CMD_NONE);
    QCOMPARE(CasesOf(b, ScannerFrame::TagWArea).size(), sent);
    QVERIFY(b.progress->visible);
    QCOMPARE(b.progress->title, QString("Download Data"));
    b.link->ReceiveBytes(owed);
    QTRY_COMPARE_BOXES(b.prompts, Texts, {WriteAllGivenUp, "Area 62: Parameters Setting Error"});
    COMPARE_LISTS(CasesOf(b, ScannerFrame::TagWArea).mid(SERIAL_COMM::MaxRetries + 1),
                  Cases(0, 62));
}

// While a box the replies brought shows, the link goes on reading: the simulation poll sent
// while it shows is answered and taken before the user closes it.
template <class Bench>
void BoxWhileRepliesArrive(Bench& b) {
    QSignalSpy polls(b.link.get(), &SERIAL_COMM::IOPortSignals);
    bool answeredWhileShown = false;
    bool polled = false;
    b.prompts.whileShown = [&] {
        if (std::exchange(polled, true)) return;
        b.link->SendIfIdle(SERIAL_COMM::IDLE_WSIMU);
        answeredWhileShown = WaitUntil([&] { return polls.count() > 0; }, StoryStepMs);
    };
    b.link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
    QTRY_COMPARE_BOXES(b.prompts, Texts, {"Parameters Read OK"});
    QVERIFY2(answeredWhileShown, "the simulation poll was not read while the box showed");
    QVERIFY2(ProductAnsweredBehind(b), qPrintable(Boxes(b)));
}

// The user closes the progress while the scanner keeps the parameter reply back, and reads
// all again at once. The old reply comes while the new read-all reads its case record, in
// front of that reply; the new parameter request waits for it. It answers nothing; the
// scanner's own answer completes the read-all, once.
template <class Bench>
void CutShortReadThenReadAll(Bench& b) {
    QSignalSpy parameters(b.link.get(), &SERIAL_COMM::ReceiveParameters);
    b.emulator.AddFault({ScannerFrame::TagRPara, EmulatorFault::Silent, 0, 0, 1});
    OnRequest(b, ScannerFrame::TagRPara, 0, [&] {
        b.progress->UserCloses();
        b.link->ReadSensorAllDataSlots();
    });
    OnRequest(b, ScannerFrame::TagRCase, 1, [&] { b.link->ReceiveBytes(LateParameters()); });
    b.link->ReadSensorAllDataSlots();
    QTRY_COMPARE_BOXES(b.prompts, Texts, {"The read did not complete; the cases are as before it", "Parameters Read OK"});
    const QList<int> read = ParameterWords(b.para);
    QVERIFY2(ProductAnsweredBehind(b), qPrintable(Boxes(b)));
    QCOMPARE(parameters.count(), 1);
    COMPARE_LISTS(ParameterWords(b.para), read);
    SENSOR_PARA late;
    DecodeParaFrame(LateParameters(), &late);
    QVERIFY2(read != ParameterWords(late), "the record holds the cut-short read's reply");
}

// As above for a write-all, written again at once to a scanner that now refuses the
// parameters: the old acknowledgement, which comes while the new write-all writes its case
// record, answers nothing, and the refusal is the box.
template <class Bench>
void CutShortWriteThenRefusedWriteAll(Bench& b) {
    b.emulator.AddFault({ScannerFrame::TagWPara, EmulatorFault::Silent, 0, 0, 1});
    OnRequest(b, ScannerFrame::TagWPara, 0, [&] {
        b.progress->UserCloses();
        b.emulator.AddFault(
            {ScannerFrame::TagWPara, EmulatorFault::Refuse, ScannerFrame::STATUS_FLASH_ERROR, 0, -1});
        b.link->WriteSensorAllDataSlots();
    });
    OnRequest(b, ScannerFrame::TagWCase, 1, [&] {
        b.link->ReceiveBytes(LateStatus(ScannerFrame::TagWPara, ScannerFrame::STATUS_WRITTEN));
    });
    b.link->WriteSensorAllDataSlots();
    QTRY_COMPARE_BOXES(b.prompts, Texts,
                       {"The write did not complete; the scanner may now hold only part of "
                        "the new cases",
                        "FLASH Write Error"});
    QVERIFY2(ProductAnsweredBehind(b), qPrintable(Boxes(b)));
}

// The read-all's parameter request times out and its resend is answered; the user edits the
// parameters the box reported; the first send's reply comes after all that. It changes
// nothing.
template <class Bench>
void ParameterReplyAfterItsResendWasAnswered(Bench& b) {
    QSignalSpy parameters(b.link.get(), &SERIAL_COMM::ReceiveParameters);
    b.emulator.AddFault({ScannerFrame::TagRPara, EmulatorFault::Silent, 0, 0, 1});
    OnRequest(b, ScannerFrame::TagRPara, 0, [&] { b.link->ReadWriteOverTime(); });
    b.link->ReadSensorAllDataSlots();
    QTRY_COMPARE_BOXES(b.prompts, Texts, {"Parameters Read OK"});
    b.para.at(0) = 4242;  // the user's edit
    const QList<int> edited = ParameterWords(b.para);
    b.link->ReceiveBytes(LateParameters());
    QVERIFY2(ProductAnsweredBehind(b), qPrintable(Boxes(b)));
    COMPARE_LISTS(ParameterWords(b.para), edited);
    QCOMPARE(parameters.count(), 1);
    QCOMPARE(b.prompts.Texts().first(), QString("Parameters Read OK"));
    QCOMPARE(b.prompts.requests.size(), 2);
}

// The write-all's parameter request times out; the first send's acknowledgement comes in
// front of the resend's. It ends the write-all with one box; the resend's changes nothing.
template <class Bench>
void ParameterReplyInFrontOfItsResends(Bench& b) {
    b.emulator.AddFault({ScannerFrame::TagWPara, EmulatorFault::Silent, 0, 0, 1});
    OnRequest(b, ScannerFrame::TagWPara, 0, [&] { b.link->ReadWriteOverTime(); });
    OnRequest(b, ScannerFrame::TagWPara, 1, [&] {
        b.link->ReceiveBytes(LateStatus(ScannerFrame::TagWPara, ScannerFrame::STATUS_WRITTEN));
    });
    b.link->WriteSensorAllDataSlots();
    QTRY_COMPARE_BOXES(b.prompts, Texts, {"Parameters Write Complete"});
    QVERIFY2(ProductAnsweredBehind(b), qPrintable(Boxes(b)));
    QCOMPARE(b.prompts.Texts().mid(0, b.prompts.requests.size() - 1),
             QStringList{"Parameters Write Complete"});
}

// The link gives up on a read-all; while its warning shows, the user's product request is
// answered. The link said it gave up before the warning, and that the scanner answers again
// after it, so a window following it ends connected.
template <class Bench>
void AnsweredWhileTheGiveUpWarningShows(Bench& b) {
    QStringList said;
    QObject::connect(b.link.get(), &SERIAL_COMM::GaveUp, [&] { said << "gave up"; });
    QObject::connect(b.link.get(), &SERIAL_COMM::AnswersAgain, [&] { said << "answers again"; });
    QStringList saidBeforeTheWarning;
    bool answeredWhileShown = false;
    bool asked = false;
    b.prompts.whileShown = [&] {
        if (std::exchange(asked, true)) return;
        saidBeforeTheWarning = said;
        b.link->SendIfIdle(SERIAL_COMM::IDLE_RPRDA);
        answeredWhileShown = WaitUntil([&] { return said.contains("answers again"); }, StoryStepMs);
    };
    b.emulator.AddFault({ScannerFrame::TagRArea, EmulatorFault::Silent, 0, 0, SERIAL_COMM::MaxRetries + 1});
    b.link->ReadSensorAllDataSlots();
    VERIFY_WAIT_UNTIL(b.Tags().contains(ScannerFrame::TagRArea), StoryStepMs, ListText(b.Tags()));
    QVERIFY(TimeOutAgain(b, ScannerFrame::TagRArea, SERIAL_COMM::MaxRetries + 1));
    QTRY_COMPARE_BOXES(b.prompts, Titles, {"Warning", "Product Message"});
    QCOMPARE(saidBeforeTheWarning, QStringList{"gave up"});
    QVERIFY(answeredWhileShown);
    QCOMPARE(said, QStringList({"gave up", "answers again"}));
}

// One story of AddReplyStoryRows against the line's bench.
template <class Bench>
void CheckRepliesAnswerTheirOwnRequests() {
    QFETCH(int, story);
    QFETCH(QString, transport);
    QFETCH(int, refused);
    Bench b(transport);
    QVERIFY(b.ready);
    TestDecidesTimeOuts(*b.link);
    switch (ReplyStory(story)) {
        case ReplyStory::ChunkReplyAfterItsTimeOut:
            return ChunkReplyAfterItsTimeOut(b);
        case ReplyStory::ChunkUnansweredTwice:
            return ChunkUnansweredTwice(b);
        case ReplyStory::CaseNeverAnswered:
            return CaseNeverAnswered(b);
        case ReplyStory::SlowScannerWriteAll:
            return SlowScannerWriteAll(b);
        case ReplyStory::SlowScannerReadAll:
            return SlowScannerReadAll(b);
        case ReplyStory::LateChunkRepliesThenARefusal:
            return LateChunkRepliesThenARefusal(b, refused);
        case ReplyStory::OwedChunkRepliesAfterAGiveUp:
            return OwedChunkRepliesAfterAGiveUp(b);
        case ReplyStory::BoxWhileRepliesArrive:
            return BoxWhileRepliesArrive(b);
        case ReplyStory::CutShortReadThenReadAll:
            return CutShortReadThenReadAll(b);
        case ReplyStory::CutShortWriteThenRefusedWriteAll:
            return CutShortWriteThenRefusedWriteAll(b);
        case ReplyStory::ParameterReplyAfterItsResendWasAnswered:
            return ParameterReplyAfterItsResendWasAnswered(b);
        case ReplyStory::ParameterReplyInFrontOfItsResends:
            return ParameterReplyInFrontOfItsResends(b);
        case ReplyStory::AnsweredWhileTheGiveUpWarningShows:
            return AnsweredWhileTheGiveUpWarningShows(b);
    }
}
