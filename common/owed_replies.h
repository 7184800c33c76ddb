#pragma once

#include <QElapsedTimer>
#include <QList>
#include <functional>
#include <optional>

#include "frame_crc.h"

// Which request a reply answers, on a line whose device answers its requests in order, one
// reply for each request it received, and says what kind of reply it sends but not which
// request it answers. A request may go out several times (resends after time-outs); a reply
// may come after its time-out, after the request was answered through another of its sends,
// after the request was given up, damaged, or never.
//
// The owner notes each send and asks before it takes a reply. A reply may belong to any send
// of its kind still owed one (the sends before it may have lost theirs), so it answers only
// when every one of those sends belongs to the request awaited now; then that request is
// answered, and the replies to its other sends are dropped as they come. Nothing is guessed:
// a reply that could be an earlier request's answers nothing, and what is awaited stays
// awaited until its time-out.
//
// Either way a reply takes the place of the oldest send it could belong to, so each send is
// owed one reply. The owner keeps doubt from arising: a new request of a kind goes out only
// when no earlier send of that kind is owed (MaySendNew).
//
// A whole reply also settles the line: the device answers in order, so every send older than
// the oldest one the reply could belong to has had its reply already, or lost it for good;
// none of them is owed any more. An owner whose request waits for an owed send of its kind
// sends a harmless request of a kind owed nothing (SentToSettle): its reply settles every
// send before it within one round trip. Where the `what` of a request names the device it
// goes to (an address on a line shared by several devices), each device answers in its own
// order, and a reply settles only the sends to its device. A send still unsettled stays
// owed for `owedMs`, the last resort for a line that answers nothing; a reply later than that
// is taken as lost. A damaged reply settles nothing and takes no send's place: what it is,
// and whether it is a reply at all, may be what was damaged. Noise shaped like a reply's head
// would otherwise pass for a send's reply, and that send's real reply, still to come, would
// answer the next request of its kind.
//
// A reply that says what it asked for (a chunk's case, a device address) can belong only to
// the sends that asked for the same; the owner passes that `what` with the reply.
class OwedReplies {
public:
    using Clock = std::function<qint64()>;  // milliseconds, never going back
    static constexpr int AnyWhat = -1;

    // Whose order a reply proves: the one device's on the line, or, where `what` names the
    // device a request goes to, that device's alone.
    enum class Peers { One, OnePerWhat };

    // The default clock is the monotonic one.
    explicit OwedReplies(int owedMs, Clock clock = Clock(), Peers peers = Peers::One);

    // Whether a new request of `kind` (asking `what`, where its replies say it) can go out
    // without a doubt about its reply: no earlier send of it is owed a reply.
    bool MaySendNew(int kind, int what = AnyWhat);
    // A request goes out. One that asks what the awaited request asks (its kind and `what`,
    // such as a chunk's case) is a resend of it; anything else is a new request, awaited
    // from now on.
    void Sent(int kind, int what = 0);
    // A new request goes out even if it asks what the awaited one asks.
    void SentNew(int kind, int what = 0);
    // The awaited request goes out again, asking `what` this time (a scan of addresses).
    void Resent(int what);
    // A request that nothing awaits goes out to settle the line: its reply answers nothing
    // and settles every send before the oldest of its kind still owed, itself where none is.
    void SentToSettle(int kind, int what = 0);
    // Whether the reply to a request of `settling` sent now, to `what`, settles every send of
    // `held` to `what` still owed: each of them is older than the oldest send of `settling`
    // the reply could belong to. A settling request whose reply was lost may thus be followed
    // by another of its kind.
    bool Settles(int settling, int held, int what = AnyWhat);
    // A reply of `kind` came, for `what` where the reply says it: true when it answers the
    // awaited request, which is answered from then on.
    bool Answers(int kind, int what = AnyWhat);
    // A reply that brings the same to every send that asked for it (a chunk of a case, read;
    // a poll's live data): it answers the awaited request that asks for it, or asked for it
    // in a send still owed (a scan of addresses that has moved on), whichever send it
    // belongs to.
    bool AnswersAlike(int kind, int what = AnyWhat);
    // What a frame cut out of the receive buffer (TakeReplyFrameAt) does: a whole one with a
    // good CRC answers as Answers does, or as AnswersAlike where `alike`; anything else, one
    // with a bad CRC included, changes nothing. Each parser asks this, so none takes a reply
    // without asking.
    bool AnswersTaken(FrameSearch taken, int kind, int what, bool alike);
    // A whole reply that refuses a request and says only that it is one of `kinds` (a
    // refusal names the function it refuses, which requests of two kinds may share): it
    // answers nothing and takes the place of the oldest send of any of them, the one that, in
    // order, gets the next reply; the sends before that one are settled.
    void Refused(const QList<int>& kinds, int what = AnyWhat);
    // Nothing is awaited any more (the request failed or its transfer ended): the replies
    // to its sends are dropped as they come.
    void Abandon();
    // The line was opened anew and can bring no reply to an earlier send.
    void Clear();
    // How long a send stays owed from now on (a test that decides the time-outs itself puts
    // it out of a slow machine's reach).
    void SetOwedMs(int ms) { owedMs = ms; }
    // The clock from now on (a test on virtual time); an empty one is the monotonic clock.
    void SetClock(Clock value) { clock = std::move(value); }
    // Milliseconds on the clock the sends are noted on.
    qint64 Now() const;

    bool Awaiting() const { return awaited.has_value(); }
    // What the awaited request asks; meaningful only while Awaiting().
    int AwaitedKind() const { return awaited ? awaited->kind : 0; }
    int AwaitedWhat() const { return awaited ? awaited->what : 0; }

private:
    struct Request {
        qint64 id;
        int kind;
        int what;
    };
    struct Send {
        Request request;
        qint64 atMs;
    };

    void Note(const Request& request);
    // The sends a reply of `kind` saying `what` may belong to, oldest first.
    QList<int> Candidates(int kind, int what) const;
    // Whether `asked` is of `kind` and asked `what` (any, where AnyWhat).
    static bool Asks(const Request& asked, int kind, int what);
    // The send at `index` gets the whole reply that came: it is owed no more, nor, where the
    // reply proves their order, are the sends before it.
    void TakePlaceOf(int index);
    // Where in the owed sends the oldest of any of `kinds`, or the newest of `kind`, asking
    // `what` stands; -1 where none does.
    int OldestOf(const QList<int>& kinds, int what) const;
    int NewestOf(int kind, int what) const;
    bool AwaitedAsks(int kind, int what) const;
    void ForgetExpired();

    int owedMs;
    Clock clock;
    Peers peers;
    QElapsedTimer monotonic;
    QList<Send> owed;  // oldest first
    std::optional<Request> awaited;
    qint64 nextId = 1;
};
