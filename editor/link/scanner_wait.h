#pragma once

#include <QElapsedTimer>
#include <QtGlobal>
#include <array>
#include <functional>
#include <optional>

// How long each of the user's presses waits for the scanner, on the link's clock. A press
// that cannot go at once (owed replies hold it back, or another request goes before it) keeps
// four reply time-outs of its own, counted from the press or from the last whole reply since,
// whichever is later, whatever goes before it; once they have passed in silence the link gives
// up (RanOut). A press whose request went at its first chance has the request's own time-outs
// instead. One whose request went after waiting does not start them afresh: the press's time
// runs on until the scanner is heard after the request went.
//
// Each press has a wait of its own, so one press's request going does not restart another's
// time. The link tells the wait what happens on each tick of its scheduler and on each reply.
class ScannerWait {
public:
    using Clock = std::function<qint64()>;  // milliseconds, never going back

    enum class Press { Product, Reboot, ReadAll, WriteAll };
    static constexpr std::array<Press, 4> Presses = {Press::Product, Press::Reboot, Press::ReadAll,
                                                     Press::WriteAll};

    enum class State {
        Pressed,  // not yet found unable to go: going now, it has its request's time-outs
        Silent,   // unable to go, and nothing heard since the press
        Heard,    // unable to go, and the scanner has been heard since the press
        Went,     // went after waiting: the press's time runs on until a reply
    };

    explicit ScannerWait(int giveUpMs);

    // The clock from now on (a test on virtual time); an empty one is the monotonic clock.
    void SetClock(Clock value) { clock = std::move(value); }
    qint64 Now() const;
    void SetGiveUpMs(int ms) { giveUpMs = ms; }

    // The press starts its wait, unless it has one.
    void Pressed(Press press);
    // A tick found the press's request unable to go.
    void Blocked(Press press);
    // The press's request went and is awaited.
    void Went(Press press);
    // A whole reply came: every wait counts from now, and a press that went after waiting has
    // its request's own time-outs from here on.
    void Heard();
    // The press's request, awaited, is held again to settle the line: its time runs on from
    // the last whole reply, not from now.
    void HeldAgain(Press press);
    // When the last whole reply came, on the link's clock; none yet: nothing.
    std::optional<qint64> LastHeard() const { return lastHeardMs; }
    // The press has nothing left to send or to await, or its request keeps its own time-outs.
    void End(Press press) { waits[Index(press)].reset(); }

    std::optional<State> StateOf(Press press) const;
    // Whether the press waits for the line: found unable to go, its request not yet gone.
    bool Waits(Press press) const;
    bool AnyWaits() const;
    // Whether a press has waited for the scanner as long as its request's resends would take.
    bool RanOut() const;

private:
    struct Wait {
        qint64 sinceMs;  // the press, or the last whole reply since
        State state;
    };

    static int Index(Press press) { return static_cast<int>(press); }

    std::array<std::optional<Wait>, Presses.size()> waits;
    std::optional<qint64> lastHeardMs;
    int giveUpMs;
    Clock clock;
    QElapsedTimer monotonic;
};
