#include "owed_replies.h"

#include <algorithm>

OwedReplies::OwedReplies(int owedMs, Clock clock, Peers peers)
    : owedMs(owedMs), clock(std::move(clock)), peers(peers) {
    monotonic.start();
}

qint64 OwedReplies::Now() const { return clock ? clock() : monotonic.elapsed(); }

bool OwedReplies::MaySendNew(int kind, int what) {
    ForgetExpired();
    return Candidates(kind, what).isEmpty();
}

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

void OwedReplies::Resent(int what) {
    if (!awaited) return;
    awaited->what = what;
    Note(*awaited);
}

// Its own request, which is never the awaited one.
void OwedReplies::SentToSettle(int kind, int what) { Note(Request{nextId++, kind, what}); }

bool OwedReplies::Settles(int settling, int held, int what) {
    ForgetExpired();
    const int newestHeld = NewestOf(held, what);
    const int oldestSettling = OldestOf({settling}, what);
    return newestHeld < 0 || oldestSettling < 0 || newestHeld < oldestSettling;
}

void OwedReplies::Note(const Request& request) {
    ForgetExpired();
    owed.append({request, Now()});
}

bool OwedReplies::Asks(const Request& asked, int kind, int what) {
    return asked.kind == kind && (what == AnyWhat || asked.what == what);
}

QList<int> OwedReplies::Candidates(int kind, int what) const {
    QList<int> found;
    for (int i = 0; i < owed.size(); ++i) {
        if (Asks(owed[i].request, kind, what)) found.append(i);
    }
    return found;
}

bool OwedReplies::AwaitedAsks(int kind, int what) const {
    return awaited && Asks(*awaited, kind, what);
}

bool OwedReplies::Answers(int kind, int what) {
    ForgetExpired();
    const QList<int> candidates = Candidates(kind, what);
    if (candidates.isEmpty()) return false;
    const qint64 awaitedId = awaited ? awaited->id : 0;
    const bool answers = std::all_of(candidates.begin(), candidates.end(),
                                     [&](int i) { return owed[i].request.id == awaitedId; });
    TakePlaceOf(candidates.first());
    if (answers) awaited.reset();
    return answers;
}

bool OwedReplies::AnswersTaken(FrameSearch taken, int kind, int what, bool alike) {
    if (taken != FrameSearch::Found) return false;
    return alike ? AnswersAlike(kind, what) : Answers(kind, what);
}

bool OwedReplies::AnswersAlike(int kind, int what) {
    ForgetExpired();
    const QList<int> candidates = Candidates(kind, what);
    if (candidates.isEmpty()) return false;
    const qint64 awaitedId = awaited ? awaited->id : 0;
    const bool asked = AwaitedAsks(kind, what) ||
                       std::any_of(candidates.begin(), candidates.end(),
                                   [&](int i) { return owed[i].request.id == awaitedId; });
    TakePlaceOf(candidates.first());
    if (!asked) return false;
    awaited.reset();
    return true;
}

void OwedReplies::Refused(const QList<int>& kinds, int what) {
    ForgetExpired();
    const int oldest = OldestOf(kinds, what);
    if (oldest >= 0) TakePlaceOf(oldest);
}

int OwedReplies::OldestOf(const QList<int>& kinds, int what) const {
    for (int i = 0; i < owed.size(); ++i) {
        for (int kind : kinds) {
            if (Asks(owed[i].request, kind, what)) return i;
        }
    }
    return -1;
}

int OwedReplies::NewestOf(int kind, int what) const {
    for (int i = owed.size() - 1; i >= 0; --i) {
        if (Asks(owed[i].request, kind, what)) return i;
    }
    return -1;
}

void OwedReplies::TakePlaceOf(int index) {
    const int device = owed[index].request.what;
    owed.removeAt(index);
    for (int i = index - 1; i >= 0; --i) {
        if (peers == Peers::One || owed[i].request.what == device) owed.removeAt(i);
    }
}

void OwedReplies::Abandon() { awaited.reset(); }

void OwedReplies::Clear() {
    Abandon();
    owed.clear();
}

void OwedReplies::ForgetExpired() {
    const qint64 now = Now();
    owed.erase(std::remove_if(owed.begin(), owed.end(),
                              [&](const Send& send) { return now - send.atMs > owedMs; }),
               owed.end());
}
