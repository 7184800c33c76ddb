#include "device_link.h"

#include "frame_crc.h"
#include "tool_messages.h"

using namespace ToolMessages;

DeviceLink::DeviceLink(QObject* parent, OwedReplies::Clock clock)
    : QObject(parent), owed(kOwedReplyMs, std::move(clock)) {}

void DeviceLink::LinkClosed() {
    owed.Abandon();
    waiting.clear();
    pressUnderWay = false;
    PressesEnded();
    ShowWaiting();
}

void DeviceLink::Enqueue(ToolRequest kind, std::function<void()> start) {
    waiting.append({kind, std::move(start)});
    SendWaitingPresses();
}

// A press refused when its turn comes ends at once, and the next may go.
void DeviceLink::SendWaitingPresses() {
    while (!waiting.isEmpty() && !pressUnderWay &&
           owed.MaySendNew(int(waiting.first().kind), RequestWhat())) {
        const Press press = waiting.takeFirst();
        pressUnderWay = true;
        press.start();
    }
    ShowWaiting();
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
    ReadTimedOut();
    SendWaitingPresses();
}

void DeviceLink::WriteTimeout() {
    if (!Awaits(ToolRequest::ParameterWrite)) return;
    RequestFailed();
    Tell(QMessageBox::Warning, true, kErrorTitle, kWriteOverTimer);
    EndPress();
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

bool DeviceLink::TakeAnswer(QByteArray& buffer, int at, int length, ToolRequest kind, int what,
                            QByteArray* reply) {
    return owed.AnswersTaken(TakeReplyFrameAt(buffer, at, length, true, reply), int(kind), what,
                             kind == ToolRequest::TestPoll);
}

void DeviceLink::TakeRefusal(QByteArray& buffer, int at, int length,
                             const QList<ToolRequest>& kinds, int what) {
    buffer.remove(at, length);
    QList<int> owedKinds;
    for (ToolRequest kind : kinds) owedKinds << int(kind);
    owed.Refused(owedKinds, what);
}
