#include "device_link.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "tool_messages.h"

using namespace ToolMessages;

namespace {
// The kinds a settling read may be of: reads change nothing on either device.
const ToolRequest kSettlingKinds[] = {ToolRequest::ParameterRead, ToolRequest::ProductRead};

bool ChangesNothing(ToolRequest kind) {
    return std::find(std::begin(kSettlingKinds), std::end(kSettlingKinds), kind) !=
           std::end(kSettlingKinds);
}
}  // namespace

DeviceLink::DeviceLink(QVector<FrameKind> replyKinds, QObject* parent, OwedReplies::Peers peers)
    : QObject(parent),
      reader(std::move(replyKinds), kReceiveBound),
      clock([this] { return elapsed.elapsed(); }),
      freshRecord(peers) {
    elapsed.start();
    reader.EndFramesAtSilence(kSilenceEndsReplyMs);
    freshRecord.SetAlike(int(ToolRequest::TestPoll));
    owed = &owedByPort.emplace(portName, freshRecord).first->second;
}

void DeviceLink::SetRepliesAlike(ToolRequest kind, ToolRequest changedBy) {
    freshRecord.SetAlike(int(kind), int(changedBy));
    for (auto& port : owedByPort) port.second.SetAlike(int(kind), int(changedBy));
}

void DeviceLink::LinkOpened(const QString& port) {
    const bool samePort = portOpen && port == portName;
    portOpen = true;
    if (samePort) return;
    EndAllPresses();
    portName = port;
    owed = &owedByPort.emplace(port, freshRecord).first->second;
    PortOpenedAnew();
}

void DeviceLink::LinkClosed() {
    portOpen = false;
    EndAllPresses();
}

// The window's timers stop with them: a port that changes while open keeps them running.
void DeviceLink::EndAllPresses() {
    owed->Abandon();
    waiting.clear();
    if (pressUnderWay) EndPress(PressEnd::WithoutBox());
    if (settling) emit ReadTimerStop();
    settling.reset();
    PressesEnded();
    ShowWaiting();
}

bool DeviceLink::Enqueue(ToolRequest kind, std::function<void()> start) {
    if (waiting.isEmpty() && !pressUnderWay && RefusedInTurn(kind)) return false;
    waiting.append({kind, std::move(start)});
    SendWaitingPresses();
    return true;
}

void DeviceLink::SendWaitingPresses() { TakeTurns(false); }

// A press refused in its turn ends at once, and the next may go. One held by an owed send of
// its kind waits for a settling read's reply, and goes once the replies have settled that
// send. Where the settling reads go unanswered, the line is silent: the held press goes out
// itself, and its own time-out says whether the device answers it.
void DeviceLink::TakeTurns(bool settlingUnanswered) {
    while (!waiting.isEmpty() && !pressUnderWay) {
        const ToolRequest kind = waiting.first().kind;
        if (RefusedInTurn(kind)) {
            waiting.removeFirst();
        } else if (MayGoNow(kind)) {
            StartPress(waiting.takeFirst(), false);
        } else if (settlingUnanswered) {
            StartPress(waiting.takeFirst(), true);
        } else {
            if (!settling) SettleLineFor(kind);
            break;
        }
    }
    ShowWaiting();
}

bool DeviceLink::MayGoNow(ToolRequest kind) { return owed->MaySendNew(int(kind), RequestWhat()); }

// The settling read's time-out, if one runs, ends with it: the press times its own request.
void DeviceLink::StartPress(const Press& press, bool amongOwed) {
    EndSettling();
    pressUnderWay = true;
    wentAmongOwed = amongOwed;
    heardSinceWent = false;
    current = press;
    current.start();
}

void DeviceLink::EndSettling() {
    if (!settling) return;
    settling.reset();
    emit ReadTimerStop();
}

// Reads of another kind than the held one, back to back, timed by the read time-out. After
// a silence one read asks whether the device is back before the many go.
void DeviceLink::SettleLineFor(ToolRequest held) {
    const auto [kind, needed] = SettlingReadsFor(held);
    const int count = lineSilent ? 1 : qMin(needed, kMostSettlingReads);
    for (int k = 0; k < count; ++k) AskLine(kind);
    settling = Settling{kind, count};
    emit ReadTimerStart(kReadTimeoutMs);
}

// Each reply takes the oldest owed send of its kind: a kind owed nothing needs one read, one
// owed since before the held sends one more than it is owed from then.
std::pair<ToolRequest, int> DeviceLink::SettlingReadsFor(ToolRequest held) const {
    std::pair<ToolRequest, int> fewest{held, std::numeric_limits<int>::max()};
    for (ToolRequest kind : kSettlingKinds) {
        if (kind == held) continue;
        const int needed = owed->SettlingSendsNeeded(int(kind), int(held), RequestWhat());
        if (needed < fewest.second) fewest = {kind, needed};
    }
    return fewest;
}

void DeviceLink::AskLine(ToolRequest kind) {
    owed->SentToSettle(int(kind), RequestWhat());
    emit FrameReady(SettlingFrame(kind));
}

// Its time-out ends with it. One that timed out is answered no more: its replies change
// nothing when they come.
void DeviceLink::EndPress(const PressEnd& end) {
    if (end.how == PressEnd::How::NotYet) return;
    if (end.how == PressEnd::How::TimedOut) {
        owed->Abandon();
        TellTimedOut(current.kind);
    } else if (end.how == PressEnd::How::WithBox) {
        Tell(end.icon, end.onWindow, end.title, end.text);
    } else if (end.how == PressEnd::How::TakesItsTurnAgain) {
        owed->Abandon();
        waiting.prepend(current);
    }
    pressUnderWay = false;
    if (current.kind == ToolRequest::ParameterWrite) {
        emit WriteTimerStop();
    } else {
        emit ReadTimerStop();
    }
}

void DeviceLink::TellTimedOut(ToolRequest kind) {
    Tell(QMessageBox::Warning, true, kErrorTitle,
         kind == ToolRequest::ParameterWrite ? kWriteOverTimer : kReadOverTimer);
}

void DeviceLink::ShowWaiting() {
    if (waiting.size() == waitingShown) return;
    waitingShown = waiting.size();
    emit WaitingPresses(waitingShown);
}

// A poll waits for no earlier one: any of their replies brings what is live now.
void DeviceLink::SendTestRequest() {
    if (pressUnderWay) return;
    owed->Sent(int(ToolRequest::TestPoll), RequestWhat());
    emit FrameReady(TestRequestFrame());
}

// A settling time-out after replies came sends the next settling reads, where the replies
// did not settle enough; one after none, the held press itself.
void DeviceLink::ReadTimeout() {
    ++readTimeOutsSinceReply;
    if (settling) {
        const bool silent = !settling->heard;
        EndSettling();
        if (silent) lineSilent = true;
        TakeTurns(silent);
        return;
    }
    if (!SettleBehindPressAmongOwed()) EndPress(ReadTimedOut());
    SendWaitingPresses();
}

void DeviceLink::WriteTimeout() {
    if (!Awaits(ToolRequest::ParameterWrite)) return;
    EndPress(PressEnd::TimedOut());
    SendWaitingPresses();
}

// A reply that came while settling reads are awaited has settled what it proves: the held
// press goes now, or waits for the replies still to come, a read time-out after each; once
// all came, the next settling reads go on what is still owed.
void DeviceLink::ParseReplies(const QByteArray& arrived) {
    heard = false;
    reader.Append(arrived, clock());
    ReadFrame frame;
    while (reader.Next(&frame)) TakeFrame(frame);
    if (heard) {
        NoteWholeReply();
        HeardWhileSettling();
    }
    SendWaitingPresses();
}

void DeviceLink::NoteWholeReply() {
    readTimeOutsSinceReply = 0;
    heardSinceWent = true;
    current.heard = true;
    for (Press& press : waiting) press.heard = true;
}

// The press went on a silent line among owed sends of its kind; a reply came since, so the
// line answers, and still its own reply could be taken for one of theirs. A read takes its
// turn again rather than go among them once more: settling reads go, and it goes once they
// have settled those sends. A write or a reboot may have reached the device, and does not go
// twice.
bool DeviceLink::SettleBehindPressAmongOwed() {
    if (!pressUnderWay || !wentAmongOwed || !heardSinceWent || !ChangesNothing(current.kind))
        return false;
    if (!owed->Awaiting() || owed->OnlyAwaitedOwes(owed->AwaitedKind(), owed->AwaitedWhat()))
        return false;
    EndPress(PressEnd::TakesItsTurnAgain());
    return true;
}

void DeviceLink::HeardWhileSettling() {
    lineSilent = false;
    if (!settling) return;
    settling->heard = true;
    if (settling->unanswered > 0) {
        emit ReadTimerStart(kReadTimeoutMs);
    } else {
        EndSettling();
    }
}

void DeviceLink::SendNew(ToolRequest kind, int what, const QByteArray& frame) {
    owed->SentNew(int(kind), what);
    emit FrameReady(frame);
}

void DeviceLink::NoteFollowingRead(int what) {
    if (Awaits(ToolRequest::ParameterRead)) {
        owed->Resent(what);
    } else {
        owed->SentNew(int(ToolRequest::ParameterRead), what);
    }
}

bool DeviceLink::ResendAwaited(const QByteArray& frame) {
    if (!owed->Awaiting()) return false;
    owed->Resent(owed->AwaitedWhat());
    emit FrameReady(frame);
    return true;
}

void DeviceLink::TakeReply(const QByteArray& reply, ToolRequest kind, int what) {
    heard = true;
    if (settling && settling->kind == kind) --settling->unanswered;
    if (owed->AnswersTaken(int(kind), what) == OwedReplies::Answer::Awaited)
        EndPress(ApplyAnswer(kind, reply));
}

void DeviceLink::TakeRefusal(const QList<ToolRequest>& kinds, int what) {
    heard = true;
    QList<int> owedKinds;
    for (ToolRequest kind : kinds) owedKinds << int(kind);
    owed->Refused(owedKinds, what);
}
