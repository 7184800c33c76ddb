#include "owed_replies.h"

#include <algorithm>
#include <utility>

OwedReplies::OwedReplies(Peers peers) : peers(peers) {}

void OwedReplies::SetAlike(int kind, std::optional<int> changedBy) {
    alikeKinds.insert(kind, changedBy);
}

bool OwedReplies::RepliesAlike(int kind, int what) const {
    const auto rule = alikeKinds.constFind(kind);
    if (rule == alikeKinds.constEnd()) return false;
    if (!rule->has_value()) return true;
    return what != AnyWhat && OwedOnlyBefore(**rule, kind, what);
}

bool OwedReplies::MaySendNew(int kind, int what) const {
    return !Owes(kind, what) || RepliesAlike(kind, what);
}

void OwedReplies::Sent(int kind, int what) {
    if (awaited && awaited->kind == kind && awaited->what == what) {
        Note(*awaited);
    } else if (held && held->kind == kind && held->what == what) {
        Resume();
    } else {
        SentNew(kind, what);
    }
}

void OwedReplies::SentNew(int kind, int what) { Await(Request{nextId++, kind, what}); }

void OwedReplies::Resume() { Await(*std::exchange(held, std::nullopt)); }

// The request awaited before, if any, is awaited no more: its sends run together with the
// others that nothing awaits.
void OwedReplies::Await(const Request& request) {
    inDoubt = false;
    RunTogetherWith(std::exchange(awaited, request));
    Note(*awaited);
}

void OwedReplies::Resent(int what) {
    if (!awaited) return;
    awaited->what = what;
    Note(*awaited);
}

// Its own request, which is never the awaited one.
void OwedReplies::SentToSettle(int kind, int what) { Note(Request{nextId++, kind, what}); }

// Where the device's last owed send is of the same request, this send joins it.
void OwedReplies::Note(const Request& request) {
    for (int i = int(inOrder.size()) - 1; i >= 0; --i) {
        if (!SameDevice(inOrder[i].request, request)) continue;
        if (SameRequest(inOrder[i].request, request)) {
            ++inOrder[i].count;
            return;
        }
        break;
    }
    inOrder.append({request, 1});
    FoldOldestOf(request);
}

bool OwedReplies::IsAwaited(const Request& request) const {
    return awaited && request.id == awaited->id;
}

bool OwedReplies::IsAnswerable(const Request& request) const {
    return IsAwaited(request) || (held && request.id == held->id);
}

bool OwedReplies::SameRequest(const Request& a, const Request& b) const {
    return a.kind == b.kind && a.what == b.what &&
           (a.id == b.id || (!IsAnswerable(a) && !IsAnswerable(b)));
}

bool OwedReplies::SameDevice(const Request& a, const Request& b) const {
    return peers == Peers::One || a.what == b.what;
}

bool OwedReplies::Asks(const Request& asked, int kind, int what) {
    return asked.kind == kind && (what == AnyWhat || asked.what == what);
}

bool OwedReplies::Owes(int kind, int what) const {
    return NewestOf(kind, what).in != Place::In::Nowhere;
}

bool OwedReplies::AwaitedOwesAfterOthers() const {
    if (!awaited) return false;
    const int kind = awaited->kind;
    const int what = awaited->what;
    return FoldedMatches({kind}, what) > 0 ||
           std::any_of(inOrder.begin(), inOrder.end(), [&](const Run& run) {
               return Asks(run.request, kind, what) && !IsAwaited(run.request);
           });
}

bool OwedReplies::AnyOwnedBy(const std::optional<Request>& request, int kind, int what) const {
    return request && std::any_of(inOrder.begin(), inOrder.end(), [&](const Run& run) {
               return Asks(run.request, kind, what) && run.request.id == request->id;
           });
}

bool OwedReplies::AskedBy(const std::optional<Request>& request, int kind, int what) const {
    return request && (Asks(*request, kind, what) || AnyOwnedBy(request, kind, what));
}

// Every owed send a reply of `kinds` could belong to went to the awaited request's device
// before its oldest owed send: so did the sends of the replies that came before it.
bool OwedReplies::OwnersBeforeAwaited(const QList<int>& kinds, int what) const {
    const auto awaitedRun = std::find_if(inOrder.begin(), inOrder.end(),
                                         [this](const Run& run) { return IsAwaited(run.request); });
    if (awaitedRun == inOrder.end()) return false;
    const auto owner = [&](const Run& run) {
        return std::any_of(kinds.begin(), kinds.end(),
                           [&](int kind) { return Asks(run.request, kind, what); });
    };
    const auto elsewhere = [&](const Run& run) {
        return owner(run) && !SameDevice(run.request, *awaited);
    };
    return std::none_of(unordered.begin(), unordered.end(), elsewhere) &&
           std::none_of(inOrder.begin(), awaitedRun, elsewhere) &&
           std::none_of(awaitedRun, inOrder.end(), owner) &&
           (FoldedMatches(kinds, what) > 0 || std::any_of(inOrder.begin(), awaitedRun, owner));
}

int OwedReplies::FoldedMatches(const QList<int>& kinds, int what) const {
    return int(std::count_if(unordered.begin(), unordered.end(), [&](const Run& run) {
        return std::any_of(kinds.begin(), kinds.end(),
                           [&](int kind) { return Asks(run.request, kind, what); });
    }));
}

OwedReplies::Place OwedReplies::OldestOf(const QList<int>& kinds, int what) const {
    if (FoldedMatches(kinds, what) > 0) return {Place::In::Tally};
    for (int i = 0; i < inOrder.size(); ++i) {
        for (int kind : kinds) {
            if (Asks(inOrder[i].request, kind, what)) return {Place::In::Order, i};
        }
    }
    return {Place::In::Nowhere};
}

OwedReplies::Place OwedReplies::NewestOf(int kind, int what) const {
    for (int i = int(inOrder.size()) - 1; i >= 0; --i) {
        if (Asks(inOrder[i].request, kind, what)) return {Place::In::Order, i};
    }
    return {FoldedMatches({kind}, what) > 0 ? Place::In::Tally : Place::In::Nowhere};
}

// The tally keeps no order: a send of `later` in it may be older than any of `earlier`.
bool OwedReplies::OwedOnlyBefore(int earlier, int later, int what) const {
    const Place newestEarlier = NewestOf(earlier, what);
    const Place oldestLater = OldestOf({later}, what);
    if (newestEarlier.in == Place::In::Nowhere || oldestLater.in == Place::In::Nowhere) return true;
    return oldestLater.in == Place::In::Order &&
           (newestEarlier.in == Place::In::Tally || newestEarlier.index < oldestLater.index);
}

int OwedReplies::SettlingSendsNeeded(int settling, int held, int what) const {
    const Place newestHeld = NewestOf(held, what);
    if (newestHeld.in == Place::In::Nowhere) return 0;
    int before = 0;
    for (const Run& run : unordered) {
        if (Asks(run.request, settling, what)) before += run.count;
    }
    const int inOrderBefore = newestHeld.in == Place::In::Order ? newestHeld.index : 0;
    for (int i = 0; i < inOrderBefore; ++i) {
        if (Asks(inOrder[i].request, settling, what)) before += inOrder[i].count;
    }
    return before + 1;
}

int OwedReplies::SettlingSendsOwedAfter(int settling, int held, int what) const {
    const Place newestHeld = NewestOf(held, what);
    if (newestHeld.in == Place::In::Nowhere) return 0;
    const int firstAfter = newestHeld.in == Place::In::Order ? newestHeld.index + 1 : 0;
    int after = 0;
    for (int i = firstAfter; i < inOrder.size(); ++i) {
        if (Asks(inOrder[i].request, settling, what)) after += inOrder[i].count;
    }
    return after;
}

bool OwedReplies::OnlyAwaitedOwes(int kind, int what) const {
    return OnlyOwnedBy(awaited, kind, what);
}

// One in the tally never is an awaited or held request's.
bool OwedReplies::OnlyOwnedBy(const std::optional<Request>& request, int kind, int what) const {
    return request && FoldedMatches({kind}, what) == 0 &&
           std::all_of(inOrder.begin(), inOrder.end(), [&](const Run& run) {
               return !Asks(run.request, kind, what) || run.request.id == request->id;
           });
}

// A reply answers when no send it could belong to is another request's.
OwedReplies::Answer OwedReplies::Answers(int kind, int what) {
    if (!Owes(kind, what)) return Answer::None;
    const bool couldBeAwaited = AnyOwnedBy(awaited, kind, what);
    const Answer answer =
        Take(kind, what, OnlyOwnedBy(awaited, kind, what), OnlyOwnedBy(held, kind, what));
    if (answer == Answer::None && couldBeAwaited) inDoubt = true;
    return answer;
}

// It answers the awaited or held request that asks for it, or asked for it in a send still
// owed (a scan of addresses that has moved on), whichever send it belongs to.
OwedReplies::Answer OwedReplies::AnswersAlike(int kind, int what) {
    if (!Owes(kind, what)) return Answer::None;
    return Take(kind, what, AskedBy(awaited, kind, what), AskedBy(held, kind, what));
}

OwedReplies::Answer OwedReplies::Take(int kind, int what, bool answersAwaited, bool answersHeld) {
    TakePlaceOfOldest({kind}, what);
    if (answersAwaited) {
        Unawait();
        return Answer::Awaited;
    }
    if (answersHeld) {
        LetGoHeld();
        return Answer::Held;
    }
    return Answer::None;
}

OwedReplies::Answer OwedReplies::AnswersTaken(int kind, int what) {
    return RepliesAlike(kind, what) ? AnswersAlike(kind, what) : Answers(kind, what);
}

void OwedReplies::Refused(const QList<int>& kinds, int what) { TakePlaceOfOldest(kinds, what); }

// In the tally the oldest is known only where one entry could be it; otherwise the sends
// stay owed, which can only hold a request back, never let a reply answer.
void OwedReplies::TakePlaceOfOldest(const QList<int>& kinds, int what) {
    if (inDoubt && OwnersBeforeAwaited(kinds, what)) inDoubt = false;
    const Place oldest = OldestOf(kinds, what);
    if (oldest.in == Place::In::Order) {
        TakePlaceAt(oldest.index);
        return;
    }
    if (oldest.in != Place::In::Tally || FoldedMatches(kinds, what) != 1) return;
    for (int i = 0; i < unordered.size(); ++i) {
        for (int kind : kinds) {
            if (Asks(unordered[i].request, kind, what)) return TakeFromTally(i);
        }
    }
}

// The send at `index` gets the whole reply that came: it is owed no more, nor, where the
// reply proves their order, are the sends of its device before it, the tally's included.
void OwedReplies::TakePlaceAt(int index) {
    const Request taken = inOrder[index].request;
    unordered.erase(std::remove_if(unordered.begin(), unordered.end(),
                                   [&](const Run& run) { return SameDevice(run.request, taken); }),
                    unordered.end());
    const auto before = inOrder.begin() + index;
    const auto settled = std::remove_if(
        inOrder.begin(), before, [&](const Run& run) { return SameDevice(run.request, taken); });
    index -= int(before - settled);
    inOrder.erase(settled, before);
    if (--inOrder[index].count == 0) inOrder.removeAt(index);
}

void OwedReplies::TakeFromTally(int index) {
    if (--unordered[index].count == 0) unordered.removeAt(index);
}

void OwedReplies::Unawait() {
    inDoubt = false;
    RunTogetherWith(std::exchange(awaited, std::nullopt));
}

void OwedReplies::Abandon() { Unawait(); }

void OwedReplies::Hold() {
    LetGoHeld();
    held = std::exchange(awaited, std::nullopt);
    inDoubt = false;
}

void OwedReplies::LetGoHeld() { RunTogetherWith(std::exchange(held, std::nullopt)); }

void OwedReplies::Clear() {
    awaited.reset();
    held.reset();
    inDoubt = false;
    inOrder.clear();
    unordered.clear();
}

// The runs of a request awaited or held no more (if any) join the runs of their device beside
// them that no request awaits either, where those are of the same kind and `what`.
void OwedReplies::RunTogetherWith(const std::optional<Request>& ended) {
    if (!ended) return;
    for (int i = 0; i < inOrder.size(); ++i) {
        if (inOrder[i].request.id == ended->id) i = JoinNeighbours(i);
    }
}

int OwedReplies::JoinNeighbours(int index) {
    const Request joining = inOrder[index].request;
    const auto sameDevice = [&](const Run& run) { return SameDevice(run.request, joining); };
    const auto after = std::find_if(inOrder.begin() + index + 1, inOrder.end(), sameDevice);
    if (after != inOrder.end() && SameRequest(after->request, joining)) {
        inOrder[index].count += after->count;
        inOrder.erase(after);
    }
    for (int before = index - 1; before >= 0; --before) {
        if (!sameDevice(inOrder[before])) continue;
        if (!SameRequest(inOrder[before].request, joining)) break;
        inOrder[before].count += inOrder[index].count;
        inOrder.removeAt(index);
        return before;
    }
    return index;
}

// The oldest runs of the device go into the tally, up to the awaited or held request's first:
// only their order is lost, so a reply may answer less, never more.
void OwedReplies::FoldOldestOf(const Request& device) {
    const auto ofDevice = [&](const Run& run) { return SameDevice(run.request, device); };
    int runs = int(std::count_if(inOrder.begin(), inOrder.end(), ofDevice));
    for (auto oldest = std::find_if(inOrder.begin(), inOrder.end(), ofDevice);
         runs > kMostInOrder && !IsAnswerable(oldest->request); --runs) {
        const Run folded = *oldest;
        inOrder.erase(oldest);
        const auto same = std::find_if(unordered.begin(), unordered.end(), [&](const Run& run) {
            return run.request.kind == folded.request.kind &&
                   run.request.what == folded.request.what;
        });
        if (same != unordered.end()) {
            same->count += folded.count;
        } else {
            unordered.append({Request{0, folded.request.kind, folded.request.what}, folded.count});
        }
        oldest = std::find_if(inOrder.begin(), inOrder.end(), ofDevice);
    }
}
