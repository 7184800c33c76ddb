#pragma once

#include <QHash>
#include <QList>
#include <optional>

// Which request a reply answers, on a line whose device answers in order, one reply per
// request it received, without saying which request a reply answers.
// - One request is awaited at a time; it may go out several times (resends).
// - Every send is owed one reply; the owed sends are kept oldest first.
// - A reply answers only when every owed send it could belong to is the awaited request's.
// - A whole reply settles the sends before the oldest it could belong to.
// - A damaged frame never comes here: the line's reader drops it, since what it is, and
//   whether it is a reply, may be damaged.
//
// Nothing is guessed and nothing expires: a send stays owed until a reply proves, by the
// device's order, that it was answered or lost, or until the line is opened anew (Clear).
// The owner keeps doubt from arising: a new request of a kind goes out only when no earlier
// send of it is owed (MaySendNew), and a request held so sends harmless requests of other
// kinds to settle the line (SentToSettle).
//
// A request awaited may be held (Hold): nothing awaits it while other requests go, but a reply
// that only its sends could own still answers it, until it goes again or is let go.
class OwedReplies {
public:
    static constexpr int AnyWhat = -1;

    // What a whole reply answers: nothing, the awaited request or the held one.
    enum class Answer { None, Awaited, Held };

    // Whose order a reply proves: the one device's on the line, or, where `what` names the
    // device a request goes to (an address on a line of several devices), that device's alone.
    enum class Peers { One, OnePerWhat };

    explicit OwedReplies(Peers peers = Peers::One);

    // Replies of `kind` bring the same to every owed send of it that asked the same `what` (a
    // poll's live data; a chunk of a case, read): one answers the awaited request that asks
    // for it whichever send it belongs to, and a new request of it needs not wait for the
    // earlier ones. With `changedBy`, only while every owed send of `changedBy` to that `what`
    // went out before the oldest owed send of `kind` to it (a read sent before a write of its
    // case brings what the case held then), and only for a reply that names its `what`.
    void SetAlike(int kind, std::optional<int> changedBy = std::nullopt);

    // Whether a new request of `kind` (asking `what`, where its replies say it) can go out
    // without a doubt about its reply: no earlier send of it is owed, or their replies are alike.
    bool MaySendNew(int kind, int what = AnyWhat) const;
    // Whether a send of `kind` to `what` is owed a reply.
    bool Owes(int kind, int what = AnyWhat) const;
    // A request goes out. One that asks what the awaited request asks (its kind and `what`,
    // such as a chunk's case) is a resend of it; one that asks what the held request asks is
    // that request going again, awaited from now on; anything else is a new request, awaited
    // from now on.
    void Sent(int kind, int what = AnyWhat);
    // A new request goes out even if it asks what the awaited one asks.
    void SentNew(int kind, int what = AnyWhat);
    // The awaited request goes out again, asking `what` this time (a scan of addresses).
    void Resent(int what);
    // A request that nothing awaits goes out to settle the line: its reply answers nothing
    // and settles every send before the oldest send of its kind still owed.
    void SentToSettle(int kind, int what = AnyWhat);

    // Whether every owed send of `earlier` to `what` went out before the oldest owed send of
    // `later` to it (true where either owes nothing). So a request of `later` sent now settles
    // every owed send of `earlier` once answered; a settling request whose reply was lost may
    // be followed by another of its kind.
    bool OwedOnlyBefore(int earlier, int later, int what = AnyWhat) const;
    // How many requests of `settling` to `what`, sent now back to back, settle every owed send
    // of `held` to it once all of them are answered: each reply takes the oldest owed send of
    // its kind, so one more than are owed from before the newest send of `held` (those sent
    // after it may have been lost). 0 where `held` is owed nothing.
    int SettlingSendsNeeded(int settling, int held, int what = AnyWhat) const;
    // How many requests of `settling` to `what` are owed from after the newest send of `held`
    // to it: each of them, answered, settles every owed send of `held` (0 where `held` is owed
    // nothing). Those a reply may still come for count towards SettlingSendsNeeded.
    int SettlingSendsOwedAfter(int settling, int held, int what = AnyWhat) const;

    // Whether a reply of `kind` from `what`, were it to come now, could answer the awaited
    // request: every owed send it could belong to is that request's.
    bool OnlyAwaitedOwes(int kind, int what = AnyWhat) const;

    // A whole reply of `kind` (from `what`, where the reply says it) takes the place of the
    // oldest owed send it could belong to, and says which request it answers: the awaited or
    // the held one, which is answered from then on and whose other sends' replies answer
    // nothing. Every parser asks this, so none takes a reply without asking.
    Answer AnswersTaken(int kind, int what = AnyWhat);
    // A whole reply that refuses a request and says only that it is one of `kinds` (a
    // refusal names the function it refuses, which requests of two kinds may share): it
    // answers nothing and takes the place of the oldest send of any of them, the one that, in
    // order, gets the next reply; the sends before that one are settled.
    void Refused(const QList<int>& kinds, int what = AnyWhat);
    // Nothing is awaited any more (the request failed or its transfer ended): the replies
    // to its sends are dropped as they come.
    void Abandon();
    // The awaited request waits while the line settles: nothing awaits it, but a reply that
    // only its sends could own answers it (Answer::Held). A request held before is let go.
    void Hold();
    // The held request is held no more (its press ended): its replies answer nothing.
    void LetGoHeld();
    bool Holds() const { return held.has_value(); }
    // The line was opened anew and can bring no reply to an earlier send.
    void Clear();

    // Whether another request owes a send of what the awaited request asks: a reply to it could
    // be taken for that send, as each reply takes the oldest owed send it could belong to.
    bool AwaitedOwesAfterOthers() const;
    // Whether a reply taken for another request's send could have been the awaited request's
    // (every send between them may have been lost) and no reply since proved their order: one
    // that could belong only to sends before the awaited request's came after it.
    bool AnsweredInDoubt() const { return inDoubt; }

    bool Awaiting() const { return awaited.has_value(); }
    // What the awaited request asks; meaningful only while Awaiting().
    int AwaitedKind() const { return awaited ? awaited->kind : 0; }
    int AwaitedWhat() const { return awaited ? awaited->what : 0; }
    // How many entries the record keeps: sends of one request in a row are one entry, and
    // beyond kMostInOrder of one device the oldest fold into a tally by request, so a line
    // silent for a day keeps it small.
    int RecordSize() const { return int(inOrder.size() + unordered.size()); }

    static constexpr int kMostInOrder = 32;

private:
    struct Request {
        qint64 id;
        int kind;
        int what;
    };
    // `count` sends of one request in a row; sends that no request awaits any more are one
    // request for every rule here, so they run together too.
    struct Run {
        Request request;
        int count;
    };
    // Where an owed send stands: at an index of inOrder, in the folded tally, or nowhere.
    struct Place {
        enum class In { Order, Tally, Nowhere };
        In in;
        int index = -1;  // of inOrder, where `in` is Order
    };

    Answer Answers(int kind, int what);
    Answer AnswersAlike(int kind, int what);
    // The reply takes the place of the oldest owed send it could belong to, and answers the
    // awaited request where `answersAwaited`, else the held one where `answersHeld`.
    Answer Take(int kind, int what, bool answersAwaited, bool answersHeld);
    bool RepliesAlike(int kind, int what) const;
    void Note(const Request& request);
    bool IsAwaited(const Request& request) const;
    // The awaited or the held request: its sends keep their place and their owner.
    bool IsAnswerable(const Request& request) const;
    // Every owed send a reply of `kind` to `what` could belong to is `request`'s.
    bool OnlyOwnedBy(const std::optional<Request>& request, int kind, int what) const;
    // `request` asks for `kind` from `what`, or asked for it in a send still owed.
    bool AskedBy(const std::optional<Request>& request, int kind, int what) const;
    // The held request goes again and is awaited.
    void Resume();
    // `request` goes out and is awaited from now on, with its earlier sends still owed.
    void Await(const Request& request);
    bool SameRequest(const Request& a, const Request& b) const;
    bool SameDevice(const Request& a, const Request& b) const;
    static bool Asks(const Request& asked, int kind, int what);
    bool AnyOwnedBy(const std::optional<Request>& request, int kind, int what) const;
    bool OwnersBeforeAwaited(const QList<int>& kinds, int what) const;
    int FoldedMatches(const QList<int>& kinds, int what) const;
    // The oldest owed send of any of `kinds` to `what`, the newest of `kind`.
    Place OldestOf(const QList<int>& kinds, int what) const;
    Place NewestOf(int kind, int what) const;
    // The reply takes the place of the oldest owed send of `kinds` to `what`; in the tally
    // only where that send is known, since the tally keeps no order.
    void TakePlaceOfOldest(const QList<int>& kinds, int what);
    void TakePlaceAt(int index);
    void TakeFromTally(int index);
    void Unawait();
    void RunTogetherWith(const std::optional<Request>& ended);
    // The run at `index` joins its device's runs beside it of the same request; where it
    // joined the one before, that one's index.
    int JoinNeighbours(int index);
    void FoldOldestOf(const Request& device);

    Peers peers;
    QHash<int, std::optional<int>> alikeKinds;  // kind: changedBy
    QList<Run> inOrder;                         // oldest first
    // Owed sends older than every one of their device in inOrder, kept only as a tally by
    // request: their order among themselves is forgotten. None belongs to the awaited or the
    // held request.
    QList<Run> unordered;
    std::optional<Request> awaited;
    std::optional<Request> held;  // Hold
    bool inDoubt = false;         // AnsweredInDoubt
    qint64 nextId = 1;
};
