// The scheduler: the one order of the requests, its tick, how a row of it goes, and the
// presses' waits for the scanner.
#include <QTimer>

#include "link_progress.h"
#include "serial_comm.h"

using namespace ScannerFrame;

namespace {
// On the transfer's progress while its next step waits for the line.
const TextPair WaitingText = {"等待扫描仪应答", "Waiting for the scanner's reply"};
}  // namespace

// One order of the requests for every line, a plain table built once; each goes only while the
// link is idle, a transfer's stream stop first. A request that must wait for the replies still
// owed to earlier sends of its kind holds back the ones after it, outside a transfer not the
// polls, so the user's requests and a transfer's steps go out in their order. A line without an
// LED display never flags the LED request, one without a sensor-control record never the
// "SCtrl" request, which goes with the simulation poll. SendIfIdle finds its request here too
// and sends it plain, on any line: the scan request as "RScan", the intensity request, the
// stream stop ("RAuto" 0); "RAuto" 1, which the scheduler sends only for the scan request on
// Ethernet, has a row no flag asks for.
const QVector<SERIAL_COMM::ScheduledRequest>& SERIAL_COMM::Schedule() {
    using S = Serves;
    static const QVector<ScheduledRequest> requests = {
        {&RequestFlags::streamStopRequest, &SERIAL_COMM::ServeStreamStop, CMD_NONE,
         S::EitherTransfer, IDLE_RAUTO_OFF, &SERIAL_COMM::SendAutoUploadOffCmd},
        {&RequestFlags::rebootRequest, &SERIAL_COMM::SendRebootCmd, CMD_RBOOT, S::Reboot,
         IDLE_RBOOT},
        {&RequestFlags::readAreaRequest, &SERIAL_COMM::SendReadAreaCmd, CMD_RAREA, S::ReadAll},
        {&RequestFlags::writeAreaRequest, &SERIAL_COMM::SendWriteAreaCmd, CMD_WAREA, S::WriteAll},
        {&RequestFlags::readCaseRequest, &SERIAL_COMM::SendReadCaseCmd, CMD_RCASE, S::ReadAll,
         IDLE_RCASE, nullptr, TagRCase},
        {&RequestFlags::writeCaseRequest, &SERIAL_COMM::SendWriteCaseCmd, CMD_WCASE, S::WriteAll,
         IDLE_WCASE},
        {&RequestFlags::infoRequest, &SERIAL_COMM::SendReadProductCmd, CMD_RPRDA, S::Product,
         IDLE_RPRDA, nullptr, TagRPrda},
        {&RequestFlags::readParaRequest, &SERIAL_COMM::SendReadParaCmd, CMD_RPARA, S::ReadAll,
         IDLE_RPARA},
        {&RequestFlags::ledRequest, &SERIAL_COMM::SendWriteLedCmd, CMD_WLEDP, S::WriteAll},
        {&RequestFlags::writeParaRequest, &SERIAL_COMM::SendWriteParaCmd, CMD_WPARA, S::WriteAll,
         IDLE_WPARA},
        {&RequestFlags::simulationRequest, &SERIAL_COMM::SendWriteSimuCmd, CMD_WSIMU, S::Poll,
         IDLE_WSIMU, nullptr, nullptr, &SERIAL_COMM::simulationTimer},
        {&RequestFlags::controlRequest, &SERIAL_COMM::SendSensorCtrlCmd, CMD_SCTRL, S::Poll,
         IDLE_SCTRL},
        {&RequestFlags::scanRequest, &SERIAL_COMM::SendScanRequest, CMD_RSCAN, S::Poll, IDLE_RSCAN,
         &SERIAL_COMM::SendReadScanCmd, nullptr, &SERIAL_COMM::scanTimer, true},
        {&RequestFlags::intensityRequest, &SERIAL_COMM::ServeIntensityRequest, CMD_RSTRE, S::Poll,
         IDLE_RSTRE, &SERIAL_COMM::SendReadStrengthCmd, nullptr, &SERIAL_COMM::intensityTimer,
         true},
        {nullptr, &SERIAL_COMM::SendAutoUploadOnCmd, CMD_NONE, S::Poll, IDLE_RAUTO_ON},
    };
    return requests;
}

std::optional<ScannerWait::Press> SERIAL_COMM::PressOf(Serves serves) {
    switch (serves) {
        case Serves::Product:
            return Press::Product;
        case Serves::Reboot:
            return Press::Reboot;
        case Serves::ReadAll:
            return Press::ReadAll;
        case Serves::WriteAll:
            return Press::WriteAll;
        default:
            return std::nullopt;
    }
}

bool SERIAL_COMM::TransferStep(Serves serves) {
    return serves == Serves::ReadAll || serves == Serves::WriteAll ||
           serves == Serves::EitherTransfer;
}

// The LED display goes only on a line that has one.
void SERIAL_COMM::FlagPress(Press press) {
    waits.Pressed(press);
    for (const ScheduledRequest& row : Schedule()) {
        if (PressOf(row.serves) != press || !row.flag) continue;
        if (row.flag == &RequestFlags::ledRequest && !ScannerHasLedDisplay()) continue;
        flags.*row.flag = true;
    }
}

bool SERIAL_COMM::PressFlagged(Press press) const {
    for (const ScheduledRequest& row : Schedule()) {
        if (Flagged(row) && PressOf(row.serves) == press) return true;
    }
    return false;
}

void SERIAL_COMM::SendIfIdle(IdleRequest request) {
    for (const ScheduledRequest& row : Schedule()) {
        if (row.asked != request) continue;
        if (Idle() && MaySendNew(row.awaits)) Send(row, row.send ? row.send : row.serve, false);
        return;
    }
}

void SERIAL_COMM::Send(const ScheduledRequest& row, Builder builder, bool servesFlag) {
    (this->*builder)();
    if (!owedReplies.Holds()) heldRequest.reset();
    if (!Idle()) {
        awaitedRequest = AwaitedRequest{&row, builder, servesFlag};
    } else if (servesFlag) {
        flags.*row.flag = false;
    }
}

// The request stays awaited: its builder sends it again, and the owed replies note the send
// as one more of it.
void SERIAL_COMM::ResendAwaited() {
    if (awaitedRequest) (this->*awaitedRequest->builder)();
}

// Replies alike (the polls', a chunk's while no write of its case went after) need no wait.
bool SERIAL_COMM::MaySendNew(PENDING_CMD code) const {
    return code == CMD_NONE ||
           owedReplies.MaySendNew(code, code == CMD_RAREA ? readAreaIndex : OwedReplies::AnyWhat);
}

// A tick sends the first flagged request that may go, and none while a reply is awaited; the
// settling reads go beside it. One that must wait for owed replies holds back the requests after
// it, so the user's requests and a transfer's steps keep their order, but not the polls: the live
// data goes on, and the polls' replies settle the line. Where the reads sent to settle the line
// stay unanswered for a time-out, the line is silent: the request held goes itself, its press's
// time running on from the press or the last reply since, until the scanner is heard; heard
// while its replies could still be taken for earlier sends, it settles again. A transfer keeps
// the link to itself as when its steps go at once: a poll sent while a step waits would hold the
// step up for its own reply. Nothing goes while the receive routine runs a modal progress's event
// loop: the reply it parses ends the request awaited only there. A press that waited out its time
// ends here.
void SERIAL_COMM::SerialPortSendData() {
    if (receiving) return;
    if (waits.RanOut()) {
        GiveUp();
        return;
    }
    SettleAgainOnceAnswered();
    const bool idle = Idle();
    const bool transfer = ReadingAll() || WritingAll();
    const ScheduledRequest* held = nullptr;
    for (const ScheduledRequest& request : Schedule()) {
        if (!Flagged(request) || SettlingForAnotherPress(request)) continue;
        if (held && transfer) break;
        if (held && request.serves != Serves::Poll) continue;
        if (!idle) break;
        if (MaySendNew(request.awaits)) {
            Send(request, request.serve, true);
        } else if (SettlingUnanswered()) {
            GoAmongOwedSends(request);
        } else {
            held = &request;
            continue;
        }
        break;
    }
    const PENDING_CMD heldCode = held ? held->awaits : CMD_NONE;
    NoteWaits(idle && !Idle() ? AwaitedPress() : std::nullopt, heldCode);
    if (idle && held && !PollRepliesSettle(heldCode, transfer)) SettleTheLine(*held);
}

// The line was silent for a time-out after the settling reads went: the request goes, owed
// sends of its kind before it.
void SERIAL_COMM::GoAmongOwedSends(const ScheduledRequest& request) {
    settling->spent = true;
    settling->pressWent = true;
    Send(request, request.serve, true);
    if (awaitedRequest) awaitedRequest->amongOwedSince = repliesTaken;
}

// A request that went among owed sends of its kind is awaited no more once the line answers
// while a send of another request before it could still take its replies: each of them could
// only settle one of those. It is held again and settles the line first, within its press's four
// time-outs from that reply; a reply that only its sends could own still answers it.
void SERIAL_COMM::SettleAgainOnceAnswered() {
    if (!awaitedRequest || !awaitedRequest->amongOwedSince) return;
    if (repliesTaken == *awaitedRequest->amongOwedSince) return;
    if (owedReplies.AwaitedOwesAfterOthers()) {
        HoldAwaited();
    } else {
        awaitedRequest->amongOwedSince.reset();
    }
}

std::optional<ScannerWait::Press> SERIAL_COMM::AwaitedPress() const {
    if (!awaitedRequest || !awaitedRequest->servesFlag) return std::nullopt;
    return PressOf(awaitedRequest->row->serves);
}

// A press whose request went now keeps its own time-outs, or its press's time where it went
// after waiting in silence. One that could not go waits, from the tick that first held it back
// where it had no wait; a press whose request is awaited does not wait for the line. The status
// bar says that a press waits once owed replies hold one back or the request awaited before it
// has timed out, and until no press waits any more.
void SERIAL_COMM::NoteWaits(std::optional<Press> went, PENDING_CMD held) {
    const std::optional<Press> awaited = AwaitedPress();
    bool blocked = false;
    for (Press press : ScannerWait::Presses) {
        if (press == went) {
            waits.Went(press);
            continue;
        }
        if (!PressFlagged(press) || press == awaited) continue;
        if (held != CMD_NONE) waits.Pressed(press);
        waits.Blocked(press);
        blocked |= waits.Waits(press);
    }
    if (blocked && (held != CMD_NONE || retryCount > 0)) ShowWaiting(true);
    EndWaitsOfPressesDone();
}

// The settling reads end with the press they settle for, however it ended (a cancel too): their
// silence may not let a later press go among owed sends at once. So does a request held for it.
void SERIAL_COMM::EndWaitsOfPressesDone() {
    for (Press press : ScannerWait::Presses) {
        if (!PressFlagged(press)) waits.End(press);
    }
    if (heldRequest && !Flagged(*heldRequest->row)) {
        owedReplies.LetGoHeld();
        heldRequest.reset();
    }
    if (settling && !(settling->serves && PressFlagged(*settling->serves))) {
        settling->spent = true;
        settling->pressWent = false;
    }
    if (!waits.AnyWaits()) ShowWaiting(false);
    if (noteShown && !waits.Waits(Press::ReadAll) && !waits.Waits(Press::WriteAll)) {
        noteShown = false;
        progressDialog->ShowWaiting(QString());
    }
}

// The transfer's progress says so too while the transfer itself waits.
void SERIAL_COMM::ShowWaiting(bool shown) {
    if (shown && !noteShown && (waits.Waits(Press::ReadAll) || waits.Waits(Press::WriteAll))) {
        noteShown = true;
        progressDialog->ShowWaiting(WaitingText.In(language));
    }
    if (shown == waitShown) return;
    waitShown = shown;
    emit WaitsForTheScanner(shown);
}

// A poll sent now, owed nothing of its kind from before the held request's sends, gets a reply
// that settles them; on Ethernet the scans stream and answer no request. A transfer sends no
// poll while its step waits.
bool SERIAL_COMM::PollRepliesSettle(PENDING_CMD held, bool transfer) {
    if (transfer) return false;
    for (const ScheduledRequest& row : Schedule()) {
        if (!row.pollTimer || !(this->*row.pollTimer)->isActive()) continue;
        if (row.serialReplies && OnEthernet()) continue;
        if (owedReplies.OwedOnlyBefore(held, row.awaits)) return true;
    }
    return false;
}

// The press the line is settled for keeps its place until its request went: a press made
// after it, even one of an earlier row, would go first the moment its settling reads went
// unanswered.
bool SERIAL_COMM::SettlingForAnotherPress(const ScheduledRequest& row) const {
    const std::optional<Press> press = PressOf(row.serves);
    return press && settling && settling->serves && *settling->serves != *press &&
           !settling->pressWent && PressFlagged(*settling->serves);
}

bool SERIAL_COMM::SettlingInFlight() const {
    return settling && !settling->spent &&
           repliesTaken - settling->repliesBefore < settling->count &&
           waits.Now() - settling->sentAtMs <= timeoutTimer->interval();
}

bool SERIAL_COMM::SettlingUnanswered() const {
    return settling && !settling->spent && repliesTaken == settling->repliesBefore &&
           waits.Now() - settling->sentAtMs > timeoutTimer->interval();
}

// Of the settling reads of `kind` still owed from after the newest send of the held kind, as
// many as came no replies of their kind since they went: each may have been one of theirs.
// They may still answer while the scanner works through what it owes, a time-out from the
// later of their going and its last reply; after that they are taken as lost.
int SERIAL_COMM::SettlingReadsThatMayAnswer(PENDING_CMD kind, PENDING_CMD held) const {
    if (!settling || settling->spent || settling->kind != kind) return 0;
    const qint64 since = qMax(settling->sentAtMs, waits.LastHeard().value_or(0));
    if (waits.Now() - since > timeoutTimer->interval()) return 0;
    const qint64 unheard =
        settling->count - (repliesOfKind.value(kind) - settling->repliesOfKindBefore);
    return qMax(0, qMin(int(unheard), owedReplies.SettlingSendsOwedAfter(kind, held)));
}

// The harmless reads of the schedule (the product, the case record) change nothing on the
// scanner, and their replies, which answer nothing here, change nothing in the window; awaited
// by nothing, they leave the link idle. Of the kind that needs the fewest, as many go back to
// back as settle every owed send of the held kind once answered, less the reads sent before
// that may still answer; until as many replies came, or a time-out, no more go. After settling
// reads that nothing answered, one read goes first to ask whether the scanner is back (the next
// reads go once a reply came): sent in silence, a batch would only grow the next.
void SERIAL_COMM::SettleTheLine(const ScheduledRequest& heldRow) {
    if (SettlingInFlight()) return;
    const PENDING_CMD held = heldRow.awaits;
    const ScheduledRequest* best = nullptr;
    int needed = 0;
    int mayAnswer = 0;
    for (const ScheduledRequest& read : Schedule()) {
        if (!read.harmlessRead || read.awaits == held) continue;
        const int owed = SettlingReadsThatMayAnswer(read.awaits, held);
        const int sends = qMax(0, owedReplies.SettlingSendsNeeded(read.awaits, held) - owed);
        if (!best || sends <= needed) {  // a tie goes to the later row: the product read
            best = &read;
            needed = sends;
            mayAnswer = owed;
        }
    }
    if (settling && repliesTaken == settling->repliesBefore) needed = qMin(needed, 1);
    if (needed == 0) return;
    const std::optional<Press> press = PressOf(heldRow.serves);
    const bool pressWent = settling && settling->serves == press && settling->pressWent;
    settling = SettlingReads{press,       best->awaits, mayAnswer + needed,
                             waits.Now(), repliesTaken, repliesOfKind.value(best->awaits),
                             false,       pressWent};
    for (int k = 0; k < needed; ++k) {
        owedReplies.SentToSettle(best->awaits);
        SendFrame(BuildShortRequest(best->harmlessRead));
    }
}
