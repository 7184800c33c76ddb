#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QtTest>

#include "area_case_data.h"
#include "event_wait.h"
#include "link_failure_text.h"
#include "link_types.h"
#include "literal_frame.h"
#include "recorded_prompts.h"
#include "replies_after_time_outs.h"
#include "scanner_peer.h"
#include "sensor_records.h"
#include "serial_comm.h"

// What a transfer of all data looks like from the emulated scanner's side, for the link
// benches of every line (LinkBench, with its `emulator` and Tags()).

// Case indexes carried by the requests with `tag`, in order.
template <class Bench>
QList<int> CasesOf(const Bench& b, const char* tag) {
    QList<int> cases;
    for (const ReceivedRequest& r : b.emulator.requests) {
        if (r.tag == tag) cases.append(static_cast<uint8_t>(r.frame.at(5)));
    }
    return cases;
}

// `cases` with each chunk sent again right after its time-out counted once.
inline QList<int> WithoutResends(const QList<int>& cases) {
    QList<int> sent;
    for (int c : cases)
        if (sent.isEmpty() || sent.last() != c) sent.append(c);
    return sent;
}

inline QList<int> AllCases() {
    QList<int> cases;
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) cases.append(c);
    return cases;
}

// The tags up to the last one of the transfer, without the simulation polls after it.
template <class Bench>
QList<QByteArray> TransferTags(const Bench& b, const char* last) {
    QList<QByteArray> tags = b.Tags();
    while (!tags.isEmpty() && tags.last() != last) tags.removeLast();
    return tags;
}

// The first request frame with `tag` (and, for a chunk, the case index `caseIndex`).
template <class Bench>
QByteArray SentFrame(const Bench& b, const char* tag, int caseIndex = -1) {
    for (const ReceivedRequest& r : b.emulator.requests) {
        if (r.tag == tag && (caseIndex < 0 || static_cast<uint8_t>(r.frame.at(5)) == caseIndex))
            return r.frame;
    }
    return QByteArray();
}

// On Ethernet the stream is stopped first; then the 64 chunks and what the line sends after
// them (the cases, the parameters).
inline QList<QByteArray> Expected(bool ethernet, const char* chunk,
                                  const QList<QByteArray>& afterChunks) {
    QList<QByteArray> tags;
    if (ethernet) tags.append("RAuto");
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) tags.append(chunk);
    return tags + afterChunks;
}

// Starts a write-all or a read-all, as the window's two entries do.
inline void StartTransfer(SERIAL_COMM& link, bool write) {
    if (write)
        link.WriteSensorAllDataSlots();
    else
        link.ReadSensorAllDataSlots();
}

// The box of a read-all and of a write-all the user cut short, in English.
const QString ReadAllCutShort = "The read did not complete; the cases are as before it";
const QString WriteAllCutShort =
    "The write did not complete; the scanner may now hold only part of the new cases";
// The give-up's box in English during a read-all and a write-all.
const QString ReadAllGivenUp = "Connect OverTimer, Check Connect\n" + ReadAllCutShort;
const QString WriteAllGivenUp = "Connect OverTimer, Check Connect\n" + WriteAllCutShort;

// A word of the parameter record in a read-all: its index, the word the scanner holds and
// what the link's record then holds.
struct ReadWord {
    int index;
    int onScanner;
    int read;
};

// What one line's transfers of all data carry, for CheckReadAll() and CheckWriteAll().
struct AllDataRow {
    void (*fillAreas)(QList<AreaCaseRecord>*);  // gives the 64 cases the line's mixed values
    QList<ReadWord> words;                      // what the scanner holds for the read-all
    int chunkRequestLength;                     // of each "RArea" request
    QList<QByteArray> afterReadChunks;          // the requests after the chunks, in order
    QList<QByteArray> afterWriteChunks;
};

inline QList<AreaCaseRecord> FilledAreas(const AllDataRow& row) {
    QList<AreaCaseRecord> cases = AreaCaseData().areas;
    row.fillAreas(&cases);
    return cases;
}

// A read-all while the simulation poll runs, from a scanner that holds the row's cases and
// words. The poll waits until the whole read is done; each chunk is asked for once, in case
// order, by a request of the row's length; the record then holds the words as the row reads
// them, the progress counted the chunks and closed, and one box tells the read is done.
template <class Bench>
void CheckReadAll(Bench& b, const AllDataRow& row) {
    Bench::HoldAreas(b.emulator, FilledAreas(row));
    QMap<int, int> onScanner;
    for (const ReadWord& w : row.words) onScanner[w.index] = w.onScanner;
    Bench::HoldParameterWords(b.emulator, onScanner);
    QSignalSpy parameters(b.link.get(), &SERIAL_COMM::ReceiveParameters);

    b.link->ReadSensorAllDataSlots();
    b.link->OpenSendReadSimulation();
    QTRY_COMPARE_BOXES(b.prompts, Texts, {"Parameters Read OK"});
    QVERIFY(!b.link->Requests().readParaRequest);
    QTRY_VERIFY(b.Tags().count("WSimu") >= 2);

    COMPARE_LISTS(TransferTags(b, row.afterReadChunks.last()),
                  Expected(b.scan.connType == CONNECT_ETHERNET, "RArea", row.afterReadChunks));
    COMPARE_LISTS(CasesOf(b, "RArea"), AllCases());
    for (const ReceivedRequest& r : b.emulator.requests) {
        if (r.tag == "RArea") QCOMPARE(r.frame.size(), row.chunkRequestLength);
    }
    QList<int> read;
    QList<int> expected;
    for (const ReadWord& w : row.words) {
        read << b.para.at(w.index);
        expected << w.read;
    }
    COMPARE_LISTS(read, expected);
    QCOMPARE(parameters.count(), 1);
    QCOMPARE(b.progress->title, QString("Upload Data"));
    QCOMPARE(b.progress->value, 64);
    QVERIFY(b.progress->shows > 0);
    QVERIFY(!b.progress->visible);
}

// A write-all of the row's cases and of the record as the test set it, while the simulation
// poll runs. The chunks go out once each, in case order; the scanner then holds every word of
// the record, the progress counted the chunks and closed, and one box tells the write is done.
template <class Bench>
void CheckWriteAll(Bench& b, const AllDataRow& row) {
    row.fillAreas(&b.areas.areas);

    b.link->WriteSensorAllDataSlots();
    b.link->OpenSendReadSimulation();
    QTRY_COMPARE_BOXES(b.prompts, Texts, {"Parameters Write Complete"});
    QVERIFY(!b.link->Requests().writeParaRequest);

    COMPARE_LISTS(TransferTags(b, row.afterWriteChunks.last()),
                  Expected(b.scan.connType == CONNECT_ETHERNET, "WArea", row.afterWriteChunks));
    COMPARE_LISTS(CasesOf(b, "WArea"), AllCases());
    QList<int> held;
    QList<int> record;
    for (int k = 0; k < SENSOR_PARA::Count; ++k) {
        held << Bench::ParameterWord(b.emulator, k);
        record << b.para.at(k);
    }
    COMPARE_LISTS(held, record);
    QCOMPARE(b.progress->title, QString("Download Data"));
    QCOMPARE(b.progress->value, 64);
    QVERIFY(!b.progress->visible);
    // The test then sees the request flags as the write left them.
    b.link->CloseSendReadSimulation();
    QTRY_VERIFY(!b.link->Requests().simulationRequest);
}

// Noise in front of every reply, in the same write: the receive buffer reaches its bound
// several times during the upload, each time in an arrival that also brings a chunk, and the
// read-all still completes. A chunk reply the bound cut off costs a time-out and a resend of
// that chunk: one pass asks every case in order.
template <class Bench>
void CheckNoisyRepliesCarryTheReadAll(Bench& b) {
    b.emulator.AddFault({QByteArray(), EmulatorFault::Noise, 1500, 0, -1});
    b.link->ReadSensorAllDataSlots();
    QTRY_COMPARE_BOXES(b.prompts, Texts, {"Parameters Read OK"});
    QVERIFY(!b.link->Requests().readParaRequest);
    QCOMPARE(WithoutResends(CasesOf(b, "RArea")), AllCases());
}

// Rows for CheckBusyTransferStopsTheStreamFirst: each Ethernet transport, each transfer.
inline void AddBusyTransferRows() {
    QTest::addColumn<QString>("transport");
    QTest::addColumn<bool>("write");
    for (const char* transport : {"tcp", "udp"}) {
        QTest::newRow(qPrintable(QString("%1, read-all").arg(transport))) << transport << false;
        QTest::newRow(qPrintable(QString("%1, write-all").arg(transport))) << transport << true;
    }
}

// A transfer started on Ethernet while the stream runs and the link awaits the simulation
// poll's reply: the stream is stopped as soon as that reply has come, before the first chunk
// goes out, and the transfer ends with its one box.
template <class Bench>
void CheckBusyTransferStopsTheStreamFirst(Bench& b, bool write) {
    const QByteArray chunk = write ? "WArea" : "RArea";
    b.link->SendIfIdle(SERIAL_COMM::IDLE_RAUTO_ON);
    QTRY_VERIFY(b.emulator.Streaming());
    b.link->SendIfIdle(SERIAL_COMM::IDLE_WSIMU);
    QCOMPARE(b.link->PendingCmd(), CMD_WSIMU);
    bool streamingAtFirstChunk = true;
    bool firstChunk = true;
    QObject scope;
    QObject::connect(&b.emulator, &ScannerPeer::RequestReceived, &scope,
                     [&](const QByteArray& tag) {
                         if (tag != chunk || !firstChunk) return;
                         firstChunk = false;
                         streamingAtFirstChunk = b.emulator.Streaming();
                     });

    StartTransfer(*b.link, write);
    QTRY_COMPARE_BOXES(b.prompts, Texts,
                       {write ? "Parameters Write Complete" : "Parameters Read OK"});
    QVERIFY(!b.link->Requests().readParaRequest && !b.link->Requests().writeParaRequest);

    COMPARE_LISTS(b.Tags().mid(0, 4), QList<QByteArray>({"RAuto", "WSimu", "RAuto", chunk}));
    QCOMPARE(int(b.emulator.requests[2].frame.at(5)), 0);
    QVERIFY(!streamingAtFirstChunk);
}

// How a transfer ends while it awaits a reply.
enum class TransferEnding { Cancelled, GivenUp, LinkClosed };

// A reply that comes after the transfer awaiting it ended, written from the frame tables:
// a parameter record of 0x1111 words, a case record of 0x0101 words, a chunk of case 0 whose
// delays are 0x0101, or a status.
inline QByteArray LateParameters() {
    return LiteralFrame(
        ScannerFrame::ParaFrameLength,
        {{0, ScannerFrame::TagRPara}, {5, QByteArray(ScannerFrame::ParaFrameLength - 7, '\x11')}});
}
inline QByteArray LateCases() {
    return LiteralFrame(
        ScannerFrame::CaseRecordLength,
        {{0, ScannerFrame::TagRCase}, {5, QByteArray(ScannerFrame::CaseRecordLength - 7, '\x01')}});
}
inline QByteArray LateStatus(const char* tag, uint8_t status) {
    return LiteralFrame(ScannerFrame::StatusReplyLength,
                        {{0, tag}, {5, QByteArray(1, char(status))}});
}

// Rows for CheckLateReplyAnswersNothing: the reply each transfer awaits last, and a refusal,
// after each ending; a chunk and a case-table refusal after a cancel.
inline void AddLateReplyRows() {
    using namespace ScannerFrame;
    QTest::addColumn<QByteArray>("awaited");
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("endingRow");
    QTest::addColumn<QByteArray>("late");
    const QList<QPair<const char*, TransferEnding>> endings = {
        {"cancelled", TransferEnding::Cancelled},
        {"given up", TransferEnding::GivenUp},
        {"link closed", TransferEnding::LinkClosed}};
    for (const auto& ending : endings) {
        const int e = int(ending.second);
        QTest::newRow(qPrintable(QString("RPara, %1").arg(ending.first)))
            << QByteArray(TagRPara) << false << e << LateParameters();
        QTest::newRow(qPrintable(QString("WPara written, %1").arg(ending.first)))
            << QByteArray(TagWPara) << true << e << LateStatus(TagWPara, STATUS_WRITTEN);
        QTest::newRow(qPrintable(QString("WPara refused, %1").arg(ending.first)))
            << QByteArray(TagWPara) << true << e << LateStatus(TagWPara, STATUS_FLASH_ERROR);
    }
    const int cancelled = int(TransferEnding::Cancelled);
    QTest::newRow("RCase, cancelled") << QByteArray(TagRCase) << false << cancelled << LateCases();
    QTest::newRow("WCase refused, cancelled")
        << QByteArray(TagWCase) << true << cancelled << LateStatus(TagWCase, STATUS_SETTING_ERROR);
    QTest::newRow("WArea refused, cancelled")
        << QByteArray(TagWArea) << true << cancelled << LateStatus(TagWArea, STATUS_SETTING_ERROR);
}

inline QList<int> ParameterWords(const SENSOR_PARA& para) {
    QList<int> words;
    for (int k = 0; k < SENSOR_PARA::Count; ++k) words << para.at(k);
    return words;
}

// What a bench shows before a late reply comes, so that a check after it names what the reply
// set off: the boxes, the parameter words and cases it changed, the signals, the progress and
// the request the link then awaits.
template <class Bench>
struct LateReplyTraces {
    LateReplyTraces(Bench& b, const QByteArray& late)
        : b(b),
          tag(late.left(5)),
          boxes(b.prompts.requests.size()),
          words(ParameterWords(b.para)),
          cases(b.areas.areas),
          shows(b.progress->shows),
          parameters(b.link.get(), &SERIAL_COMM::ReceiveParameters),
          completed(b.link.get(), &SERIAL_COMM::ReadAllCompleted) {}

    QByteArray Seen() const {
        QStringList seen;
        const QStringList texts = b.prompts.Texts().mid(boxes);
        if (!texts.isEmpty()) seen << "boxes: " + texts.join(" / ");
        const QList<int> now = ParameterWords(b.para);
        QStringList changedWords;
        for (int k = 0; k < now.size(); ++k) {
            if (now[k] != words[k])
                changedWords << QString("%1: %2 -> %3").arg(k).arg(words[k]).arg(now[k]);
        }
        if (!changedWords.isEmpty()) seen << "parameter words " + changedWords.join(", ");
        for (int c = 0; c < cases.size(); ++c) {
            if (!(b.areas.areas[c] == cases[c])) seen << QString("case %1 changed").arg(c);
        }
        if (parameters.count() > 0)
            seen << QString("parameters announced %1 times").arg(parameters.count());
        if (completed.count() > 0)
            seen << QString("read-all completed %1 times").arg(completed.count());
        if (b.progress->shows != shows || b.progress->visible) seen << "progress shown";
        if (b.progress->movedWhileClosed > 0) seen << "closed progress moved";
        if (!b.link->ReceiveBuffer().isEmpty())
            seen << "left in the buffer: " + b.link->ReceiveBuffer().toHex();
        seen << "awaited: " + Awaited() + (b.link->OverTimerRunning() ? "" : ", no time-out");
        return ("after the late " + tag + " reply: " + seen.join("; ")).toUtf8();
    }

    QString Awaited() const { return PendingName(b.link->PendingCmd()); }

    Bench& b;
    const QString tag;
    const int boxes;
    const QList<int> words;
    const QList<AreaCaseRecord> cases;
    const int shows;
    QSignalSpy parameters;
    QSignalSpy completed;
};

// The transfer (a write-all or a read-all) ends while it awaits the reply to `awaited`, which
// the scanner keeps back; the link then sends a product request that also goes unanswered.
// When the late reply to `awaited` comes, it changes no parameter and no case, shows no box
// and no progress, and leaves the product request awaited with its time-out running; a
// failure names all the reply set off (LateReplyTraces). The row's fields come from
// AddLateReplyRows.
template <class Bench>
void CheckLateReplyAnswersNothing() {
    QFETCH(QByteArray, awaited);
    QFETCH(bool, write);
    QFETCH(int, endingRow);
    QFETCH(QByteArray, late);
    const TransferEnding ending = TransferEnding(endingRow);
    Bench b("tcp");
    QVERIFY(b.ready);
    b.emulator.AddFault({awaited, EmulatorFault::Silent, 0, 0, -1});
    StartTransfer(*b.link, write);
    VERIFY_WAIT_UNTIL(b.Tags().contains(awaited), 30000, ListText(b.Tags()));
    QStringList endingBoxes;
    if (ending == TransferEnding::Cancelled)
        endingBoxes << (write ? WriteAllCutShort : ReadAllCutShort);
    if (ending == TransferEnding::GivenUp)
        endingBoxes << (write ? WriteAllGivenUp : ReadAllGivenUp);
    if (ending == TransferEnding::Cancelled) b.progress->UserCloses();
    if (ending == TransferEnding::LinkClosed) b.link->ResetCommState();
    for (int timeOut = 0; ending == TransferEnding::GivenUp && timeOut <= SERIAL_COMM::MaxRetries;
         ++timeOut) {
        const int sent = b.Tags().count(awaited);
        b.link->ReadWriteOverTime();
        if (timeOut < SERIAL_COMM::MaxRetries)
            VERIFY_WAIT_UNTIL(b.Tags().count(awaited) > sent, 30000, ListText(b.Tags()));
    }
    QTRY_COMPARE_BOXES(b.prompts, Texts, endingBoxes);
    QVERIFY(!b.progress->visible);

    b.emulator.AddFault({QByteArray(), EmulatorFault::Silent, 0, 0, -1});
    b.link->SendIfIdle(SERIAL_COMM::IDLE_RPRDA);
    QCOMPARE(int(b.link->PendingCmd()), int(CMD_RPRDA));
    const LateReplyTraces<Bench> traces(b, late);

    b.link->ReceiveBytes(late);
    QVERIFY2(b.link->ReceiveBuffer().isEmpty(), traces.Seen().constData());
    QVERIFY2(b.link->PendingCmd() == CMD_RPRDA, traces.Seen().constData());
    QVERIFY2(b.link->OverTimerRunning(), traces.Seen().constData());
    QVERIFY2(traces.parameters.count() == 0, traces.Seen().constData());
    QVERIFY2(traces.completed.count() == 0, traces.Seen().constData());
    QVERIFY2(ParameterWords(b.para) == traces.words, traces.Seen().constData());
    QVERIFY2(b.areas.areas == traces.cases, traces.Seen().constData());
    QVERIFY2(b.prompts.requests.size() == endingBoxes.size(), traces.Seen().constData());
    QVERIFY2(b.progress->shows == traces.shows, traces.Seen().constData());
    QVERIFY2(b.progress->movedWhileClosed == 0, traces.Seen().constData());
    QVERIFY2(!b.progress->visible, traces.Seen().constData());
}
