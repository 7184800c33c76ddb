#pragma once

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <utility>

#include "event_wait.h"
#include "link_stories.h"
#include "replies_after_time_outs.h"
#include "transfer_requests.h"

// Which request a reply answers, on the link of every line against its emulated scanner
// (LinkBench). The scanner answers in order and says only what kind of reply it sends; the
// test puts a late reply where a scanner would send it, in front of the reply to a later
// request, and says when a request timed out. Each story ends as its row in ReplyStories
// says; the slow scanner that answers every request late is in slow_scanner_stories.h.

// A chunk's reply comes after its time-out, in front of the reply to its resend: it answers
// the chunk, the resend's changes nothing, and the next chunk waits for it, as any later
// acknowledgement could otherwise be the resend's. Each case goes out in order, case 25 twice.
template <class Bench>
void ChunkReplyAfterItsTimeOut(Bench& b, const StoryEnd& end) {
    RepliesAfterTheirTimeOuts(b.emulator, *b.link, ScannerFrame::TagWArea, {25});
    b.link->WriteSensorAllDataSlots();
    COMPARE_STORY_END(b, end);
}

// Chunk 25 and its resend both time out: the chunk goes out a third time, the pass goes on.
// The first send's reply answers it, the two behind it answer nothing, and every case after
// it goes out once.
template <class Bench>
void ChunkUnansweredTwice(Bench& b, const StoryEnd& end) {
    b.emulator.AddFault({ScannerFrame::TagWArea, EmulatorFault::Hold, 0, 25, 1});
    OnRequest(b, ScannerFrame::TagWArea, 25, [&] { b.link->ReadWriteOverTime(); });
    OnRequest(b, ScannerFrame::TagWArea, 26, [&] {
        b.link->ReadWriteOverTime();
        b.emulator.ReleaseHeld();
    });
    b.link->WriteSensorAllDataSlots();
    COMPARE_STORY_END(b, end);
}

// The scanner never answers case 5 of a read-all: the chunk goes out four times, as any
// request does, and its fourth time-out ends in the warning.
template <class Bench>
void CaseNeverAnswered(Bench& b, const StoryEnd& end) {
    QObject::connect(
        &b.emulator, &ScannerPeer::RequestReceived, b.link.get(), [&b](const QByteArray& tag) {
            if (tag != ScannerFrame::TagRArea || CasesOf(b, ScannerFrame::TagRArea).last() != 5)
                return;
            b.emulator.AddFault({tag, EmulatorFault::Silent, 0, 0, 1});
            b.link->ReadWriteOverTime();
        });
    b.link->ReadSensorAllDataSlots();
    COMPARE_STORY_END(b, end);
}

// Two chunks in a row are answered after their time-outs, and the scanner refuses a later
// case (`refused`): the box names the case the scanner refused, whichever it is, the last
// included; the replies read, a product request is answered.
template <class Bench, int refused>
void LateChunkRepliesThenARefusal(Bench& b, const StoryEnd& end) {
    RepliesAfterTheirTimeOuts(b.emulator, *b.link, ScannerFrame::TagWArea, {10, 11});
    b.emulator.AddFault({ScannerFrame::TagWArea, EmulatorFault::Refuse,
                         ScannerFrame::STATUS_SETTING_ERROR, refused + 2, 1});
    b.link->WriteSensorAllDataSlots();
    QTRY_COMPARE_BOXES(b.prompts, Texts, end.boxes);
    QVERIFY2(ProductAnsweredBehind(b), qPrintable(Boxes(b)));
    COMPARE_LISTS(CasesOf(b, end.chunkTag), end.chunks);
}

// A write-all's chunk goes unanswered until the link gives up; the next write-all waits for
// the four replies the scanner still owes. They answer nothing: the scanner's refusal of case
// 62 in the new write ends it and is reported; the new write sent every case up to it once.
template <class Bench>
void OwedChunkRepliesAfterAGiveUp(Bench& b, const StoryEnd& end) {
    b.emulator.AddFault(
        {ScannerFrame::TagWArea, EmulatorFault::Silent, 0, 0, SERIAL_COMM::MaxRetries + 1});
    b.link->WriteSensorAllDataSlots();
    VERIFY_WAIT_UNTIL(b.Tags().contains(ScannerFrame::TagWArea), StoryStepMs, ListText(b.Tags()));
    QCOMPARE(TimeOutAgain(b, ScannerFrame::TagWArea, SERIAL_COMM::MaxRetries + 1), QString());
    QTRY_COMPARE_BOXES(b.prompts, Texts, end.boxes.mid(0, 1));

    b.emulator.AddFault({ScannerFrame::TagWArea, EmulatorFault::Refuse,
                         ScannerFrame::STATUS_SETTING_ERROR, AreaCaseData::LastCase - 1, -1});
    const QByteArray owed = LateStatus(ScannerFrame::TagWArea, ScannerFrame::STATUS_WRITTEN)
                                .repeated(SERIAL_COMM::MaxRetries + 1);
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
    COMPARE_STORY_END(b, end);
}

// While a box the replies brought shows, the link goes on reading: the simulation poll sent
// while it shows is answered and taken before the user closes it.
template <class Bench>
void BoxWhileRepliesArrive(Bench& b, const StoryEnd& end) {
    QSignalSpy polls(b.link.get(), &SERIAL_COMM::IOPortSignals);
    bool answeredWhileShown = false;
    bool polled = false;
    b.prompts.whileShown = [&] {
        if (std::exchange(polled, true)) return;
        b.link->SendIfIdle(SERIAL_COMM::IDLE_WSIMU);
        answeredWhileShown = WaitUntil([&] { return polls.count() > 0; }, StoryStepMs);
    };
    b.link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
    COMPARE_STORY_END(b, end);
    QVERIFY2(answeredWhileShown, "the simulation poll was not read while the box showed");
    QVERIFY2(ProductAnsweredBehind(b), qPrintable(Boxes(b)));
}

// The user closes the progress while the scanner keeps the parameter reply back, and reads
// all again at once. The old reply comes while the new read-all reads its case record, in
// front of that reply; the new parameter request waits for it. It answers nothing; the
// scanner's own answer completes the read-all, once.
template <class Bench>
void CutShortReadThenReadAll(Bench& b, const StoryEnd& end) {
    QSignalSpy parameters(b.link.get(), &SERIAL_COMM::ReceiveParameters);
    b.emulator.AddFault({ScannerFrame::TagRPara, EmulatorFault::Silent, 0, 0, 1});
    OnRequest(b, ScannerFrame::TagRPara, 0, [&] {
        b.progress->UserCloses();
        b.link->ReadSensorAllDataSlots();
    });
    OnRequest(b, ScannerFrame::TagRCase, 1, [&] { b.link->ReceiveBytes(LateParameters()); });
    b.link->ReadSensorAllDataSlots();
    COMPARE_STORY_END(b, end);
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
void CutShortWriteThenRefusedWriteAll(Bench& b, const StoryEnd& end) {
    b.emulator.AddFault({ScannerFrame::TagWPara, EmulatorFault::Silent, 0, 0, 1});
    OnRequest(b, ScannerFrame::TagWPara, 0, [&] {
        b.progress->UserCloses();
        b.emulator.AddFault({ScannerFrame::TagWPara, EmulatorFault::Refuse,
                             ScannerFrame::STATUS_FLASH_ERROR, 0, -1});
        b.link->WriteSensorAllDataSlots();
    });
    OnRequest(b, ScannerFrame::TagWCase, 1, [&] {
        b.link->ReceiveBytes(LateStatus(ScannerFrame::TagWPara, ScannerFrame::STATUS_WRITTEN));
    });
    b.link->WriteSensorAllDataSlots();
    COMPARE_STORY_END(b, end);
    QVERIFY2(ProductAnsweredBehind(b), qPrintable(Boxes(b)));
}

// The read-all's parameter request times out and its resend is answered; the user edits the
// parameters the box reported; the first send's reply comes after all that. It changes
// nothing.
template <class Bench>
void ParameterReplyAfterItsResendWasAnswered(Bench& b, const StoryEnd& end) {
    QSignalSpy parameters(b.link.get(), &SERIAL_COMM::ReceiveParameters);
    b.emulator.AddFault({ScannerFrame::TagRPara, EmulatorFault::Silent, 0, 0, 1});
    OnRequest(b, ScannerFrame::TagRPara, 0, [&] { b.link->ReadWriteOverTime(); });
    b.link->ReadSensorAllDataSlots();
    COMPARE_STORY_END(b, end);
    b.para.at(0) = 4242;  // the user's edit
    const QList<int> edited = ParameterWords(b.para);
    b.link->ReceiveBytes(LateParameters());
    QVERIFY2(ProductAnsweredBehind(b), qPrintable(Boxes(b)));
    COMPARE_LISTS(ParameterWords(b.para), edited);
    QCOMPARE(parameters.count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(b.prompts.Texts().mid(0, end.boxes.size()), end.boxes,
                              RecordedPrompts::ExpectedBoxesWaitMs);
    QCOMPARE(b.prompts.requests.size(), end.boxes.size() + 1);
}

// The write-all's parameter request times out; the first send's acknowledgement comes in
// front of the resend's. It ends the write-all with one box; the resend's changes nothing.
template <class Bench>
void ParameterReplyInFrontOfItsResends(Bench& b, const StoryEnd& end) {
    b.emulator.AddFault({ScannerFrame::TagWPara, EmulatorFault::Silent, 0, 0, 1});
    OnRequest(b, ScannerFrame::TagWPara, 0, [&] { b.link->ReadWriteOverTime(); });
    OnRequest(b, ScannerFrame::TagWPara, 1, [&] {
        b.link->ReceiveBytes(LateStatus(ScannerFrame::TagWPara, ScannerFrame::STATUS_WRITTEN));
    });
    b.link->WriteSensorAllDataSlots();
    COMPARE_STORY_END(b, end);
    QVERIFY2(ProductAnsweredBehind(b), qPrintable(Boxes(b)));
    QTRY_COMPARE_WITH_TIMEOUT(b.prompts.Texts().mid(0, end.boxes.size()), end.boxes,
                              RecordedPrompts::ExpectedBoxesWaitMs);
    QCOMPARE(b.prompts.requests.size(), end.boxes.size() + 1);
}

// The link gives up on a read-all; while its warning shows, the user's product request is
// answered. The link said it gave up before the warning, and that the scanner answers again
// after it, so a window following it ends connected.
template <class Bench>
void AnsweredWhileTheGiveUpWarningShows(Bench& b, const StoryEnd& end) {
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
    b.emulator.AddFault(
        {ScannerFrame::TagRArea, EmulatorFault::Silent, 0, 0, SERIAL_COMM::MaxRetries + 1});
    b.link->ReadSensorAllDataSlots();
    VERIFY_WAIT_UNTIL(b.Tags().contains(ScannerFrame::TagRArea), StoryStepMs, ListText(b.Tags()));
    QCOMPARE(TimeOutAgain(b, ScannerFrame::TagRArea, SERIAL_COMM::MaxRetries + 1), QString());
    COMPARE_STORY_END(b, end);
    QCOMPARE(saidBeforeTheWarning, QStringList{"gave up"});
    QVERIFY2(answeredWhileShown, "the product request was not answered while the warning showed");
    QCOMPARE(said, QStringList({"gave up", "answers again"}));
}

// The stories, each with the outcome it ends with.
template <class Bench>
const QList<LinkStory<Bench>>& ReplyStories() {
    using namespace ScannerFrame;
    const QString writeComplete = "Parameters Write Complete";
    const QString readOk = "Parameters Read OK";
    static const QList<LinkStory<Bench>> stories = {
        {"a chunk's reply after its time-out",
         {"tcp", "udp"},
         &ChunkReplyAfterItsTimeOut<Bench>,
         {{writeComplete}, {}, TagWArea, Cases(0, 25) + Cases(25, 63)}},
        {"a chunk unanswered twice is sent a third time",
         {"udp"},
         &ChunkUnansweredTwice<Bench>,
         {{writeComplete}, {}, TagWArea, Cases(0, 25) + Cases(25, 25) + Cases(25, 63)}},
        {"a case never answered ends in the warning",
         {"tcp"},
         &CaseNeverAnswered<Bench>,
         {{ReadAllGivenUp}, {}, TagRArea, Cases(0, 5) + Cases(5, 5) + Cases(5, 5) + Cases(5, 5)}},
        {"two late chunk replies, then case 40 refused",
         {"tcp"},
         &LateChunkRepliesThenARefusal<Bench, 40>,
         {{"Area 40: Parameters Setting Error"},
          {},
          TagWArea,
          Cases(0, 10) + Cases(10, 11) + Cases(11, 40)}},
        {"two late chunk replies, then case 63 refused",
         {"tcp"},
         &LateChunkRepliesThenARefusal<Bench, AreaCaseData::LastCase>,
         {{"Area 63: Parameters Setting Error"},
          {},
          TagWArea,
          Cases(0, 10) + Cases(10, 11) + Cases(11, AreaCaseData::LastCase)}},
        {"owed chunk replies after a give-up, then a refusal",
         {"tcp"},
         &OwedChunkRepliesAfterAGiveUp<Bench>,
         {{WriteAllGivenUp, "Area 62: Parameters Setting Error"},
          {},
          TagWArea,
          QVector<int>(SERIAL_COMM::MaxRetries + 1, 0).toList() + Cases(0, 62)}},
        {"replies read while a box shows",
         {"tcp", "udp", "pty"},
         &BoxWhileRepliesArrive<Bench>,
         {{readOk}}},
        {"a cut-short read's parameters, then a read-all",
         {"tcp"},
         &CutShortReadThenReadAll<Bench>,
         {{ReadAllCutShort, readOk}}},
        {"a cut-short write's parameters, then a refused write-all",
         {"tcp"},
         &CutShortWriteThenRefusedWriteAll<Bench>,
         {{WriteAllCutShort, "FLASH Write Error"}}},
        {"read parameters after their resend's, then an edit",
         {"tcp"},
         &ParameterReplyAfterItsResendWasAnswered<Bench>,
         {{readOk}}},
        {"written parameters in front of their resend's",
         {"udp"},
         &ParameterReplyInFrontOfItsResends<Bench>,
         {{writeComplete}}},
        {"a request answered while the give-up warning shows",
         {"tcp"},
         &AnsweredWhileTheGiveUpWarningShows<Bench>,
         {{}, {"Warning", "Product Message"}}},
    };
    return stories;
}

template <class Bench>
void AddReplyStoryRows() {
    AddStoryRows(ReplyStories<Bench>());
}

// One story of ReplyStories against the line's bench; the test brings every time-out.
template <class Bench>
void CheckRepliesAnswerTheirOwnRequests() {
    RunStoryRow<Bench>(ReplyStories<Bench>(), [](Bench& b) { TestDecidesTimeOuts(*b.link); });
}
