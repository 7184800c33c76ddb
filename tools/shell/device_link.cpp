#include "device_link.h"

#include <limits>

#include "tool_messages.h"

using namespace ToolMessages;

namespace {
// The kinds a settling read may be of: reads change nothing on either device.
const ToolRequest kSettlingKinds[] = {ToolRequest::ParameterRead, ToolRequest::ProductRead};
}  // namespace

DeviceLink::DeviceLink(QVector<FrameKind> replyKinds, QObject* parent, OwedReplies::Peers peers)
    : QObject(parent), reader(std::move(replyKinds), kReceiveBound), owed(peers) {
    owed.SetAlike(int(ToolRequest::TestPoll));
}

void DeviceLink::LinkClosed() {
    owed.Abandon();
    waiting.clear();
    pressUnderWay = false;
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
// send. Where the settling read goes unanswered, the line is silent: the held press goes out
// itself, and its own time-out says whether the device answers it.
void DeviceLink::TakeTurns(bool settlingUnanswered) {
    while (!waiting.isEmpty() && !pressUnderWay) {
        const ToolRequest kind = waiting.first().kind;
        if (RefusedInTurn(kind)) {
            waiting.removeFirst();
        } else if (settlingUnanswered || MayGoNow(kind)) {
            StartPress(waiting.takeFirst());
        } else {
            if (!settling) SettleLineFor(kind);
            break;
        }
    }
    ShowWaiting();
}

bool DeviceLink::MayGoNow(ToolRequest kind) { return owed.MaySendNew(int(kind), RequestWhat()); }

// The settling read's time-out, if one runs, ends with it: the press times its own request.
void DeviceLink::StartPress(const Press& press) {
    EndSettling();
    pressUnderWay = true;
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
        const int needed = owed.SettlingSendsNeeded(int(kind), int(held), RequestWhat());
        if (needed < fewest.second) fewest = {kind, needed};
    }
    return fewest;
}

void DeviceLink::AskLine(ToolRequest kind) {
    owed.SentToSettle(int(kind), RequestWhat());
    emit FrameReady(SettlingFrame(kind));
}

// Its time-out ends with it. One that timed out is answered no more: its replies change
// nothing when they come.
void DeviceLink::EndPress(const PressEnd& end) {
    if (end.how == PressEnd::How::NotYet) return;
    if (end.how == PressEnd::How::TimedOut) {
        owed.Abandon();
        TellTimedOut(current.kind);
    } else if (end.how == PressEnd::How::WithBox) {
        Tell(end.icon, end.onWindow, end.title, end.text);
    } else if (end.how == PressEnd::How::TakesItsTurnAgain) {
        owed.Abandon();
        waiting.prepend(current);
    }
    pressUnderWay = false;
    PressFinished();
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
    owed.Sent(int(ToolRequest::TestPoll), RequestWhat());
    emit FrameReady(TestRequestFrame());
}

// A settling time-out after replies came sends the next settling reads, where the replies
// did not settle enough; one after none, the held press itself.
void DeviceLink::ReadTimeout() {
    if (settling) {
        const bool silent = !settling->heard;
        EndSettling();
        if (silent) lineSilent = true;
        TakeTurns(silent);
        return;
    }
    EndPress(ReadTimedOut());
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
    reader.Append(arrived);
    ReadFrame frame;
    while (reader.Next(&frame)) TakeFrame(frame);
    if (heard) HeardWhileSettling();
    SendWaitingPresses();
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
    owed.SentNew(int(kind), what);
    emit FrameReady(frame);
}

void DeviceLink::NoteFollowingRead(int what) {
    if (Awaits(ToolRequest::ParameterRead)) {
        owed.Resent(what);
    } else {
        owed.SentNew(int(ToolRequest::ParameterRead), what);
    }
}

bool DeviceLink::ResendAwaited(const QByteArray& frame) {
    if (!owed.Awaiting()) return false;
    owed.Resent(owed.AwaitedWhat());
    emit FrameReady(frame);
    return true;
}

void DeviceLink::TakeReply(const QByteArray& reply, ToolRequest kind, int what) {
    heard = true;
    if (settling && settling->kind == kind) --settling->unanswered;
    if (owed.AnswersTaken(int(kind), what)) EndPress(ApplyAnswer(kind, reply));
}

void DeviceLink::TakeRefusal(const QList<ToolRequest>& kinds, int what) {
    heard = true;
    QList<int> owedKinds;
    for (ToolRequest kind : kinds) owedKinds << int(kind);
    owed.Refused(owedKinds, what);
}
