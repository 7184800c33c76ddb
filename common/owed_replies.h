#pragma once

#include <QElapsedTimer>
#include <QList>
#include <functional>
#include <optional>

// Which request a reply answers, on a line whose device answers its requests in order, one
// reply for each request it received, and says what kind of reply it sends but not which
// request it answers. A request may go out several times (resends after time-outs); a reply
// may come after its time-out, after the request was answered through another of its sends,
// after the request was given up, or never.
//
// The owner notes each send and asks before it takes a reply. A reply belongs to the oldest
// send of its kind still owed one; it answers only if that send is one of the sends of the
// request awaited now, and then the request is answered: the replies to its other sends are
// dropped as they come. Every other reply is dropped and leaves what is awaited awaited.
//
// A reply lost for good would leave its send owed and shift every later reply of its kind by
// one. Two things end that: a send is owed only for `owedMs`, and when the awaited request
// times out after a reply of its kind was dropped since its last send, that reply is taken to
// have been its own, so the resend that follows is owed alone.
class OwedReplies {
public:
    using Clock = std::function<qint64()>;  // milliseconds, never going back
    static constexpr int AnyWhat = -1;

    // The default clock is the monotonic one.
    explicit OwedReplies(int owedMs, Clock clock = Clock());

    // A request goes out. One that asks what the awaited request asks (its kind and `what`,
    // such as a chunk's case) is a resend of it; anything else is a new request, awaited
    // from now on.
    void Sent(int kind, int what = 0);
    // A new request goes out even if it asks what the awaited one asks.
    void SentNew(int kind, int what = 0);
    // A reply of `kind` came, for `what` where the reply says it: true when it answers the
    // awaited request, which is answered from then on.
    bool Answers(int kind, int what = AnyWhat);
    // A reply that says what it carries and brings the same to every send that asked for it
    // (a chunk of a case, read): it answers the awaited request that asks for it, whichever of
    // those sends it belongs to.
    bool AnswersAlike(int kind, int what);
    // The awaited request's time-out ran out; its reply may still come.
    void TimedOut();
    // Nothing is awaited any more (the request failed or its transfer ended): the replies
    // to its sends are dropped as they come.
    void Abandon();
    // The line was opened or closed: no reply is owed any more.
    void Clear();
    // No send of `kind` is owed a reply any more; what is awaited stays awaited. For a
    // request repeated on a clock without a time-out of its own (a poll): nothing else
    // notices its lost replies, whose sends would hold back every later reply of the kind
    // until they expire.
    void Forget(int kind);

    bool Awaiting() const { return awaited.has_value(); }
    // What the awaited request asks; meaningful only while Awaiting().
    int AwaitedKind() const { return awaited ? awaited->kind : 0; }
    int AwaitedWhat() const { return awaited ? awaited->what : 0; }
    int OwedSends() const { return owed.size(); }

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
    bool Take(int kind, int what);  // the oldest send that asked for it
    void ForgetExpired();
    qint64 Now() const;

    int owedMs;
    Clock clock;
    QElapsedTimer monotonic;
    QList<Send> owed;  // oldest first
    std::optional<Request> awaited;
    qint64 nextId = 1;
    bool droppedSinceLastSend = false;  // a reply of the awaited kind
};
