#include "device_link.h"

#include "frame_crc.h"
#include "tool_messages.h"

using namespace ToolMessages;

namespace {
// The kinds a settling read may be of: reads change nothing on either device.
const ToolRequest kSettlingKinds[] = {ToolRequest::ParameterRead, ToolRequest::ProductRead};
}  // namespace

DeviceLink::DeviceLink(QObject* parent, OwedReplies::Clock clock, OwedReplies::Peers peers)
    : QObject(parent), owed(kOwedReplyMs, std::move(clock), peers) {}

void DeviceLink::LinkClosed() {
    owed.Abandon();
    waiting.clear();
    pressUnderWay = false;
    settling = false;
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

bool DeviceLink::MayGoNow(ToolRequest kind) {
    return owed.MaySendNew(int(kind), RequestWhat()) || RepliesAlike(kind, RequestWhat());
}

// The settling read's time-out, if one runs, ends with it: the press times its own request.
void DeviceLink::StartPress(const Press& press) {
    EndSettling();
    pressUnderWay = true;
    current = press;
    current.start();
}

void DeviceLink::EndSettling() {
    if (!settling) return;
    settling = false;
    emit ReadTimerStop();
}

// A read of another kind than the held one, timed by the read time-out.
void DeviceLink::SettleLineFor(ToolRequest held) {
    AskLine(SettlingKindFor(held));
    settling = true;
    emit ReadTimerStart(kReadTimeoutMs);
}

// Preferably one whose reply settles every send of the held kind: of a kind owed nothing, or
// owed only since after them (a settling read lost before, when the device comes back).
// Where none does (both reads owed since), any other all the same: its reply ends the
// silence and settles the sends it proves, and the next settling read goes on it.
ToolRequest DeviceLink::SettlingKindFor(ToolRequest held) {
    for (ToolRequest kind : kSettlingKinds) {
        if (kind != held && owed.Settles(int(kind), int(held), RequestWhat())) return kind;
    }
    return held == ToolRequest::ParameterRead ? ToolRequest::ProductRead
                                              : ToolRequest::ParameterRead;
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

void DeviceLink::ReadTimeout() {
    if (settling) {
        EndSettling();
        TakeTurns(true);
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

// A reply that came while a settling read was awaited has settled what it proves: the held
// press goes now, or the next settling read goes on what is still owed.
void DeviceLink::ParseReplies(QByteArray& buffer) {
    heard = false;
    TakeReplies(buffer);
    if (heard) EndSettling();
    SendWaitingPresses();
}

void DeviceLink::SendNew(ToolRequest kind, int what, const QByteArray& frame) {
    owed.SentNew(int(kind), what);
    emit FrameReady(frame);
}

bool DeviceLink::NoteFollowingRead(int what) {
    if (Awaits(ToolRequest::ParameterRead)) {
        owed.Resent(what);
        return true;
    }
    if (!owed.MaySendNew(int(ToolRequest::ParameterRead), what) &&
        !RepliesAlike(ToolRequest::ParameterRead, what))
        return false;
    owed.SentNew(int(ToolRequest::ParameterRead), what);
    return true;
}

bool DeviceLink::ResendAwaited(const QByteArray& frame) {
    if (!owed.Awaiting()) return false;
    owed.Resent(owed.AwaitedWhat());
    emit FrameReady(frame);
    return true;
}

void DeviceLink::TakeReply(QByteArray& buffer, int at, int length, ToolRequest kind, int what) {
    QByteArray reply;
    const FrameSearch taken = TakeReplyFrameAt(buffer, at, length, true, &reply);
    if (taken == FrameSearch::Found) heard = true;
    if (owed.AnswersTaken(taken, int(kind), what, RepliesAlike(kind, what)))
        EndPress(ApplyAnswer(kind, reply));
}

void DeviceLink::TakeRefusal(QByteArray& buffer, int at, int length,
                             const QList<ToolRequest>& kinds, int what) {
    heard = true;
    buffer.remove(at, length);
    QList<int> owedKinds;
    for (ToolRequest kind : kinds) owedKinds << int(kind);
    owed.Refused(owedKinds, what);
}
