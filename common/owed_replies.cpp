#include "owed_replies.h"

OwedReplies::OwedReplies(int owedMs, Clock clock) : owedMs(owedMs), clock(std::move(clock)) {
    monotonic.start();
}

qint64 OwedReplies::Now() const { return clock ? clock() : monotonic.elapsed(); }

void OwedReplies::Sent(int kind, int what) {
    if (awaited && awaited->kind == kind && awaited->what == what) {
        Note(*awaited);
        return;
    }
    SentNew(kind, what);
}

void OwedReplies::SentNew(int kind, int what) {
    awaited = Request{nextId++, kind, what};
    Note(*awaited);
}

void OwedReplies::Note(const Request& request) {
    ForgetExpired();
    owed.append({request, Now()});
    droppedSinceLastSend = false;
}

bool OwedReplies::AnswersAlike(int kind, int what) {
    ForgetExpired();
    if (awaited && awaited->kind == kind && awaited->what == what && Take(kind, what)) {
        awaited.reset();
        return true;
    }
    return Answers(kind, what);
}

bool OwedReplies::Answers(int kind, int what) {
    ForgetExpired();
    for (int i = 0; i < owed.size(); ++i) {
        const Request asked = owed[i].request;
        if (asked.kind != kind || (what != AnyWhat && asked.what != what)) continue;
        owed.removeAt(i);
        if (awaited && asked.id == awaited->id) {
            awaited.reset();
            return true;
        }
        if (awaited && awaited->kind == kind) droppedSinceLastSend = true;
        return false;
    }
    return false;
}

bool OwedReplies::Take(int kind, int what) {
    for (int i = 0; i < owed.size(); ++i) {
        if (owed[i].request.kind != kind || owed[i].request.what != what) continue;
        owed.removeAt(i);
        return true;
    }
    return false;
}

// The device answers in order: a reply of the awaited kind dropped since the last send, and
// none since, was most likely that send's own, its older send's reply having been lost.
void OwedReplies::TimedOut() {
    if (!awaited || !droppedSinceLastSend) return;
    droppedSinceLastSend = false;
    for (int i = owed.size() - 1; i >= 0; --i) {
        if (owed[i].request.id != awaited->id) continue;
        owed.removeAt(i);
        return;
    }
}

void OwedReplies::Abandon() {
    awaited.reset();
    droppedSinceLastSend = false;
}

void OwedReplies::Clear() {
    Abandon();
    owed.clear();
}

void OwedReplies::Forget(int kind) {
    for (int i = owed.size() - 1; i >= 0; --i) {
        if (owed[i].request.kind == kind) owed.removeAt(i);
    }
}

void OwedReplies::ForgetExpired() {
    const qint64 now = Now();
    while (!owed.isEmpty() && now - owed.first().atMs > owedMs) owed.removeFirst();
}
