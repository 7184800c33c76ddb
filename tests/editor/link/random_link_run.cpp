#include "random_link_run.h"

#include <QDebug>
#include <QHash>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QTcpSocket>
#include <QUdpSocket>
#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <utility>

#include "area_frames.h"
#include "capturing_device.h"
#include "driver_reads.h"
#include "in_order_scanner.h"
#include "led_frames.h"
#include "link_recorders.h"
#include "link_types.h"
#include "recorded_prompts.h"
#include "serial_comm.h"

using namespace ScannerFrame;

#if !EDITOR_SENSOR_CONTROL
#error "the randomized link check builds the link of the lines with a sensor-control record"
#endif

namespace {

constexpr qint64 Never = std::numeric_limits<qint64>::max();
constexpr int TickMs = SERIAL_COMM::SendTickMs;
// The link's poll intervals (serial_comm.cpp); the run fires the polls on them while they run.
constexpr int ScanPollSerialMs = 50;
constexpr int ScanPollEthernetMs = 1000;
constexpr int SimulationPollMs = 200;

// The boxes the run tells apart, in the link's English.
const QString ProductTitle = "Product Message";
const QString RebootText = "Sensor Reboot Complete";
const QString ReadText = "Parameters Read OK";
const QString WrittenText = "Parameters Write Complete";
const QString GiveUpText = "Connect OverTimer, Check Connect";
const QString WrittenInPartText = "may now hold only part of the new cases";
const QString ChunkRefusedText = "FLASH Write Error";

// What a press opens and what ends it: its box, the give-up's warning, a cancel (transfers)
// or the link closing.
enum Unit { Product, Reboot, ParaRead, ParaWrite, ReadAll, WriteAll, UnitCount };
const char* const UnitNames[UnitCount] = {"product",         "reboot",   "parameter read",
                                          "parameter write", "read-all", "write-all"};

struct OpenUnit {
    int id = 0;  // 0: none open
    qint64 pressedAtMs = 0;
    qint64 stepSinceMs = 0;   // the press, or the reply that ended a transfer's step before
    qint64 firstSendMs = -1;  // of the current step; -1 while it has not gone
    QHash<QByteArray, QByteArray> written;  // the last frame of each write, by tag and case
};

// What a sequence does besides its random presses.
enum class Scenario {
    Plain,
    // The line holds what the link sends for 10 to 20 reply time-outs, then the scanner
    // answers all of it, late and in order: a reply later than any bound on how long a send
    // may stay owed. A press of one kind goes just before the stall, and one of the same kind
    // shortly before it ends, so the late reply meets a request of its kind.
    Stall,
    // A read-all closed while its first chunk is owed (the line holding the reply a while), a
    // write-all closed once its first chunk went, then a read-all: the chunk read before the
    // write must answer no later read of its case.
    ReadWriteRead,
    // The scanner goes off for one to three minutes while the user presses on, then comes
    // back; a transfer pressed meanwhile is mostly closed while the line is silent.
    DeadSpell,
};
const char* const ScenarioNames[] = {"plain", "stall", "read-write-read", "dead spell"};

enum class ReadWriteReadStep { ChunkOwed, CloseRead, CloseWrite, Done };

// Who a send is for.
constexpr int PollRequest = 0;
constexpr int NoRequest = -1;  // sent to settle the line, or for nothing pressed

struct Send {
    QByteArray frame;
    PENDING_CMD code = CMD_NONE;
    int request = NoRequest;
    qint64 atMs = 0;
    qint64 wholeReplyMs = -1;  // when its reply came whole; -1: not (yet)
};

PENDING_CMD CodeOf(const QByteArray& frame) {
    static const QList<QPair<const char*, PENDING_CMD>> codes = {
        {TagRBoot, CMD_RBOOT}, {TagRPrda, CMD_RPRDA}, {TagRPara, CMD_RPARA}, {TagWPara, CMD_WPARA},
        {TagRArea, CMD_RAREA}, {TagWArea, CMD_WAREA}, {TagRCase, CMD_RCASE}, {TagWCase, CMD_WCASE},
        {TagRScan, CMD_RSCAN}, {TagRStre, CMD_RSTRE}, {TagWSimu, CMD_WSIMU}, {TagSCtrl, CMD_SCTRL},
        {TagWLedp, CMD_WLEDP}};
    for (const auto& [tag, code] : codes) {
        if (frame.startsWith(tag)) return code;
    }
    return CMD_NONE;
}

bool IsPoll(PENDING_CMD code) {
    return code == CMD_RSCAN || code == CMD_RSTRE || code == CMD_WSIMU || code == CMD_SCTRL;
}

bool NamesCase(PENDING_CMD code) { return code == CMD_RAREA || code == CMD_WAREA; }
int CaseOf(const Send& send) { return static_cast<uint8_t>(send.frame.at(TagLength)); }

// The key of a write in OpenUnit::written: a chunk's case counts.
QByteArray WriteKey(const QByteArray& frame) {
    QByteArray key = frame.left(TagLength);
    if (frame.startsWith(TagWArea)) key += QByteArray::number(AreaChunkCase(frame));
    return key;
}

// What the line does in this sequence besides the usual: in some, replies come torn; in some,
// the scanner refuses chunks.
InOrderScanner::Odds SequenceOdds(quint32 seed) {
    QRandomGenerator random(seed ^ 0x0dd50dd5u);
    InOrderScanner::Odds odds;
    if (random.bounded(100) < 30) odds.tornPerMille = int(random.bounded(10, 51));
    if (random.bounded(100) < 25) odds.chunkRefusedPerMille = 60;
    return odds;
}

// A line that loses 3 % of frames (half of them requests, half replies), damages and tears
// none, and brings each reply within 0.2 to 2.5 time-outs: some scanners come back on one.
InOrderScanner::Odds GentleLine(InOrderScanner::Odds odds) {
    odds.latencyMax = 2.5;
    odds.requestLostPerMille = odds.replyLostPerMille = 15;
    odds.damagedInsteadPerMille = odds.damagedAheadPerMille = odds.tornPerMille = 0;
    return odds;
}

class RandomLinkRun {
public:
    explicit RandomLinkRun(const RandomLinkSettings& settings);
    RandomLinkVerdict Run();

private:
    // ---- virtual time ----
    void RunUntil(qint64 untilMs);
    void DeliverRead();
    void Deliver(const QList<InOrderScanner::Piece>& read);
    QList<int> AnsweringReplies(const QList<InOrderScanner::Piece>& read, int awaited,
                                PENDING_CMD pending);
    void NoteArrival(const QList<InOrderScanner::Piece>& read);
    bool ChunkAlike(int earlier, int later) const;
    void TimeOut();
    void Tick();
    void FireScanPoll();
    void FireSimulationPoll();

    // ---- scenarios ----
    void StartStall();
    void RunDeadSpell();
    void RunReadWriteRead();
    void NoteReadWriteRead(const Send& send);
    void AdvanceReadWriteRead();
    void CloseTransfer();
    void PressUnit(Unit unit);

    // ---- presses ----
    void Connect();
    void Press();
    void Do(void (RandomLinkRun::*press)());
    void PressProduct();
    void PressReboot();
    void PressParameterRead();
    void PressParameterWrite();
    void PressReadAll();
    void PressWriteAll();
    void Cancel();
    void Reconnect();
    void ToggleScanPoll();
    void ToggleSimulationPoll();
    void ToggleSensorControl();
    void StartPolls();
    void OpenScanPoll();
    void OpenSimulationPoll();
    void Open(Unit unit);
    // How a press ended: with its box, the give-up's warning, or a cancel or reconnect.
    enum class Ended { Box, Warning, Dropped };
    void End(Unit unit, Ended ended);
    void EndAll(Ended ended);
    void NoteFirstPressBack(const OpenUnit& unit, Ended ended);
    bool TransferOpen() const { return units[ReadAll].id != 0 || units[WriteAll].id != 0; }
    void FreshParameters();
    void FreshAreas();

    // ---- the wire ----
    void Written(const QByteArray& frame);
    int RequestOf(PENDING_CMD code) const;
    Unit UnitOf(PENDING_CMD code) const;

    // ---- checks ----
    struct Taken {
        const InOrderScanner::Reply& reply;
        const Send& send;
        // The product serial numbers of the read's replies that may answer the request: which
        // of them the link took only its box tells.
        QList<int> serialNumbers;
    };
    void HandleBoxes(int before, const std::optional<Taken>& taken, bool readAllCompleted,
                     bool cancelling);
    void RequireTaken(const std::optional<Taken>& taken, PENDING_CMD code, int request,
                      const QString& box);
    std::optional<Taken> ReplyFor(const std::optional<Taken>& taken, PENDING_CMD code) const;
    void CheckReadAllHeld();
    void CheckParametersHeld(const QString& what);
    void CheckWrittenHeld(Unit unit);
    void CheckWrittenInPart(const QString& text);
    void CheckWarningEarned();
    void CheckNoReplyInTime();
    void CheckHeldBytes(const QList<InOrderScanner::Piece>& read);
    void CheckRefusal(const std::optional<Taken>& taken, const QString& shown);
    void NoteStaleChunk(int send);
    void CheckDeadlines(bool afterTick);
    void CheckPollsGo();
    void CheckSteadyState();
    void Fail(const QString& fault);
    QString Describe(int send) const;
    void Trace(const std::function<QString()>& text) const;
    bool Chance(int perMille) { return int(random.bounded(1000)) < perMille; }

    RandomLinkSettings settings;
    const int timeoutMs = EditorBuild::ReplyTimeoutMs;
    QRandomGenerator random;
    DriverReads reads = DriverReads::EveryTick(TickMs);
    // The bytes that came since the last whole reply: all the reader may still hold.
    QByteArray sinceWholeReply;
    qint64 now = 0;
    qint64 lastWriteMs = 0;
    qint64 nextTickMs = 0;
    qint64 nextScanMs = Never;
    qint64 nextSimMs = Never;
    qint64 stallEndsMs = 0;
    // The scenario's own steps, by the time they come.
    std::multimap<qint64, std::function<void()>> script;

    InOrderScanner scanner;
    RecordedPrompts prompts;
    CapturingDevice<QSerialPort> serialPort;
    CapturingDevice<QTcpSocket> tcpSocket;
    CapturingDevice<QUdpSocket> udpSocket;
    ScanDataBuffers scan;
    AreaCaseData areas;
    SENSOR_PARA para;
    SensorControlData control;
    HeldLedDisplay led;
    RecordingProgress* progress = new RecordingProgress;  // owned by the link
    std::unique_ptr<SERIAL_COMM> link;

    std::array<OpenUnit, UnitCount> units;
    int nextId = 1;
    QList<Send> sends;
    int awaitedSend = -1;   // the last send of a request the link awaited
    int epochSend = 0;      // the first send since the link last forgot its work
    int answeredSend = -1;  // the send awaited when the link last took a reply
    // The read the boxes of the event came on.
    QList<InOrderScanner::Piece> eventRead;
    QList<AreaCaseRecord> readAllStart;
    bool scanWanted = false;
    bool simWanted = true;
    bool scanRunning = false;
    bool simRunning = false;
    int idlePollTicks = 0;
    qint64 lastHeardMs = 0;            // the last whole reply that came, whatever it answered
    qint64 lastAnswerMs = 0;           // the last reply the link took for a press
    qint64 lastWentEndedMs = 0;        // the last press whose request went ended
    bool pressAfterDeadSpell = false;  // the next press is the first after a dead spell
    bool backOnAGentleLine = false;    // the scanner came back on a GentleLine
    int firstPressBack = 0;            // its id
    int readAllsCompleted = 0;
    bool saysItWaits = false;  // what the window's status bar says, after WaitsForTheScanner
    int fresh = 0;
    // Time-outs in a row of the request awaited now, counted from its first send: what the
    // scanner left unanswered for it.
    int awaitedTimeOuts = 0;
    bool timingOut = false;  // the link handles a time-out: what it sends is a resend
    Scenario scenario = Scenario::Plain;
    ReadWriteReadStep readWriteRead = ReadWriteReadStep::Done;
    qint64 closeReadAtMs = Never;
    RandomLinkVerdict verdict;
};

RandomLinkRun::RandomLinkRun(const RandomLinkSettings& s)
    : settings(s),
      random(s.seed),
      scanner(&EditorBuild::Wire == &WireProfiles::Nav ? ScannerLine::Nav : ScannerLine::Base,
              EditorBuild::ReplyTimeoutMs, s.seed ^ 0x5eed5eedu, SequenceOdds(s.seed)),
      serialPort([this](const QByteArray& f) { Written(f); }),
      tcpSocket([this](const QByteArray& f) { Written(f); }),
      udpSocket([this](const QByteArray& f) { Written(f); }) {
    if (s.transport == "pty") {
        scan.connType = CONNECT_SERIAL;
        serialPort.OpenPlain();
    } else if (s.transport == "tcp") {
        scan.connType = CONNECT_ETHERNET;
        scan.ethMode = ETHERNET_TCP;
        tcpSocket.OpenPlain();
    } else {
        scan.connType = CONNECT_ETHERNET;
        scan.ethMode = ETHERNET_UDP;
        // Bound, so that asking it for datagrams is in order: none ever comes.
        udpSocket.bind(QHostAddress(QHostAddress::LocalHost), 0);
        udpSocket.OpenPlain();
    }
    link = std::make_unique<SERIAL_COMM>(&serialPort, &scan, &areas, &para, &control, &tcpSocket,
                                         &udpSocket, progress, &led);
    link->SetLanguageEnglish();
    link->SetClock([this] { return now; });
    link->SetReplyTimeoutMs(timeoutMs);
    QObject::connect(link.get(), &SERIAL_COMM::GaveUp, link.get(), [this] {
        scanRunning = false;
        simRunning = false;
    });
    // As the window does: the polls start again once the scanner answers the user.
    QObject::connect(link.get(), &SERIAL_COMM::AnswersAgain, link.get(), [this] { StartPolls(); });
    QObject::connect(link.get(), &SERIAL_COMM::ReadAllCompleted, link.get(),
                     [this] { ++readAllsCompleted; });
    QObject::connect(link.get(), &SERIAL_COMM::WaitsForTheScanner, link.get(),
                     [this](bool waiting) { saysItWaits = waiting; });
    const int pick = int(random.bounded(100));
    scenario = pick < 25   ? Scenario::Stall
               : pick < 40 ? Scenario::ReadWriteRead
               : pick < 55 ? Scenario::DeadSpell
                           : Scenario::Plain;
    // Behind a converter that flushes every half second to second, in some sequences.
    if (Chance(200)) {
        const int flushMs = 500 + int(random.bounded(501));
        reads = DriverReads::Flushing(flushMs, int(random.bounded(flushMs)));
    }
    verdict.scenario = ScenarioNames[int(scenario)];
    // The dock's scan group: its settings go out with every simulation poll while it is on.
    control.Enable = Chance(400);
}

RandomLinkVerdict RandomLinkRun::Run() {
    Trace([this] {
        return QString("%1 sequence, sensor control %2")
            .arg(verdict.scenario, control.Enable ? "on" : "off");
    });
    Connect();
    if (scenario == Scenario::ReadWriteRead) RunReadWriteRead();
    const int stallAt = scenario == Scenario::Stall ? 1 + int(random.bounded(settings.presses)) : 0;
    const int deadSpellAt =
        scenario == Scenario::DeadSpell ? 1 + int(random.bounded(settings.presses - 1)) : 0;
    for (int press = 1; press <= settings.presses && verdict.fault.isEmpty(); ++press) {
        RunUntil(now + 1 + random.bounded(3 * timeoutMs));
        if (!verdict.fault.isEmpty()) break;
        verdict.step = press;
        if (press == stallAt) {
            StartStall();
        } else if (press == deadSpellAt) {
            RunDeadSpell();
        } else {
            Press();
        }
    }
    // Every press ends, and what a stall held comes; a transfer under way may need all its
    // steps.
    const qint64 lastPressMs = now;
    const auto anyOpen = [this] {
        return std::any_of(units.begin(), units.end(), [](const OpenUnit& u) { return u.id; });
    };
    while (verdict.fault.isEmpty() && (anyOpen() || now < stallEndsMs + timeoutMs) &&
           now < lastPressMs + 400 * timeoutMs)
        RunUntil(now + timeoutMs);
    if (verdict.fault.isEmpty() && anyOpen()) Fail("a press never ended");
    verdict.atMs = now;
    return verdict;
}

// ---- virtual time ----

// The next event, earliest first; at the same time a reply's bytes, the time-out, the polls,
// the scheduler's tick, then the press at `untilMs`.
void RandomLinkRun::RunUntil(qint64 untilMs) {
    while (verdict.fault.isEmpty()) {
        const qint64 timeoutAt =
            link->OverTimerRunning() ? std::max(now, lastWriteMs + timeoutMs) : Never;
        const std::array<qint64, 6> at = {
            scanner.HasPiece() ? std::max(now, reads.ReadAt(scanner.NextPieceAt())) : Never,
            timeoutAt,
            scanRunning ? nextScanMs : Never,
            simRunning ? nextSimMs : Never,
            nextTickMs,
            script.empty() ? Never : script.begin()->first};
        const int next = int(std::min_element(at.begin(), at.end()) - at.begin());
        if (at[next] > untilMs) {
            now = untilMs;
            return;
        }
        now = at[next];
        switch (next) {
            case 0:
                DeliverRead();
                break;
            case 1:
                TimeOut();
                break;
            case 2:
                FireScanPoll();
                break;
            case 3:
                FireSimulationPoll();
                break;
            case 4:
                Tick();
                break;
            default: {
                const std::function<void()> step = script.begin()->second;
                script.erase(script.begin());
                step();
                break;
            }
        }
        if (verdict.fault.isEmpty()) CheckSteadyState();
        if (verdict.fault.isEmpty()) AdvanceReadWriteRead();
    }
}

// A chunk read by an earlier send brings what a later read of its case would, as long as no
// write of that case went out between them.
bool RandomLinkRun::ChunkAlike(int earlier, int later) const {
    if (earlier < 0 || later < 0 || sends[earlier].code != CMD_RAREA ||
        sends[later].code != CMD_RAREA || CaseOf(sends[earlier]) != CaseOf(sends[later]))
        return false;
    for (int i = earlier + 1; i < later; ++i) {
        if (sends[i].code == CMD_WAREA && CaseOf(sends[i]) == CaseOf(sends[earlier])) return false;
    }
    return true;
}

// What came up to this read, in one: the driver hands over whatever is due by now.
void RandomLinkRun::DeliverRead() {
    QList<InOrderScanner::Piece> read;
    while (scanner.HasPiece() && reads.ReadAt(scanner.NextPieceAt()) <= now)
        read.append(scanner.TakePiece());
    Deliver(read);
}

// The bytes as if the device had just brought them. The link sends only at its tick, so a
// read answers at most the one request awaited when it came.
void RandomLinkRun::Deliver(const QList<InOrderScanner::Piece>& read) {
    const PENDING_CMD pending = link->PendingCmd();
    const int awaited = awaitedSend;
    const int boxes = prompts.requests.size();
    const int completed = readAllsCompleted;
    QByteArray bytes;
    for (const InOrderScanner::Piece& piece : read) {
        Trace([&] {
            const QString what = piece.damaged     ? "damaged"
                                 : piece.torn      ? "torn"
                                 : piece.completes ? "reply"
                                                   : "piece";
            return QString("in  %1 to %2").arg(what, Describe(scanner.ReplyAt(piece.reply).send));
        });
        if (piece.completes) NoteStaleChunk(scanner.ReplyAt(piece.reply).send);
        bytes += piece.bytes;
    }
    link->ReceiveBytes(bytes);
    NoteArrival(read);
    CheckHeldBytes(read);
    if (!verdict.fault.isEmpty()) return;
    const bool answered = pending != CMD_NONE && link->PendingCmd() == CMD_NONE;
    std::optional<Taken> taken;
    if (answered) {
        const QList<int> answering = AnsweringReplies(read, awaited, pending);
        if (answering.isEmpty()) return;
        const InOrderScanner::Reply& reply = scanner.ReplyAt(answering.first());
        const bool alikeChunk = ChunkAlike(reply.send, awaited);
        taken.emplace(Taken{reply, alikeChunk ? sends[awaited] : sends[reply.send], {}});
        for (int r : answering) taken->serialNumbers << scanner.ReplyAt(r).serialNumber;
        answeredSend = awaited;
        ++verdict.replies;
        if (pending == CMD_SCTRL) ++verdict.controlReplies;
        if (!IsPoll(pending)) lastAnswerMs = now;
        awaitedTimeOuts = 0;
    }
    eventRead = read;
    HandleBoxes(boxes, taken, readAllsCompleted != completed, false);
    eventRead.clear();
    if (!verdict.fault.isEmpty()) return;
    if (!answered && readAllsCompleted != completed) {
        Fail("a read-all completed on bytes that answered no request");
        return;
    }
    if (!answered) return;
    // A request of the user's ends with its box, a transfer's step hands over to the next.
    for (int u = 0; u < UnitCount; ++u) {
        OpenUnit& unit = units[u];
        if (unit.id == 0 || unit.id != taken->send.request) continue;
        if (u != ReadAll && u != WriteAll) {
            Fail(QString("the %1 was answered by %2 without its box")
                     .arg(UnitNames[u], Describe(taken->reply.send)));
            return;
        }
        unit.stepSinceMs = now;
        unit.firstSendMs = -1;
    }
}

// The whole replies of the read that may answer the awaited request, earliest first: the link
// may let an earlier one go where an earlier send could own it.
QList<int> RandomLinkRun::AnsweringReplies(const QList<InOrderScanner::Piece>& read, int awaited,
                                           PENDING_CMD pending) {
    QList<int> answering;
    QStringList others;
    for (const InOrderScanner::Piece& piece : read) {
        if (!piece.completes || awaited < 0) continue;
        const InOrderScanner::Reply& reply = scanner.ReplyAt(piece.reply);
        const Send& answer = sends[reply.send];
        const Send& wanted = sends[awaited];
        const bool sameRequest =
            IsPoll(pending)
                ? answer.code == pending
                : answer.code == pending &&
                      (answer.request == wanted.request || ChunkAlike(reply.send, awaited)) &&
                      (!NamesCase(pending) || CaseOf(answer) == CaseOf(wanted));
        if (sameRequest) {
            answering << piece.reply;
        } else {
            others << Describe(reply.send);
        }
    }
    if (!answering.isEmpty()) return answering;
    if (others.isEmpty()) {
        Fail(QString("the awaited %1 ended on bytes that complete no whole reply")
                 .arg(Describe(awaited)));
    } else {
        Fail(QString("the link took the reply to %1 for the awaited %2")
                 .arg(others.join(" or "), Describe(awaited)));
    }
    return answering;
}

// The box's reply: the one that answered the awaited request, where it is of `code`; else the
// read's earliest reply of `code` to a send of an open press, whose request the link may have
// held while the line settled: only the box tells which of its replies the link took.
std::optional<RandomLinkRun::Taken> RandomLinkRun::ReplyFor(const std::optional<Taken>& taken,
                                                            PENDING_CMD code) const {
    if (taken && taken->send.code == code) return taken;
    std::optional<Taken> held;
    for (const InOrderScanner::Piece& piece : eventRead) {
        if (!piece.completes) continue;
        const InOrderScanner::Reply& reply = scanner.ReplyAt(piece.reply);
        const Send& send = sends[reply.send];
        const bool ofOpenPress =
            send.request > 0 && std::any_of(units.begin(), units.end(), [&](const OpenUnit& u) {
                return u.id == send.request;
            });
        if (send.code != code || !ofOpenPress) continue;
        if (held && held->send.request != send.request) continue;
        if (!held) held.emplace(Taken{reply, send, {}});
        held->serialNumbers << reply.serialNumber;
    }
    return held;
}

void RandomLinkRun::NoteArrival(const QList<InOrderScanner::Piece>& read) {
    int whole = 0;
    for (const InOrderScanner::Piece& piece : read) {
        if (piece.torn) ++verdict.tornReplies;
        if (!piece.completes) {
            sinceWholeReply += piece.bytes;
            continue;
        }
        sinceWholeReply.clear();
        ++whole;
        lastHeardMs = now;
        if (piece.held) ++verdict.stalledReplies;
        Send& send = sends[scanner.ReplyAt(piece.reply).send];
        if (send.wholeReplyMs < 0) send.wholeReplyMs = now;
    }
    if (whole > 1) ++verdict.sharedReads;
}

void RandomLinkRun::TimeOut() {
    const int boxes = prompts.requests.size();
    Trace([] { return QString("time-out"); });
    if (link->PendingCmd() != CMD_NONE) ++awaitedTimeOuts;
    timingOut = true;
    link->ReadWriteOverTime();
    timingOut = false;
    HandleBoxes(boxes, std::nullopt, false, false);
}

// The tick also ends what the link says about waiting: once no press is under way, it says
// nothing waits.
void RandomLinkRun::Tick() {
    nextTickMs = now + TickMs;
    const int boxes = prompts.requests.size();
    link->SerialPortSendData();
    HandleBoxes(boxes, std::nullopt, false, false);
    CheckDeadlines(true);
    CheckPollsGo();
    const bool anyOpen =
        std::any_of(units.begin(), units.end(), [](const OpenUnit& u) { return u.id != 0; });
    if (saysItWaits && !anyOpen)
        Fail("the link says it waits for the scanner while no press is under way");
}

void RandomLinkRun::FireScanPoll() {
    nextScanMs = now + (scan.connType == CONNECT_SERIAL ? ScanPollSerialMs : ScanPollEthernetMs);
    link->ReadScanfTime();
}

void RandomLinkRun::FireSimulationPoll() {
    nextSimMs = now + SimulationPollMs;
    link->ReadSimulationTime();
}

// ---- scenarios ----

// The stall begins with a press of one kind; the same kind is pressed again shortly before
// it ends, while what the line held is still to come. Mostly a product press is followed at
// once by one the link serves first (a reboot, or a transfer closed a while later), so the
// product waits behind it with the line silent.
void RandomLinkRun::StartStall() {
    static const std::array<Unit, 8> kinds = {Product,  Product,   Product, Reboot,
                                              ParaRead, ParaWrite, ReadAll, WriteAll};
    static const std::array<Unit, 3> servedFirst = {Reboot, ReadAll, WriteAll};
    const Unit kind = kinds[random.bounded(int(kinds.size()))];
    stallEndsMs = now + (10 + random.bounded(11)) * qint64(timeoutMs);
    Trace([this] { return QString("the line stalls until %1 ms").arg(stallEndsMs); });
    scanner.Stall(now, stallEndsMs);
    PressUnit(kind);
    if (kind == Product && Chance(700)) {
        const Unit ahead = servedFirst[random.bounded(int(servedFirst.size()))];
        PressUnit(ahead);
        if (ahead != Reboot) {
            const qint64 closeAt = now + timeoutMs / 2 + random.bounded(2 * timeoutMs);
            script.emplace(closeAt, [this] {
                if (progress->visible) CloseTransfer();
            });
        }
    }
    const qint64 againAt = stallEndsMs - timeoutMs / 10 - random.bounded(timeoutMs * 8 / 10);
    script.emplace(againAt, [this, kind] { PressUnit(kind); });
}

// The scanner goes off for one to three minutes while the user presses on. A transfer's
// progress that shows is mostly closed while the line is silent.
void RandomLinkRun::RunDeadSpell() {
    const qint64 backMs = now + 60000 + random.bounded(120001);
    Trace([backMs] { return QString("the scanner is off until %1 ms").arg(backMs); });
    scanner.SwitchOff(now);
    while (verdict.fault.isEmpty() && now < backMs) {
        RunUntil(std::min(backMs, now + 1 + random.bounded(3 * timeoutMs)));
        if (!verdict.fault.isEmpty() || now >= backMs) break;
        if (progress->visible && Chance(500)) {
            CloseTransfer();
            ++verdict.silentCancels;
        } else {
            Press();
        }
    }
    backOnAGentleLine = Chance(500);
    scanner.SwitchOn(backOnAGentleLine ? GentleLine(scanner.Line()) : scanner.Line());
    pressAfterDeadSpell = true;
    Trace([this] {
        return QString("the scanner is back%1").arg(backOnAGentleLine ? ", on a gentle line" : "");
    });
}

// As the user would: a transfer's progress is closed first.
void RandomLinkRun::PressUnit(Unit unit) {
    static const std::array<void (RandomLinkRun::*)(), UnitCount> presses = {
        &RandomLinkRun::PressProduct,       &RandomLinkRun::PressReboot,
        &RandomLinkRun::PressParameterRead, &RandomLinkRun::PressParameterWrite,
        &RandomLinkRun::PressReadAll,       &RandomLinkRun::PressWriteAll};
    if (progress->visible) CloseTransfer();
    if (verdict.fault.isEmpty()) Do(presses[unit]);
}

// The random presses wait until the scenario's steps are done, or could not be, and the last
// read-all has ended.
void RandomLinkRun::RunReadWriteRead() {
    readWriteRead = ReadWriteReadStep::ChunkOwed;
    const qint64 latest = now + 40 * timeoutMs;
    while (verdict.fault.isEmpty() && now < latest &&
           (readWriteRead != ReadWriteReadStep::Done || units[ReadAll].id))
        RunUntil(now + TickMs);
    readWriteRead = ReadWriteReadStep::Done;
}

// The read-all's first chunk goes: the line holds its reply for 1.5 to 3.5 time-outs, long
// enough for the write-all's first chunk and the next read-all's to go meanwhile; the read-all
// is closed within a time-out.
void RandomLinkRun::NoteReadWriteRead(const Send& send) {
    if (readWriteRead != ReadWriteReadStep::ChunkOwed || send.code != CMD_RAREA ||
        !units[ReadAll].id)
        return;
    scanner.Stall(now, now + timeoutMs * 3 / 2 + random.bounded(2 * timeoutMs));
    closeReadAtMs = now + random.bounded(timeoutMs);
    readWriteRead = ReadWriteReadStep::CloseRead;
}

// After every event: the read-all is closed and a write-all pressed; once the write-all's first
// chunk went, it is closed and a read-all pressed.
void RandomLinkRun::AdvanceReadWriteRead() {
    if (readWriteRead == ReadWriteReadStep::CloseRead && now >= closeReadAtMs) {
        if (!units[ReadAll].id) {
            readWriteRead = ReadWriteReadStep::Done;
            return;
        }
        CloseTransfer();
        Do(&RandomLinkRun::PressWriteAll);
        readWriteRead = ReadWriteReadStep::CloseWrite;
    } else if (readWriteRead == ReadWriteReadStep::CloseWrite) {
        if (!units[WriteAll].id) {
            readWriteRead = ReadWriteReadStep::Done;
            return;
        }
        if (!units[WriteAll].written.contains(QByteArray(TagWArea) + '0')) return;
        CloseTransfer();
        Do(&RandomLinkRun::PressReadAll);
        readWriteRead = ReadWriteReadStep::Done;
    }
}

// ---- presses ----

// As the window connects: the polls, then a read-all.
void RandomLinkRun::Connect() {
    scanWanted = Chance(500);
    simWanted = true;
    StartPolls();
    PressReadAll();
    CheckSteadyState();
}

// The progress of a transfer is modal: while it shows, the user can only close it, or wait.
void RandomLinkRun::Press() {
    if (progress->visible) {
        if (Chance(150)) CloseTransfer();
        return;
    }
    static const std::array<std::pair<int, void (RandomLinkRun::*)()>, 10> presses = {{
        {14, &RandomLinkRun::PressProduct},
        {6, &RandomLinkRun::PressReboot},
        {12, &RandomLinkRun::PressParameterRead},
        {12, &RandomLinkRun::PressParameterWrite},
        {5, &RandomLinkRun::PressReadAll},
        {5, &RandomLinkRun::PressWriteAll},
        {6, &RandomLinkRun::ToggleScanPoll},
        {5, &RandomLinkRun::ToggleSimulationPoll},
        {4, &RandomLinkRun::Reconnect},
        {3, &RandomLinkRun::ToggleSensorControl},
    }};
    int total = 0;
    for (const auto& p : presses) total += p.first;
    int pick = int(random.bounded(total));
    for (const auto& [weight, press] : presses) {
        if (pick < weight) {
            Do(press);
            return;
        }
        pick -= weight;
    }
}

// A press and the boxes it brings at once.
void RandomLinkRun::Do(void (RandomLinkRun::*press)()) {
    const int boxes = prompts.requests.size();
    (this->*press)();
    HandleBoxes(boxes, std::nullopt, false, false);
    if (verdict.fault.isEmpty()) CheckSteadyState();
}

// The user closes the progress: the transfer ends, with a box or (where it changed nothing)
// without.
void RandomLinkRun::CloseTransfer() {
    const int boxes = prompts.requests.size();
    Cancel();
    HandleBoxes(boxes, std::nullopt, false, true);
    for (Unit transfer : {ReadAll, WriteAll}) {
        if (units[transfer].id) End(transfer, Ended::Dropped);
    }
    if (verdict.fault.isEmpty()) CheckSteadyState();
}

void RandomLinkRun::Open(Unit unit) {
    OpenUnit& u = units[unit];
    u = OpenUnit();
    u.id = nextId++;
    u.pressedAtMs = now;
    u.stepSinceMs = now;
    if (std::exchange(pressAfterDeadSpell, false)) firstPressBack = u.id;
    Trace([&] { return QString("press %1 (#%2)").arg(UnitNames[unit]).arg(u.id); });
}

void RandomLinkRun::End(Unit unit, Ended ended) {
    Trace([&] { return QString("ended %1 (#%2)").arg(UnitNames[unit]).arg(units[unit].id); });
    NoteFirstPressBack(units[unit], ended);
    if (units[unit].firstSendMs >= 0) lastWentEndedMs = now;
    units[unit] = OpenUnit();
}

void RandomLinkRun::EndAll(Ended ended) {
    for (int u = 0; u < UnitCount; ++u) {
        if (units[u].id) End(Unit(u), ended);
    }
}

// The first press after the scanner came back from a dead spell, where the scanner answered a
// send of its request: whether it got its box.
void RandomLinkRun::NoteFirstPressBack(const OpenUnit& unit, Ended ended) {
    if (unit.id != firstPressBack || ended == Ended::Dropped) return;
    const bool answered = std::any_of(sends.begin(), sends.end(), [&](const Send& send) {
        return send.request == unit.id && send.wholeReplyMs >= 0;
    });
    if (!answered) return;
    int& answeredCount = backOnAGentleLine ? verdict.firstPressesBackGentleAnswered
                                           : verdict.firstPressesBackAnswered;
    int& boxedCount =
        backOnAGentleLine ? verdict.firstPressesBackGentleBoxed : verdict.firstPressesBackBoxed;
    ++answeredCount;
    if (ended == Ended::Box) ++boxedCount;
}

// Pressed again while its request is under way, a press joins it.
void RandomLinkRun::PressProduct() {
    if (!units[Product].id) Open(Product);
    link->SensorInformationSlots();
}

void RandomLinkRun::PressReboot() {
    if (!units[Reboot].id) Open(Reboot);
    link->SensorRebootSlots();
}

// The dock's buttons send at once or not at all.
void RandomLinkRun::PressParameterRead() {
    if (units[ParaRead].id) return;
    Open(ParaRead);
    const int before = sends.size();
    link->SendIfIdle(SERIAL_COMM::IDLE_RPARA);
    if (sends.size() == before) units[ParaRead] = OpenUnit();
}

// New values only while nothing the link awaits could go out again with them.
void RandomLinkRun::PressParameterWrite() {
    if (units[ParaWrite].id || link->PendingCmd() != CMD_NONE) return;
    FreshParameters();
    Open(ParaWrite);
    const int before = sends.size();
    link->SendIfIdle(SERIAL_COMM::IDLE_WPARA);
    if (sends.size() == before) units[ParaWrite] = OpenUnit();
}

void RandomLinkRun::PressReadAll() {
    Open(ReadAll);
    readAllStart = areas.areas;
    link->ReadSensorAllDataSlots();
}

void RandomLinkRun::PressWriteAll() {
    FreshAreas();
    if (!units[ParaWrite].id) FreshParameters();
    led.value = LedDisplay{fresh % 2, fresh % 4, QString("AGV %1").arg(fresh)};
    Open(WriteAll);
    link->WriteSensorAllDataSlots();
}

// The progress's close button: the transfer ends, with a box that says what became of it.
void RandomLinkRun::Cancel() {
    if (!progress->visible) return;
    Trace([] { return QString("cancel"); });
    progress->UserCloses();
    if (progress->visible) Fail("the progress stays up after the user closed it");
}

// As the window closes the link and opens it again: the polls stop, the link forgets its
// work, then the polls start and a read-all goes. A new TCP connection brings nothing the
// old one still owed; a serial line or a UDP socket may.
void RandomLinkRun::Reconnect() {
    Trace([] { return QString("reconnect"); });
    link->CloseSendReadScanf();
    link->CloseSendReadIntensity();
    link->CloseSendReadSimulation();
    scanRunning = false;
    simRunning = false;
    link->ResetCommState();
    link->CloseSerialPortSlots();
    EndAll(Ended::Dropped);
    epochSend = sends.size();
    if (scan.connType == CONNECT_ETHERNET && scan.ethMode == ETHERNET_TCP)
        scanner.DropUndelivered(now);
    StartPolls();
    PressReadAll();
}

void RandomLinkRun::ToggleScanPoll() {
    scanWanted = !scanWanted;
    if (scanWanted) {
        OpenScanPoll();
    } else {
        link->CloseSendReadScanf();
        scanRunning = false;
    }
}

void RandomLinkRun::ToggleSimulationPoll() {
    simWanted = !simWanted;
    if (simWanted) {
        OpenSimulationPoll();
    } else {
        link->CloseSendReadSimulation();
        simRunning = false;
    }
}

void RandomLinkRun::ToggleSensorControl() {
    control.Enable = !control.Enable;
    Trace([this] { return QString("sensor control %1").arg(control.Enable ? "on" : "off"); });
}

void RandomLinkRun::StartPolls() {
    if (scanWanted) OpenScanPoll();
    if (simWanted) OpenSimulationPoll();
}

void RandomLinkRun::OpenScanPoll() {
    link->OpenSendReadScanf();
    scanRunning = true;
    nextScanMs = now + (scan.connType == CONNECT_SERIAL ? ScanPollSerialMs : ScanPollEthernetMs);
}

void RandomLinkRun::OpenSimulationPoll() {
    link->OpenSendReadSimulation();
    simRunning = true;
    nextSimMs = now + SimulationPollMs;
}

// Values no earlier write used, so a reply that brings them can only be a later one's.
void RandomLinkRun::FreshParameters() {
    ++fresh;
    for (int k = 0; k < SENSOR_PARA::Count; ++k) para.at(k) = (fresh * 131 + k * 977) % 65536;
}

void RandomLinkRun::FreshAreas() {
    ++fresh;
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
        AreaCaseRecord& r = areas.areas[c];
        r.OpenDelay = (c + fresh) % 26;
        r.CloseDelay = (c + 2 * fresh) % 26;
        r.Hysteresis = (c + fresh) % 11;
        r.DetectionSize = (c + fresh) % 10;
        r.SteerMinDegree = -90 + (c + fresh) % 90;
        r.SteerMaxDegree = (3 * c + fresh) % 90;
        r.VehicleMinSpeed = (7 * fresh) % 500;
        r.VehicleMaxSpeed = 1000 + (c + fresh) % 3000;
        r.VehicleOptionMode = (c + fresh) % 5;
        const int depth = 1000 + (17 * fresh + c) % 5000;
        r.Out1Shape = SHAPE_RECTANGLE;
        r.Out1Points = {QPoint(600, 0), QPoint(600, depth), QPoint(-600 - c, depth),
                        QPoint(-600 - c, 0)};
        r.Out2Shape = SHAPE_STRAIGHT + (c + fresh) % 3;
        r.Out2Points = {QPoint(0, 200 + (fresh + c) % 1000)};
        r.Out3Shape = SHAPE_POLYGON;
        r.Out3Points = {QPoint(0, -500), QPoint(2000, c + fresh % 100), QPoint(-2000, 3 * c)};
    }
}

// ---- the wire ----

// A frame of the request the link awaits is that request's send; a read the link awaits
// nothing for settles the line.
void RandomLinkRun::Written(const QByteArray& frame) {
    lastWriteMs = now;
    Send send{frame, CodeOf(frame), NoRequest, now};
    const bool awaited = send.code != CMD_NONE && link->PendingCmd() == send.code;
    if (awaited) {
        send.request = RequestOf(send.code);
        awaitedSend = sends.size();
        if (!timingOut) awaitedTimeOuts = 0;
        if (!IsPoll(send.code)) {
            OpenUnit& unit = units[UnitOf(send.code)];
            if (unit.id && unit.id == send.request) {
                if (unit.firstSendMs < 0) unit.firstSendMs = now;
                if (frame.startsWith('W')) unit.written[WriteKey(frame)] = frame;
            }
        }
    }
    sends.append(send);
    Trace([&] { return QString("out %1").arg(Describe(sends.size() - 1)); });
    if (awaited) NoteReadWriteRead(send);
    scanner.Take(frame, sends.size() - 1, now);
}

// The dock's parameter buttons and the transfers share two requests: the open press of the
// dock is the older.
Unit RandomLinkRun::UnitOf(PENDING_CMD code) const {
    switch (code) {
        case CMD_RPRDA:
            return Product;
        case CMD_RBOOT:
            return Reboot;
        case CMD_RPARA:
            return units[ParaRead].id ? ParaRead : ReadAll;
        case CMD_WPARA:
            return units[ParaWrite].id ? ParaWrite : WriteAll;
        case CMD_RAREA:
        case CMD_RCASE:
            return ReadAll;
        default:
            return WriteAll;
    }
}

int RandomLinkRun::RequestOf(PENDING_CMD code) const {
    if (IsPoll(code)) return PollRequest;
    const int id = units[UnitOf(code)].id;
    return id ? id : NoRequest;
}

// ---- checks ----

void RandomLinkRun::RequireTaken(const std::optional<Taken>& taken, PENDING_CMD code, int request,
                                 const QString& box) {
    if (!taken) {
        Fail(QString("\"%1\" showed without a reply that answered its request").arg(box));
    } else if (taken->send.code != code || request == 0 || taken->send.request != request) {
        Fail(QString("\"%1\" showed for %2, which answers no open press of its kind")
                 .arg(box, Describe(taken->reply.send)));
    }
}

// Each box either ends a press whose request the reply of this very event answered, or is
// the give-up's warning, or the box of a cancel.
void RandomLinkRun::HandleBoxes(int before, const std::optional<Taken>& taken,
                                bool readAllCompleted, bool cancelling) {
    for (int i = before; i < prompts.requests.size() && verdict.fault.isEmpty(); ++i) {
        const RecordedPrompts::Asked& box = prompts.requests[i];
        const QString shown = box.title + " | " + QString(box.text).replace('\n', ' ');
        Trace([&] { return "box " + shown; });
        if (box.title == ProductTitle) {
            const std::optional<Taken> shownFor = ReplyFor(taken, CMD_RPRDA);
            RequireTaken(shownFor, CMD_RPRDA, units[Product].id, shown);
            if (!verdict.fault.isEmpty()) return;
            QStringList serials;
            for (int number : shownFor->serialNumbers)
                serials << QString::number(double(number), 'f',
                                           EditorBuild::Wire.serialNumberDecimals);
            const bool showsOne = std::any_of(
                serials.begin(), serials.end(),
                [&](const QString& s) { return box.text.contains("SerialNumber:  " + s + '\n'); });
            if (!showsOne)
                Fail(QString("\"%1\" does not show the serial number %2 of a reply it took")
                         .arg(shown, serials.join(" or ")));
            End(Product, Ended::Box);
        } else if (box.text == RebootText) {
            RequireTaken(ReplyFor(taken, CMD_RBOOT), CMD_RBOOT, units[Reboot].id, shown);
            End(Reboot, Ended::Box);
        } else if (box.text == ReadText && readAllCompleted) {
            RequireTaken(ReplyFor(taken, CMD_RPARA), CMD_RPARA, units[ReadAll].id, shown);
            if (verdict.fault.isEmpty()) CheckReadAllHeld();
            ++verdict.transfers;
            End(ReadAll, Ended::Box);
        } else if (box.text == ReadText) {
            RequireTaken(ReplyFor(taken, CMD_RPARA), CMD_RPARA, units[ParaRead].id, shown);
            if (verdict.fault.isEmpty()) CheckParametersHeld("a parameter read");
            End(ParaRead, Ended::Box);
        } else if (box.text == WrittenText) {
            const std::optional<Taken> shownFor = ReplyFor(taken, CMD_WPARA);
            const bool ofWriteAll = shownFor && units[WriteAll].id == shownFor->send.request;
            const Unit unit = ofWriteAll ? WriteAll : ParaWrite;
            RequireTaken(shownFor, CMD_WPARA, units[unit].id, shown);
            if (verdict.fault.isEmpty()) CheckWrittenHeld(unit);
            if (unit == WriteAll) ++verdict.transfers;
            End(unit, Ended::Box);
        } else if (box.text.endsWith(ChunkRefusedText) && ReplyFor(taken, CMD_WAREA) &&
                   ReplyFor(taken, CMD_WAREA)->send.code == CMD_WAREA) {
            CheckRefusal(ReplyFor(taken, CMD_WAREA), shown);
        } else if (box.icon == QMessageBox::Warning && box.text.startsWith(GiveUpText)) {
            CheckWarningEarned();
            CheckWrittenInPart(box.text);
            EndAll(Ended::Warning);
            epochSend = sends.size();
        } else if (box.icon == QMessageBox::Warning && cancelling && TransferOpen()) {
            CheckWrittenInPart(box.text);
        } else {
            Fail("an unexpected box: " + shown);
        }
    }
}

// What a completed read-all shows is what the scanner holds: its chunks and case record read
// as the link reads them, and its parameters.
void RandomLinkRun::CheckReadAllHeld() {
    QList<AreaCaseRecord> held = readAllStart;
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
        DecodeAreaChunk(scanner.emulator.AreaChunk(c), &held[c]);
        CorrectCaseListValues(held[c]);
    }
    DecodeCaseRecord(scanner.Peek(TagRCase), &held);
    for (AreaCaseRecord& area : held) CorrectCaseListValues(area);
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
        if (areas.areas[c] != held[c]) {
            Fail(QString("a read-all completed with case %1 other than the scanner holds").arg(c));
            return;
        }
    }
    CheckParametersHeld("a read-all");
}

void RandomLinkRun::CheckParametersHeld(const QString& what) {
    SENSOR_PARA held;
    DecodeParaFrame(scanner.Peek(TagRPara), &held);
    for (int k = 0; k < SENSOR_PARA::Count; ++k) {
        if (para.at(k) != held.at(k)) {
            Fail(QString("%1 shows parameter %2 = %3 where the scanner holds %4")
                     .arg(what)
                     .arg(k)
                     .arg(para.at(k))
                     .arg(held.at(k)));
            return;
        }
    }
}

// A write reported complete: the scanner holds exactly the frames the press wrote, every one
// of them.
void RandomLinkRun::CheckWrittenHeld(Unit unit) {
    const QHash<QByteArray, QByteArray>& written = units[unit].written;
    const auto holds = [&](const QByteArray& key, const QByteArray& held, const char* heldTag) {
        if (!written.contains(key)) {
            Fail(QString("the %1 reported complete without sending %2")
                     .arg(UnitNames[unit], QString(key)));
            return false;
        }
        if (RetagFrame(written[key], heldTag) != held) {
            Fail(QString("the %1 reported complete while the scanner holds another %2")
                     .arg(UnitNames[unit], QString(key)));
            return false;
        }
        return true;
    };
    if (!holds(TagWPara, scanner.Peek(TagRPara), TagRPara) || unit == ParaWrite) return;
    for (int c = 0; c < AreaCaseData::CaseCount; ++c) {
        if (!holds(TagWArea + QByteArray::number(c), scanner.emulator.AreaChunk(c), TagRArea))
            return;
    }
    if (!holds(TagWCase, scanner.Peek(TagRCase), TagRCase)) return;
    if (scanner.emulator.Line() != ScannerLine::Nav) return;
    if (!written.contains(TagWLedp)) {
        Fail("the write-all reported complete without sending the LED display");
    } else if (!(DecodeLedRequest(written[TagWLedp]) == scanner.emulator.nav.led)) {
        Fail("the write-all reported complete while the scanner shows another LED display");
    }
}

// A refused chunk ends its write-all, with a box that names the case the scanner did not
// store.
void RandomLinkRun::CheckRefusal(const std::optional<Taken>& taken, const QString& shown) {
    RequireTaken(taken, CMD_WAREA, units[WriteAll].id, shown);
    if (!verdict.fault.isEmpty()) return;
    const int caseIndex = CaseOf(taken->send);
    if (!shown.contains(QString("Area %1: ").arg(caseIndex)))
        Fail(QString("\"%1\" names another case than the refused case %2")
                 .arg(shown)
                 .arg(caseIndex));
    ++verdict.refusedChunks;
    End(WriteAll, Ended::Box);
}

void RandomLinkRun::CheckWrittenInPart(const QString& text) {
    if (!text.contains(WrittenInPartText) || !units[WriteAll].id) return;
    const QHash<QByteArray, QByteArray>& written = units[WriteAll].written;
    const bool chunkWent = std::any_of(written.keyBegin(), written.keyEnd(),
                                       [](const QByteArray& k) { return k.startsWith(TagWArea); });
    if (!chunkWent) Fail("a write-all that sent no chunk says the scanner may hold part of it");
}

// The warning only where the scanner left four time-outs unanswered: the request awaited
// went unanswered through four of its time-outs in a row, or a press (a transfer's step)
// waited four time-outs since it was made or since the last whole reply after it.
void RandomLinkRun::CheckWarningEarned() {
    ++verdict.warnings;
    CheckNoReplyInTime();
    if (!verdict.fault.isEmpty() || awaitedTimeOuts > SERIAL_COMM::MaxRetries) return;
    const qint64 giveUpMs = SERIAL_COMM::GiveUpMs(timeoutMs);
    QStringList open;
    for (int u = 0; u < UnitCount; ++u) {
        const OpenUnit& unit = units[u];
        if (!unit.id) continue;
        if (now - std::max(unit.stepSinceMs, lastHeardMs) >= giveUpMs) return;
        open << QString("the %1 pressed at %2 ms").arg(UnitNames[u]).arg(unit.pressedAtMs);
    }
    Fail(QString("the warning came while the scanner answered: the last request awaited, %1, "
                 "had %2 time-out(s) in a row; the last whole reply came at %3 ms; open: %4")
             .arg(Describe(awaitedSend))
             .arg(awaitedTimeOuts)
             .arg(lastHeardMs)
             .arg(open.isEmpty() ? QString("no press") : open.join(", ")));
}

// Nor where a send of the request it gives up on had its whole reply within its time-out: the
// scanner answered it, and the link let the answer go. Once the scanner has been silent for
// four time-outs the warning is due whatever came before: where a reply to an earlier send of
// the kind was lost, the line's order cannot tell the link that the reply in time was this
// request's.
void RandomLinkRun::CheckNoReplyInTime() {
    if (awaitedSend < 0 || now - lastHeardMs >= SERIAL_COMM::GiveUpMs(timeoutMs)) return;
    const Send& wanted = sends[awaitedSend];
    const qint64 since = now - SERIAL_COMM::GiveUpMs(timeoutMs) - timeoutMs;
    for (int i = std::max(epochSend, answeredSend + 1); i < sends.size(); ++i) {
        const Send& send = sends[i];
        if (send.atMs < since) continue;
        if (send.code != wanted.code || send.request != wanted.request ||
            (NamesCase(send.code) && CaseOf(send) != CaseOf(wanted)))
            continue;
        if (send.wholeReplyMs < 0 || send.wholeReplyMs > send.atMs + timeoutMs) continue;
        Fail(QString("the warning came though %1 had its whole reply %2 ms after it went")
                 .arg(Describe(i))
                 .arg(send.wholeReplyMs - send.atMs));
        return;
    }
}

// What the link holds of bytes that are no frame yet came after the last whole reply: a torn
// or damaged frame costs only its own bytes, and never holds up a reply behind it.
void RandomLinkRun::CheckHeldBytes(const QList<InOrderScanner::Piece>& read) {
    const QByteArray held = link->ReceiveBuffer();
    if (sinceWholeReply.endsWith(held)) return;
    Fail(QString("the link holds %1 bytes, some of them from before the last whole reply (%2 "
                 "pieces in this read)")
             .arg(held.size())
             .arg(read.size()));
}

// A chunk read before a write of its case, come while a read-all reads that case: where only
// the chunk rule keeps the old chunk from answering the new read.
void RandomLinkRun::NoteStaleChunk(int send) {
    if (sends[send].code != CMD_RAREA || !units[ReadAll].id) return;
    const int caseIndex = CaseOf(sends[send]);
    if (link->ReadAreaIndex() != caseIndex) return;
    for (int i = send + 1; i < sends.size(); ++i) {
        if (sends[i].code == CMD_WAREA && CaseOf(sends[i]) == caseIndex) {
            ++verdict.staleChunks;
            return;
        }
    }
}

// Each press ends no later than four time-outs after it was made (a transfer's step: after
// the step before it) or after the last whole reply that came since, whichever is later,
// whatever goes before it: another press, a reboot, a transfer, its own request's resends.
// Nor is one held for good while replies come that answer nothing: on an idle link it goes
// or ends within three settling round trips (the probe, the batch and another where losses
// left the first short) and four time-outs of the last reply taken for a press, or of the end
// of the press whose request went before it; a press waits in its turn while one whose
// request went is under way.
void RandomLinkRun::CheckDeadlines(bool afterTick) {
    const qint64 bound = SERIAL_COMM::GiveUpMs(timeoutMs) + TickMs;
    const qint64 settledBound = 3 * 2 * timeoutMs + bound;
    const PENDING_CMD pending = link->PendingCmd();
    const bool oneWent = std::any_of(units.begin(), units.end(),
                                     [](const OpenUnit& unit) { return unit.firstSendMs >= 0; });
    for (int u = 0; u < UnitCount && verdict.fault.isEmpty(); ++u) {
        const OpenUnit& unit = units[u];
        if (!unit.id) continue;
        const qint64 since = std::max(unit.stepSinceMs, lastHeardMs);
        const qint64 answered = std::max({unit.stepSinceMs, lastAnswerMs, lastWentEndedMs});
        if (afterTick && unit.firstSendMs < 0 && !oneWent && pending == CMD_NONE &&
            now > answered + settledBound)
            Fail(QString("the %1 pressed at %2 ms had neither gone nor ended three settling "
                         "round trips and four time-outs after %3 ms; the link awaits nothing")
                     .arg(UnitNames[u])
                     .arg(unit.pressedAtMs)
                     .arg(answered));
        if (now <= since + bound) continue;
        Fail(QString("the %1 pressed at %2 ms had not ended four time-outs after %3 ms (%4); "
                     "the link awaits %5")
                 .arg(UnitNames[u])
                 .arg(unit.pressedAtMs)
                 .arg(since)
                 .arg(since == lastHeardMs            ? "the last whole reply"
                      : u == ReadAll || u == WriteAll ? "its step began"
                                                      : "its press")
                 .arg(link->PendingCmd() == CMD_NONE ? QString("nothing") : Describe(awaitedSend)));
    }
}

// A poll's flag set on an idle link, outside a transfer, goes at the next tick.
void RandomLinkRun::CheckPollsGo() {
    const SERIAL_COMM::RequestFlags& flags = link->Requests();
    const bool stays = (flags.scanRequest || flags.simulationRequest) &&
                       link->PendingCmd() == CMD_NONE && !TransferOpen() &&
                       (scanRunning || simRunning);
    idlePollTicks = stays ? idlePollTicks + 1 : 0;
    if (idlePollTicks > 2) Fail("a poll stays unsent while the link is idle");
}

// After every event: the polls run until the link gives up or the user stops them, and the
// progress shows while a transfer is under way.
void RandomLinkRun::CheckSteadyState() {
    if (!verdict.fault.isEmpty()) return;
    if (link->PollsRunning() != (scanRunning || simRunning)) {
        Fail(QString("the link's polls %1 while they should %2")
                 .arg(link->PollsRunning() ? "run" : "stand")
                 .arg(scanRunning || simRunning ? "run" : "stand"));
    } else if (progress->visible != TransferOpen()) {
        Fail(QString("the progress %1 while %2 transfer is under way")
                 .arg(progress->visible ? "shows" : "is closed")
                 .arg(TransferOpen() ? "a" : "no"));
    } else if (!TransferOpen() && (link->ReadAreaIndex() != 0 || link->WriteAreaIndex() != 0)) {
        Fail(QString("no transfer is under way, yet the link counts chunk %1 read, %2 written")
                 .arg(link->ReadAreaIndex())
                 .arg(link->WriteAreaIndex()));
    }
    CheckDeadlines(false);
}

void RandomLinkRun::Fail(const QString& fault) {
    if (!verdict.fault.isEmpty()) return;
    verdict.fault = fault;
    verdict.atMs = now;
    Trace([&] { return "FAIL " + fault; });
}

QString RandomLinkRun::Describe(int index) const {
    if (index < 0) return "nothing";
    const Send& send = sends[index];
    QString whose = send.request == PollRequest ? QString("a poll")
                    : send.request == NoRequest ? QString("no press")
                                                : QString("press #%1").arg(send.request);
    QString tag = QString(send.frame.left(TagLength));
    if (NamesCase(send.code)) tag += QString(" case %1").arg(CaseOf(send));
    return QString("send %1 (%2 at %3 ms, %4)").arg(index).arg(tag).arg(send.atMs).arg(whose);
}

void RandomLinkRun::Trace(const std::function<QString()>& text) const {
    if (settings.trace) qDebug().noquote() << QString("%1 ms").arg(now, 8) << text();
}

}  // namespace

RandomLinkVerdict RunRandomLinkSequence(const RandomLinkSettings& settings) {
    RandomLinkRun run(settings);
    return run.Run();
}
