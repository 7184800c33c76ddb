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
    silentSinceTimeOut = false;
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
// its kind waits for a settling read's reply. It fails, in its turn, where the settling read
// went unanswered, or where none can go and nothing has answered since a time-out: the line
// is silent. Otherwise it waits for the owed send's bound.
void DeviceLink::TakeTurns(bool settleUnanswered) {
    while (!waiting.isEmpty() && !pressUnderWay) {
        const ToolRequest kind = waiting.first().kind;
        if (RefusedInTurn(kind)) {
            waiting.removeFirst();
        } else if (owed.MaySendNew(int(kind), RequestWhat())) {
            StartPress(waiting.takeFirst());
        } else if (settleUnanswered || (!settling && !SettleLineFor(kind) && silentSinceTimeOut)) {
            TellTimedOut(waiting.takeFirst().kind);
        } else {
            break;
        }
    }
    ShowWaiting();
}

// The settling read's time-out, if one runs, ends with it: the press times its own request.
void DeviceLink::StartPress(const Press& press) {
    if (settling) {
        settling = false;
        emit ReadTimerStop();
    }
    pressUnderWay = true;
    pressKind = press.kind;
    press.start();
}

// A settling read whose reply settles every send of the held kind: of a kind owed nothing, or
// owed only since after them (a settling read lost before, when the device comes back);
// false when none can go.
bool DeviceLink::SettleLineFor(ToolRequest held) {
    for (ToolRequest kind : kSettlingKinds) {
        if (kind == held || !owed.Settles(int(kind), int(held), RequestWhat())) continue;
        owed.SentToSettle(int(kind), RequestWhat());
        settling = true;
        emit FrameReady(SettlingFrame(kind));
        emit ReadTimerStart(kReadTimeoutMs);
        return true;
    }
    return false;
}

void DeviceLink::EndPress(QMessageBox::Icon icon, bool onWindow, const TextPair& title,
                          const QString& text) {
    Tell(icon, onWindow, title, text);
    PressOver();
}

void DeviceLink::EndPressFailed(ToolRequest kind) {
    owed.Abandon();
    silentSinceTimeOut = true;
    TellTimedOut(kind);
    PressOver();
}

// The one place a press ends; its time-out ends with it.
void DeviceLink::PressOver() {
    pressUnderWay = false;
    if (pressKind == ToolRequest::ParameterWrite) {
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
        settling = false;
        silentSinceTimeOut = true;
        emit ReadTimerStop();
        TakeTurns(true);
        return;
    }
    ReadTimedOut();
    SendWaitingPresses();
}

void DeviceLink::WriteTimeout() {
    if (!Awaits(ToolRequest::ParameterWrite)) return;
    EndPressFailed(ToolRequest::ParameterWrite);
    SendWaitingPresses();
}

void DeviceLink::ParseReplies(QByteArray& buffer) {
    TakeReplies(buffer);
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
    if (!owed.MaySendNew(int(ToolRequest::ParameterRead), what)) return false;
    owed.SentNew(int(ToolRequest::ParameterRead), what);
    return true;
}

bool DeviceLink::ResendAwaited(const QByteArray& frame) {
    if (!owed.Awaiting()) return false;
    owed.Resent(owed.AwaitedWhat());
    emit FrameReady(frame);
    return true;
}

bool DeviceLink::TakeAnswer(QByteArray& buffer, int at, int length, ToolRequest kind, int what,
                            QByteArray* reply) {
    silentSinceTimeOut = false;
    const FrameSearch taken = TakeReplyFrameAt(buffer, at, length, true, reply);
    return owed.AnswersTaken(taken, int(kind), what, kind == ToolRequest::TestPoll);
}

void DeviceLink::TakeRefusal(QByteArray& buffer, int at, int length,
                             const QList<ToolRequest>& kinds, int what) {
    silentSinceTimeOut = false;
    buffer.remove(at, length);
    QList<int> owedKinds;
    for (ToolRequest kind : kinds) owedKinds << int(kind);
    owed.Refused(owedKinds, what);
}
