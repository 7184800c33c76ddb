#pragma once

#include <QByteArray>
#include <QList>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "area_case_data.h"
#include "event_wait.h"
#include "link_failure_text.h"
#include "link_stories.h"
#include "literal_frame.h"
#include "recorded_prompts.h"
#include "replies_after_time_outs.h"
#include "scanner_peer.h"
#include "serial_comm.h"
#include "transfer_requests.h"

// A scanner slower than the link's time-out, for the link of every line (LinkBench): it
// answers every request of a transfer, in order, but each reply comes only after the link
// has sent that request k times, that is between its (k-1)-th and its k-th time-out. The
// test stands in for that scanner with literal reply frames and brings every time-out
// itself, so the order is the test's whatever the machine's speed. A chunk's first reply
// may be lost on the line or come damaged; the first whole reply is then that of the second
// send, and comes after the (k+1)-th. The line's emulated scanner, made to answer every
// request after its first time-out (RepliesAfterTheirTimeOuts), is such a scanner with k = 2.

// What becomes of the first reply to the faulty chunk of a story.
enum class FirstChunkReply { Whole, Lost, Damaged };

// The case whose first reply a story loses or damages.
constexpr int FaultyChunk = 40;

// Rows for CheckSlowScannerCompletes: k = 2 and 3, each transfer, each fate of the faulty
// chunk's first reply; each fate on its own link. Then the emulated scanner (k = 2) on a pty
// and TCP, each transfer.
inline void AddSlowScannerRows() {
    QTest::addColumn<int>("sendsBeforeAnswer");
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("firstReply");
    QTest::addColumn<QString>("transport");
    QTest::addColumn<bool>("emulated");
    const struct {
        FirstChunkReply fate;
        const char* name;
        const char* transport;
    } fates[] = {{FirstChunkReply::Whole, "nothing else", "tcp"},
                 {FirstChunkReply::Lost, "one chunk reply lost", "udp"},
                 {FirstChunkReply::Damaged, "one chunk reply damaged", "pty"}};
    for (int k : {2, 3}) {
        for (bool write : {true, false}) {
            for (const auto& fate : fates) {
                QTest::addRow("answered after send %d, %s, %s, %s", k,
                              write ? "write-all" : "read-all", fate.name, fate.transport)
                    << k << write << int(fate.fate) << QString(fate.transport) << false;
            }
        }
    }
    for (const char* transport : {"pty", "tcp"}) {
        for (bool write : {true, false}) {
            QTest::addRow("the emulated scanner, every reply after its time-out, %s, %s",
                          write ? "write-all" : "read-all", transport)
                << 2 << write << int(FirstChunkReply::Whole) << QString(transport) << true;
        }
    }
}

// The 16-bit word at `at`, high byte first, as a literal frame field.
inline QPair<int, QByteArray> WordField(int at, int value) {
    QByteArray bytes(2, '\0');
    bytes[0] = char(value >> 8);
    bytes[1] = char(value & 0xFF);
    return {at, bytes};
}

// The chunk of case `c` as the slow scanner holds it: its delays name the case (open delay
// c % 26, close delay c / 26, both within their lists), so each case read shows which reply
// it came from.
inline QByteArray LiteralChunk(int c) {
    return LiteralFrame(ScannerFrame::AreaChunkLength, {{0, ScannerFrame::TagRArea},
                                                        {5, QByteArray(1, char(c))},
                                                        WordField(6, c % CaseListFields[0].size),
                                                        WordField(8, c / CaseListFields[0].size)});
}

// Which case each read case names through its delays (see LiteralChunk).
inline QList<int> CasesNamedByDelays(const QList<AreaCaseRecord>& areas) {
    QList<int> named;
    for (const AreaCaseRecord& r : areas)
        named << r.OpenDelay + CaseListFields[0].size * r.CloseDelay;
    return named;
}

// The requests of a write-all and of a read-all.
inline QList<QByteArray> TransferTagsOf(bool write) {
    using namespace ScannerFrame;
    if (write) return {TagWArea, TagWCase, TagWLedp, TagWPara};
    return {TagRArea, TagRCase, TagRPara};
}

// The slow scanner's reply to a request of a transfer.
inline QByteArray SlowScannerReply(const QByteArray& request) {
    using namespace ScannerFrame;
    const QByteArray tag = request.left(TagLength);
    if (tag == TagRArea) return LiteralChunk(static_cast<uint8_t>(request.at(5)));
    if (tag == TagRCase) return LateCases();
    if (tag == TagRPara) return LateParameters();
    if (tag == TagWLedp) return LiteralFrame(LedReplyLength, {{0, TagWLedp}});
    return LateStatus(tag.constData(), STATUS_WRITTEN);
}

// The slow scanner's state: the request the link sends now and the replies it has yet to
// send.
template <class Bench>
struct SlowScannerLine {
    int k = 2;
    FirstChunkReply firstReply = FirstChunkReply::Whole;
    QList<QByteArray> tags;  // of the transfer
    QByteArray faulty;       // the faulty chunk's tag and case, until it is sent
    QByteArray current;      // the transfer's request being sent: its tag, and a chunk's case
    int sends = 0;           // of the current request
    int firstWhole = 1;      // the send whose reply is the first whole one
    struct Queued {
        int dueAtSend;  // the send of its request after which it comes
        QByteArray reply;
    };
    QList<Queued> queued;

    void Take(Bench& b, const QByteArray& frame) {
        const QByteArray tag = frame.left(ScannerFrame::TagLength);
        if (!tags.contains(tag)) {
            // Whatever else the link asks is answered behind every reply the scanner owes.
            Deliver(b, queued.size());
            return;
        }
        const QByteArray reply = SlowScannerReply(frame);
        const bool chunk = tag == ScannerFrame::TagRArea || tag == ScannerFrame::TagWArea;
        const QByteArray request = chunk ? tag + frame.mid(5, 1) : tag;
        if (request != current) {
            Deliver(b, queued.size());
            current = request;
            sends = 0;
            const bool faultHere = request == faulty;
            firstWhole = faultHere ? 2 : 1;
            if (faultHere) faulty.clear();
        }
        ++sends;
        const bool firstOfFaulty = firstWhole == 2 && sends == 1;
        if (!(firstOfFaulty && firstReply == FirstChunkReply::Lost)) {
            QByteArray sent = reply;
            if (firstOfFaulty) sent[sent.size() - 1] = char(sent.at(sent.size() - 1) ^ 0x5A);
            queued.append({sends + k - 1, sent});
        }
        if (sends >= firstWhole + k - 1) {
            Deliver(b, queued.size());
            return;
        }
        int due = 0;
        while (due < queued.size() && queued[due].dueAtSend <= sends) ++due;
        Deliver(b, due);
        b.link->ReadWriteOverTime();
    }

    // The first `count` queued replies, each written as the scanner writes it.
    void Deliver(Bench& b, int count) {
        for (int i = 0; i < count; ++i) b.SendToLink(queued.takeFirst().reply);
    }
};

// From now on the test answers the requests of the write-all or the read-all as the slow
// scanner does, and times them out. The emulator takes every request and answers, at once,
// only those outside the transfer (such as one the link sends to settle the line), behind
// the replies the slow scanner still owes. Call TestDecidesTimeOuts first.
template <class Bench>
void AnswerAsASlowScanner(Bench& b, int k, FirstChunkReply firstReply, bool write) {
    auto line = std::make_shared<SlowScannerLine<Bench>>();
    line->k = k;
    line->firstReply = firstReply;
    line->tags = TransferTagsOf(write);
    for (const QByteArray& tag : line->tags)
        b.emulator.AddFault({tag, EmulatorFault::Silent, 0, 0, -1});
    if (firstReply != FirstChunkReply::Whole) line->faulty = line->tags.first() + char(FaultyChunk);
    QObject::connect(
        &b.emulator, &ScannerPeer::RequestReceived, b.link.get(),
        [&b, line](const QByteArray&) { line->Take(b, b.emulator.requests.last().frame); });
}

// `k` sends of every case, in order and from case 0 once; the faulty case once more where
// its first reply was lost or damaged.
inline QList<int> SlowScannerCases(int k, FirstChunkReply firstReply) {
    QList<int> cases;
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
        const bool extra = c == FaultyChunk && firstReply != FirstChunkReply::Whole;
        for (int n = 0; n < k + (extra ? 1 : 0); ++n) cases << c;
    }
    return cases;
}

// The one box a story ends with, waited for far above a loaded machine; a failure names what
// the link stands at.
template <class Bench>
bool EndsWithTheBox(Bench& b, const QString& box) {
    b.prompts.WaitForCount(1, RecordedPrompts::ExpectedBoxesWaitMs);
    RecordedPrompts::LetPendingBoxesShow();
    return b.prompts.Texts() == QStringList{box};
}

// A slow scanner (AddSlowScannerRows) carries a whole write-all or read-all: one box; every
// request sent k times (the faulty chunk k + 1 times), the chunks in case order with no pass
// started over; a read-all reads each case from its own reply (from the test's literal
// chunks) and completes once. After the emulated scanner's transfer every late reply has been
// read: a product request is answered.
template <class Bench>
void CheckSlowScannerCompletes() {
    QFETCH(int, sendsBeforeAnswer);
    QFETCH(bool, write);
    QFETCH(int, firstReply);
    QFETCH(QString, transport);
    QFETCH(bool, emulated);
    const int k = sendsBeforeAnswer;
    const FirstChunkReply fate = FirstChunkReply(firstReply);
    using namespace ScannerFrame;
    Bench b(transport);
    QVERIFY(b.ready);
    TestDecidesTimeOuts(*b.link);
    const char* chunk = write ? TagWArea : TagRArea;
    if (emulated)
        RepliesAfterTheirTimeOuts(b.emulator, *b.link);
    else
        AnswerAsASlowScanner(b, k, fate, write);
    QSignalSpy completed(b.link.get(), &SERIAL_COMM::ReadAllCompleted);
    QSignalSpy parameters(b.link.get(), &SERIAL_COMM::ReceiveParameters);

    StartTransfer(*b.link, write);
    const QString box = write ? "Parameters Write Complete" : "Parameters Read OK";
    QVERIFY2(EndsWithTheBox(b, box), qPrintable("expected " + box + ", " + LinkStandsAt(b)));

    COMPARE_LISTS(CasesOf(b, chunk), SlowScannerCases(k, fate));
    // A lost reply costs the chunk one more send: the bound on owed replies is out of reach
    // (TestDecidesTimeOuts), so a link that waited it out would never have ended.
    const QList<QByteArray> after =
        write ? QList<QByteArray>{TagWCase, TagWPara} : QList<QByteArray>{TagRCase, TagRPara};
    for (const QByteArray& tag : after)
        QVERIFY2(b.Tags().count(tag) == k, qPrintable(tag + " sent " + ListText(b.Tags())));
    const int leds = b.Tags().count(TagWLedp);
    QVERIFY2(leds == 0 || (write && leds == k), qPrintable("WLedp sent " + ListText(b.Tags())));
    QCOMPARE(b.progress->value, int(AreaCaseData::CaseCount));
    QVERIFY(!b.progress->visible);
    if (emulated) QVERIFY2(ProductAnsweredBehind(b), qPrintable(Boxes(b)));
    if (write) return;
    if (!emulated) COMPARE_LISTS(CasesNamedByDelays(b.areas.areas), AllCases());
    QCOMPARE(completed.count(), 1);
    QCOMPARE(parameters.count(), 1);
}
