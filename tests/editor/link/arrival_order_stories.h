#pragma once

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "area_frames.h"
#include "device_frames.h"
#include "failure_text.h"
#include "link_recorders.h"
#include "recorded_prompts.h"
#include "scanner_frames.h"
#include "scanner_peer.h"
#include "capturing_device.h"
#include "serial_comm.h"

// Replies that reach the link several to a read, torn or behind a stalled line, for the link
// of every line, on the link's clock: the line between the link and the emulated scanner is
// the test's, so it decides which frame reaches the scanner and when each reply's bytes
// arrive. A story ends with the boxes its row names; what the link says it read or wrote is
// held against what the scanner holds then.

namespace ArrivalOrderStories {
using namespace ScannerFrame;

// The link of the build, the emulated scanner of its line and the line between them. A frame
// the link writes reaches the scanner unless `reaches` says otherwise; the scanner answers at
// once, and the reply arrives when `arrival` says, or, while the line is stalled, when the
// test releases it. Whatever is due at a tick arrives in one read.
template <class Emulator>
struct ArrivalLine {
    static constexpr int LinkChannel = 0;
    static constexpr int PeekChannel = 1;

    // A frame the link wrote, and the case of a chunk.
    struct Sent {
        QByteArray frame;
        QByteArray Tag() const { return frame.left(TagLength); }
        int Case() const { return static_cast<uint8_t>(frame.at(TagLength)); }
    };
    // Bytes on their way to the link, and the sends whose replies they carry.
    struct Arrival {
        qint64 atMs;
        QByteArray bytes;
        QList<int> sends;
    };

    explicit ArrivalLine(const std::function<void(Emulator&)>& prepare) {
        if (prepare) prepare(scanner);
        QObject::connect(&scanner, &ScannerPeer::Transmit, &scanner,
                         [this](int channel, const QByteArray& bytes) {
                             (channel == LinkChannel ? answered : peeked) += bytes;
                         });
        scan.connType = CONNECT_SERIAL;
        line.OpenPlain();
#if EDITOR_SENSOR_CONTROL
        link = std::make_unique<SERIAL_COMM>(&line, &scan, &areas, &para, &control, nullptr,
                                             nullptr, progress);
#else
        link =
            std::make_unique<SERIAL_COMM>(&line, &scan, &areas, &para, nullptr, nullptr, progress);
#endif
        link->SetLanguageEnglish();
        link->SetClock([this] { return nowMs; });
    }

    // The clock moves on by `ms` as the link's own timers would run it: at each tick what is
    // due arrives, the reply time-out fires when one is due, and the scheduler runs.
    void Elapse(qint64 ms) {
        for (const qint64 end = nowMs + ms; nowMs < end;) Tick();
    }
    // Ticks until `done` holds or `boundMs` pass; whether it held.
    bool ElapseUntil(const std::function<bool()>& done, qint64 boundMs) {
        for (const qint64 end = nowMs + boundMs; !done();) {
            if (nowMs >= end) return false;
            Tick();
        }
        return true;
    }
    bool ElapseUntilBoxes(int count, qint64 boundMs) {
        return ElapseUntil([&] { return prompts.requests.size() >= count; }, boundMs);
    }
    void Tick() {
        nowMs += SERIAL_COMM::SendTickMs;
        DeliverDue();
        if (link->OverTimerRunning() && nowMs >= lastWriteMs + EditorBuild::ReplyTimeoutMs)
            link->ReadWriteOverTime();
        link->SerialPortSendData();
    }

    // Bytes that arrive at `atMs`, besides the replies.
    void Arrive(qint64 atMs, const QByteArray& bytes, const QList<int>& sends = {}) {
        arrivals.append({atMs, bytes, sends});
        std::stable_sort(arrivals.begin(), arrivals.end(),
                         [](const Arrival& a, const Arrival& b) { return a.atMs < b.atMs; });
    }
    // From now on the line holds every reply until it is released.
    void Stall() { stalledUntilMs = Never; }
    // At `atMs` everything the line held arrives in one read, in the order the scanner sent
    // it; later replies go as `arrival` says again.
    void ReleaseAt(qint64 atMs) { stalledUntilMs = atMs; }

    // What the scanner answers `request` now, asked on a channel of its own.
    QByteArray Peek(const QByteArray& request) {
        peeked.clear();
        scanner.Receive(PeekChannel, request);
        return peeked;
    }
    // The chunk and the case record the scanner would read back, against the editor's cases.
    bool HoldsCase(int c) {
        return Peek(BuildReadAreaRequest(c)) == EncodeAreaChunk(TagRArea, c, areas.areas[c]);
    }
    bool HoldsCaseRecord() {
        return Peek(BuildShortRequest(TagRCase)) == EncodeCaseRecord(TagRCase, areas.areas);
    }
    // The cases whose chunk the scanner holds otherwise than the editor, and "record" when its
    // case record differs.
    QStringList CasesNotHeld() {
        QStringList differ;
        for (int c = 0; c < AreaCaseData::CaseCount; ++c)
            if (!HoldsCase(c)) differ << QString::number(c);
        if (!HoldsCaseRecord()) differ << "record";
        return differ;
    }

    // The sends of `tag` (and of the chunk of case `c`) from `from` on.
    int SendsOf(const char* tag, int c = -1, int from = 0) const {
        int count = 0;
        for (int s = from; s < sent.size(); ++s)
            count += sent[s].Tag() == tag && (c < 0 || sent[s].Case() == c);
        return count;
    }
    QList<QByteArray> SentTags(int from = 0) const {
        QList<QByteArray> tags;
        for (int s = from; s < sent.size(); ++s) tags << sent[s].Tag();
        return tags;
    }
    QString StandsAt() const {
        return QString("%1; at %2 ms, awaited %3; sent: %4")
            .arg(prompts.Listing())
            .arg(nowMs)
            .arg(int(link->PendingCmd()))
            .arg(ListText(SentTags(qMax(0, sent.size() - 16))));
    }

    qint64 nowMs = 0;
    qint64 lastWriteMs = 0;
    Emulator scanner;
    QList<Sent> sent;
    QList<int> delivered;  // the sends whose replies arrived, in the order they did
    int readsOfSeveralReplies = 0;
    // Whether the frame the link writes as send `send` reaches the scanner.
    std::function<bool(const QByteArray& frame, int send)> reaches = [](const QByteArray&, int) {
        return true;
    };
    // When the reply the scanner sends at `atMs` arrives.
    std::function<qint64(qint64 atMs)> arrival = [](qint64 atMs) {
        return atMs + 2 * SERIAL_COMM::SendTickMs;
    };

    CapturingDevice<QSerialPort> line{[this](const QByteArray& frame) { Written(frame); }};
    RecordingProgress* progress = new RecordingProgress;  // the link's
    ScanDataBuffers scan;
    AreaCaseData areas;
    SENSOR_PARA para;
#if EDITOR_SENSOR_CONTROL
    SensorControlData control;
#endif
    RecordedPrompts prompts;
    std::unique_ptr<SERIAL_COMM> link;

private:
    void Written(const QByteArray& frame) {
        const int send = sent.size();
        sent.append({frame});
        lastWriteMs = nowMs;
        if (!reaches(frame, send)) return;
        answered.clear();
        scanner.Receive(LinkChannel, frame);
        if (answered.isEmpty()) return;
        if (nowMs < stalledUntilMs) {
            held.bytes += answered;
            held.sends += send;
        } else
            Arrive(arrival(nowMs), answered, {send});
    }
    void DeliverDue() {
        QByteArray bytes;
        QList<int> sends;
        if (nowMs >= stalledUntilMs) {
            bytes = std::exchange(held.bytes, QByteArray());
            sends = std::exchange(held.sends, QList<int>());
        }
        while (!arrivals.isEmpty() && arrivals.first().atMs <= nowMs) {
            const Arrival a = arrivals.takeFirst();
            bytes += a.bytes;
            sends += a.sends;
        }
        delivered += sends;
        readsOfSeveralReplies += sends.size() > 1;
        if (!bytes.isEmpty()) link->ReceiveBytes(bytes);
    }

    static constexpr qint64 Never = std::numeric_limits<qint64>::max();
    QList<Arrival> arrivals;      // by time
    Arrival held{Never, {}, {}};  // by a stall, until stalledUntilMs
    qint64 stalledUntilMs = 0;
    QByteArray answered;
    QByteArray peeked;
};

// How long a story lets the link's clock run for a transfer at most: each of its 70 requests
// given up on four times over, far above what any story needs.
constexpr qint64 TransferBoundMs = 4LL * 70 * SERIAL_COMM::GiveUpMs(EditorBuild::ReplyTimeoutMs);

// The editor's cases, each its own and unlike the scanner's own: rectangles and polygons
// only, whose outlines come back as they went.
inline void FillCases(QList<AreaCaseRecord>* areas, int shift) {
    for (int c = 0; c < areas->size(); ++c) {
        AreaCaseRecord& r = (*areas)[c];
        r.OpenDelay = (c + shift) % 26;
        r.CloseDelay = (c + 2 * shift) % 26;
        r.Hysteresis = (c + shift) % 11;
        r.DetectionSize = (c + shift) % 10;
        r.SteerMinDegree = -90 + c + shift;
        r.VehicleMaxSpeed = 1000 - c - shift;
        r.Out1Shape = c % 2 == 0 ? SHAPE_RECTANGLE : SHAPE_POLYGON;
        r.Out1Points = {QPoint(600, 0), QPoint(600, 1500 + shift), QPoint(-600 - c, 1500 + shift),
                        QPoint(-600 - c, 0)};
        r.Out3Shape = SHAPE_POLYGON;
        r.Out3Points = {QPoint(0, -500 - shift), QPoint(2000, c), QPoint(-2000, 3 * c)};
    }
}

inline bool IsChunk(const QByteArray& frame, const char* tag, int c) {
    return frame.startsWith(tag) && static_cast<uint8_t>(frame.at(TagLength)) == c;
}

inline const QString WriteCompleteChinese = "参数写入完成";

// Whether a settling read went ahead of the first request of `tag` in `tags`.
inline bool SettlingReadFirst(const QList<QByteArray>& tags, const char* tag) {
    const int read = tags.indexOf(TagRPrda);
    return read >= 0 && read < tags.indexOf(tag);
}

// What the line does to the chunk of case 0 that the second write-all sends first.
enum class FirstChunk { Lost, Refused };

// Write All stalls at chunk 20: the line holds that chunk's replies and every reply after
// them, and the link gives up. The user changes case 0 and presses Write All again during the
// stall: chunk 0 waits behind the chunk-20 sends still owed, a settling read goes, then chunk
// 0 itself, which the line loses or the scanner refuses. 0.3 s later everything the line held
// arrives in one read. The chunk-20 replies answer the sends they were made for, not chunk 0:
// a lost chunk goes again and the write completes with the scanner holding the new case 0; a
// refused one ends the write with the refusal.
template <class Emulator, FirstChunk fate>
void WriteAllAfterAStall(const std::function<void(Emulator&)>& prepare, const QStringList& boxes) {
    ArrivalLine<Emulator> v(prepare);
    v.link->SetLanguageChinese();
    FillCases(&v.areas.areas, 1);
    v.reaches = [&v](const QByteArray& frame, int) {
        if (IsChunk(frame, TagWArea, 20)) v.Stall();
        return true;
    };
    v.link->WriteSensorAllDataSlots();
    QVERIFY2(v.ElapseUntilBoxes(1, TransferBoundMs), qPrintable(v.StandsAt()));

    v.areas.areas[0].OpenDelay = 25;
    v.areas.areas[0].Out1Points[1].setY(2500);
    const int pressedAt = v.sent.size();
    v.reaches = [&v, pressedAt](const QByteArray& frame, int send) {
        if (send < pressedAt || !IsChunk(frame, TagWArea, 0) ||
            v.SendsOf(TagWArea, 0, pressedAt) > 1)
            return true;
        v.ReleaseAt(v.nowMs + 300);
        if (fate == FirstChunk::Lost) return false;
        v.scanner.AddFault({TagWArea, EmulatorFault::Refuse, STATUS_SETTING_ERROR, 0, 1});
        return true;
    };
    QString heldWhenDone;
    v.prompts.whileShown = [&] {
        if (v.prompts.requests.last().text == WriteCompleteChinese && !v.HoldsCase(0))
            heldWhenDone = "the scanner holds another case 0 than the editor";
    };
    v.link->WriteSensorAllDataSlots();
    v.ElapseUntilBoxes(boxes.size(), TransferBoundMs);
    v.Elapse(EditorBuild::ReplyTimeoutMs);
    COMPARE_LISTS(v.prompts.Texts(), boxes);
    QVERIFY2(heldWhenDone.isEmpty(), qPrintable(heldWhenDone));
    QVERIFY2(SettlingReadFirst(v.SentTags(pressedAt), TagWArea),
             qPrintable("no settling read before chunk 0; " + v.StandsAt()));
    if (fate == FirstChunk::Lost)
        QVERIFY2(v.SendsOf(TagWArea, 0, pressedAt) == 2, qPrintable(v.StandsAt()));
}

// A read-all stalls at chunk 0 and the link gives up; a write-all during the stall stores the
// editor's case 0 and gives up too; then a read-all, whose chunk 0 waits behind the owed
// reads, a settling read going first. Everything the line held arrives in one read: the old
// chunk 0 answers the first read-all's sends, and the read completes with what the scanner
// holds now.
template <class Emulator>
void ReadAllAfterAStall(const std::function<void(Emulator&)>& prepare, const QStringList& boxes) {
    ArrivalLine<Emulator> v(prepare);
    FillCases(&v.areas.areas, 1);
    v.reaches = [&v](const QByteArray& frame, int) {
        if (IsChunk(frame, TagRArea, 0)) v.Stall();
        return true;
    };
    v.link->ReadSensorAllDataSlots();
    QVERIFY2(v.ElapseUntilBoxes(1, TransferBoundMs), qPrintable(v.StandsAt()));
    v.link->WriteSensorAllDataSlots();
    QVERIFY2(v.ElapseUntilBoxes(2, TransferBoundMs), qPrintable(v.StandsAt()));
    QVERIFY2(v.HoldsCase(0), qPrintable("the write-all stored no case 0; " + v.StandsAt()));

    const int pressedAt = v.sent.size();
    v.reaches = [&v, pressedAt](const QByteArray& frame, int send) {
        if (send >= pressedAt && IsChunk(frame, TagRArea, 0) &&
            v.SendsOf(TagRArea, 0, pressedAt) == 1)
            v.ReleaseAt(v.nowMs + 300);
        return true;
    };
    QString heldWhenDone;
    v.prompts.whileShown = [&] {
        const QStringList differ = v.CasesNotHeld();
        if (v.prompts.requests.last().text == boxes.last() && !differ.isEmpty())
            heldWhenDone = "read otherwise than the scanner holds them: " + differ.join(", ");
    };
    v.link->ReadSensorAllDataSlots();
    v.ElapseUntilBoxes(boxes.size(), TransferBoundMs);
    v.Elapse(EditorBuild::ReplyTimeoutMs);
    COMPARE_LISTS(v.prompts.Texts(), boxes);
    QVERIFY2(heldWhenDone.isEmpty(), qPrintable(heldWhenDone));
    QVERIFY2(SettlingReadFirst(v.SentTags(pressedAt), TagRArea),
             qPrintable("no settling read before chunk 0; " + v.StandsAt()));
}

// A converter that passes the scanner's bytes on in batches, every 0.5 to 1 s, in front of a
// scanner that takes up to a time-out to answer: replies reach the link several to a read, and
// some after their time-out. A Write All completes, each chunk went only once a reply to the
// chunk before it had arrived, and the scanner holds every case as the editor does.
template <class Emulator>
void WriteAllThroughABatchingConverter(const std::function<void(Emulator&)>& prepare,
                                       const QStringList& boxes) {
    ArrivalLine<Emulator> v(prepare);
    FillCases(&v.areas.areas, 3);
    QRandomGenerator random(20260517u);
    qint64 flushMs = 0;
    v.arrival = [&](qint64 atMs) {
        const qint64 answeredMs = atMs + random.bounded(EditorBuild::ReplyTimeoutMs);
        while (flushMs < answeredMs) flushMs += random.bounded(500, 1001);
        return flushMs;
    };
    QStringList early;
    v.reaches = [&](const QByteArray& frame, int) {
        if (!frame.startsWith(TagWArea) || v.SendsOf(TagWArea, AreaChunkCase(frame)) > 1)
            return true;
        const int before = AreaChunkCase(frame) - 1;
        const bool answered = std::any_of(v.delivered.begin(), v.delivered.end(), [&](int s) {
            return IsChunk(v.sent[s].frame, TagWArea, before);
        });
        if (before >= 0 && !answered) early << QString::number(before + 1);
        return true;
    };
    v.link->WriteSensorAllDataSlots();
    v.ElapseUntilBoxes(boxes.size(), TransferBoundMs);
    v.Elapse(EditorBuild::ReplyTimeoutMs);
    COMPARE_LISTS(v.prompts.Texts(), boxes);
    QVERIFY2(early.isEmpty(), qPrintable("chunks sent before a reply to the chunk before them: " +
                                         early.join(", ")));
    COMPARE_LISTS(v.CasesNotHeld(), QStringList());
    QVERIFY2(v.readsOfSeveralReplies > 0, "no read brought several replies");
}

// Every reply 200 ms late. During a read-all the first half of a product reply arrives just
// ahead of the reply to each send of chunk 10: the torn reply costs only its own bytes, so
// no warning comes and the read-all completes.
template <class Emulator>
void ReadAllBehindATornReply(const std::function<void(Emulator&)>& prepare,
                             const QStringList& boxes) {
    ArrivalLine<Emulator> v(prepare);
    v.arrival = [](qint64 atMs) { return atMs + 200; };
    const QByteArray product = v.Peek(BuildShortRequest(TagRPrda));
    v.reaches = [&v, product](const QByteArray& frame, int) {
        if (IsChunk(frame, TagRArea, 10)) v.Arrive(v.nowMs + 200, product.left(product.size() / 2));
        return true;
    };
    v.link->ReadSensorAllDataSlots();
    v.ElapseUntilBoxes(boxes.size(), TransferBoundMs);
    v.Elapse(EditorBuild::ReplyTimeoutMs);
    COMPARE_LISTS(v.prompts.Texts(), boxes);
    QCOMPARE(v.SendsOf(TagRArea, 10), 1);
    COMPARE_LISTS(v.CasesNotHeld(), QStringList());
}

// The serial scan poll: the first scan reply loses its tail on the line, and the reply to the
// scan sent after its time-out completes its length. Each scan the link shows is one the
// scanner sent, never bytes of two replies; the reply behind the torn one is taken.
template <class Emulator>
void SerialScanBehindATornScan(const std::function<void(Emulator&)>& prepare,
                               const QStringList& boxes) {
    ArrivalLine<Emulator> v(prepare);
    QVector<uint16_t> scanned(v.scan.distance.size());
    DecodeScanReply(v.Peek(BuildShortRequest(TagRScan)), v.link->MaxRange(), &scanned);
    QStringList shown;
    QObject::connect(v.link.get(), &SERIAL_COMM::ReceiveScanfData, v.link.get(), [&] {
        shown << (v.scan.distance == scanned ? "the scanner's scan" : "another scan");
    });
    bool torn = false;
    v.reaches = [&](const QByteArray& frame, int) {
        if (!frame.startsWith(TagRScan) || torn) return true;
        torn = true;
        const QByteArray reply = v.Peek(frame);
        v.Arrive(v.nowMs + 100, reply.left(reply.size() / 2));
        return false;
    };
    v.link->OpenSendReadScanf();
    v.link->ReadScanfTime();
    QVERIFY2(v.ElapseUntil([&] { return !shown.isEmpty(); }, 4 * EditorBuild::ReplyTimeoutMs),
             qPrintable(v.StandsAt()));
    v.Elapse(EditorBuild::ReplyTimeoutMs);
    COMPARE_LISTS(v.prompts.Texts(), boxes);
    COMPARE_LISTS(shown, QStringList{"the scanner's scan"});
    QCOMPARE(v.SendsOf(TagRScan), 2);
    QCOMPARE(v.link->PendingCmd(), CMD_NONE);
}

// Each story with the boxes it ends with.
template <class Emulator>
struct Story {
    const char* name;
    void (*check)(const std::function<void(Emulator&)>& prepare, const QStringList& boxes);
    QStringList boxes;
};

inline const QString WriteGivenUpChinese =
    "读写参数超时,请检查连接\n写入未完成, 传感器可能只保存了部分新的区域数据";

template <class Emulator>
const QList<Story<Emulator>>& Stories() {
    static const QList<Story<Emulator>> stories = {
        {"a stalled write-all, then Write All with case 0 changed and lost",
         &WriteAllAfterAStall<Emulator, FirstChunk::Lost>,
         {WriteGivenUpChinese, WriteCompleteChinese}},
        {"a stalled write-all, then Write All with case 0 changed and refused",
         &WriteAllAfterAStall<Emulator, FirstChunk::Refused>,
         {WriteGivenUpChinese, "区域0: 参数设置异常"}},
        {"a stalled read-all, a write-all, then Read All",
         &ReadAllAfterAStall<Emulator>,
         {"Connect OverTimer, Check Connect\nThe read did not complete; the cases are as before it",
          "Connect OverTimer, Check Connect\nThe write did not complete; the scanner may now hold "
          "only part of the new cases",
          "Parameters Read OK"}},
        {"Write All through a batching converter",
         &WriteAllThroughABatchingConverter<Emulator>,
         {"Parameters Write Complete"}},
        {"Read All with a torn product reply ahead of chunk 10",
         &ReadAllBehindATornReply<Emulator>,
         {"Parameters Read OK"}},
        {"a torn serial scan completed by the next reply",
         &SerialScanBehindATornScan<Emulator>,
         {}},
    };
    return stories;
}

template <class Emulator>
void AddRows() {
    QTest::addColumn<int>("story");
    for (int k = 0; k < Stories<Emulator>().size(); ++k)
        QTest::newRow(Stories<Emulator>()[k].name) << k;
}

// The story of the row, the scanner made ready by `prepare` (it plays the build's line).
template <class Emulator>
void CheckStory(const std::function<void(Emulator&)>& prepare = {}) {
    QFETCH(int, story);
    Stories<Emulator>()[story].check(prepare, Stories<Emulator>()[story].boxes);
}
}  // namespace ArrivalOrderStories
