#include "device_link.h"

void DeviceLink::LinkOpened() {
    EndAwaitedRequest();
    owed.Clear();
}

void DeviceLink::WriteTimeout() {
    if (!owed.Awaiting() || owed.AwaitedKind() != int(ToolRequest::ParameterWrite)) return;
    owed.Abandon();
}

// A poll goes out every few tens of milliseconds and has no time-out: the ones before it are
// owed nothing more, or replies lost while the device was away would each hold back a
// later one, and the read-outs would stand still until those sends expire.
void DeviceLink::NoteSend(ToolRequest kind, int what) {
    if (kind == ToolRequest::TestPoll) owed.Forget(int(kind));
    const bool changesDevice = kind == ToolRequest::ParameterWrite || kind == ToolRequest::Reboot;
    if (!changesDevice && owed.Awaiting() && owed.AwaitedKind() == int(kind) &&
        owed.AwaitedWhat() == what) {
        owed.Sent(int(kind), what);
        return;
    }
    EndAwaitedRequest();
    owed.SentNew(int(kind), what);
}

bool DeviceLink::Answers(ToolRequest kind, int what) { return owed.Answers(int(kind), what); }

// Whatever went before stops timing: a read time-out would otherwise resend or scan for a
// request no longer awaited, and a write time-out report a write the user has moved past.
void DeviceLink::EndAwaitedRequest() {
    emit ReadTimerStop();
    emit WriteTimerStop();
}
