#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>

#include "frame_reader.h"
#include "owed_replies.h"
#include "tool_language.h"

// What the tool asks a device. A reply answers only a request of its own kind.
enum class ToolRequest { ParameterRead, ParameterWrite, ProductRead, Reboot, TestPoll };

// What an answer or a time-out leaves of the press under way: it goes on (or none is
// concerned, as with a poll's reply), or it ends, with a box of its own, with none (a status
// that shows nothing), or with the time-out box of its kind, or it waits for its turn again.
class PressEnd {
public:
    enum class How { NotYet, WithBox, WithoutBox, TimedOut, TakesItsTurnAgain };

    static PressEnd NotYet() { return PressEnd(How::NotYet); }
    // The press goes back to the head of the presses waiting and takes its turn anew, its
    // request a new one: where a send of its kind is still owed, it waits for a settling
    // read as a press does (a product read whose scan for the device found it).
    static PressEnd TakesItsTurnAgain() { return PressEnd(How::TakesItsTurnAgain); }
    static PressEnd WithoutBox() { return PressEnd(How::WithoutBox); }
    static PressEnd TimedOut() { return PressEnd(How::TimedOut); }
    static PressEnd WithBox(QMessageBox::Icon icon, bool onWindow, const TextPair& title,
                            const QString& text) {
        PressEnd end(How::WithBox);
        end.icon = icon;
        end.onWindow = onWindow;
        end.title = title;
        end.text = text;
        return end;
    }

    How how;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool onWindow = false;  // the box has the window as parent
    TextPair title;
    QString text;

private:
    explicit PressEnd(How how) : how(how) {}
};

// What the tool window asks of its device, and what the device reports back. Each build
// implements it once; the window owns the port, the timers and every widget, and does what
// the signals ask. A link only builds frames, reads replies and decides what follows.
//
// The device answers its requests in order, one reply each, and its replies do not say which
// request they answer. So the link notes every request it sends and takes a reply only as the
// answer to the request awaited now, and only when no earlier request's send could own it;
// any other reply changes nothing.
//
// The user's presses (read, write, product message, reboot; the read on connecting) take
// turns: one is under way at a time, from its request until its box, and the next goes out
// only then, and only when no earlier send of its kind is still owed a reply, so its reply
// cannot be taken for another's. A press that must wait is kept, in order, and the window
// shows that presses wait (WaitingPresses). While the next press waits for an owed send, a
// harmless read of another kind goes out to settle the line: its reply proves the sends
// before it answered or lost. A device back after a dead spell of any length is owed
// replies to every send of that spell: the settling reads go back to back, as many as the
// owed sends before the held one need, so the press goes within about two round trips;
// where their replies were not yet enough, the next go once the replies stop. The held press
// goes out itself only on a silent line: no whole reply for a read time-out since the last
// one and since its settling reads went; its own time-out then says whether the device
// answers. So a press ends in a time-out box only when its own request went out. Should a
// reply before its time-out show the line answers while sends of its kind before it are
// still owed, its own reply could be taken for one of theirs: a read then takes its turn
// again at the time-out and settles the line.
class DeviceLink : public QObject {
    Q_OBJECT
public:
    // A parameter write unanswered for this long is reported failed; the longest time-out
    // of either build.
    static constexpr int kWriteTimeoutMs = 2000;
    // How long a read of either build, a settling read among them, waits for its reply before
    // it counts as unanswered (the encoder's scan waits less at each address).
    static constexpr int kReadTimeoutMs = 500;
    // While presses wait, the window asks this often whether the next may go: a send that
    // holds one back may stop being owed without a reply.
    static constexpr int kWaitingRetryMs = 100;

    // The most settling reads sent back to back; where more are needed, the next go as the
    // replies to these come.
    static constexpr int kMostSettlingReads = 64;
    // A press whose request timed out still waits while the line answers, but ends no later
    // than this many read time-outs after the later of its press and the last whole reply.
    static constexpr int kReadTimeOutsAfterReply = 4;

    // The bytes held that are no whole frame yet: a frame longer than this never completes.
    static constexpr int kReceiveBound = 500;
    // Either device sends a reply in one go; only a serial converter holds its bytes back, for
    // at most its flush period of up to a second. Twice that without a byte ends a reply: what
    // is held of it then was torn, and the next bytes are read without it.
    static constexpr int kSilenceEndsReplyMs = 2000;

    // The frames of `replyKinds` are the device's replies. `peers` says whose order a reply
    // proves (OwedReplies). A poll's replies are alike.
    explicit DeviceLink(QVector<FrameKind> replyKinds, QObject* parent = nullptr,
                        OwedReplies::Peers peers = OwedReplies::Peers::One);

    // The port named `port` was opened: anew, in place of another, or again with other
    // settings. Each port has its own record of owed replies, kept while it is closed: the
    // device on it still answers what it was sent before, and a reply on one port proves
    // nothing about another. Where the port is the one open, a press under way goes on;
    // where another port was open, it and the presses waiting end without a box, as when
    // that port closes.
    void LinkOpened(const QString& port);
    // The port was closed, with every timer of the window, by the user or by a lost device:
    // the press under way and the presses waiting end without a box. What the device owes
    // stays owed: it may still answer once the port is open again.
    void LinkClosed();

    // The presses: each goes out in its turn.
    virtual void SendReadParameters() = 0;
    virtual void ReadProductMessage() = 0;
    virtual void RebootCommand() = 0;
    // The parameter write of the page's values as they are now; false, after a notice, when
    // its turn is now and it is refused.
    virtual bool SendWriteParameters() = 0;
    // Sends the presses waiting whose turn has come. The window calls it while presses wait.
    void SendWaitingPresses();

    // The function test's poll, on the window's clock. Its replies carry live data only, so
    // it needs no turn of its own and does not wait for its earlier sends: any reply to a
    // poll answers the poll awaited. It is left out while a press is under way, which it
    // would otherwise end without its box.
    void SendTestRequest();

    // The read time-out ran out: the awaited request's, or the settling read's.
    void ReadTimeout();
    // The write time-out ran out: the write is reported failed, and its reply, should it
    // still come, changes nothing.
    void WriteTimeout();

    // Reads the bytes that came: every whole reply, in the order they came, a torn or damaged
    // one costing only its own bytes; what is held of a torn one when the bytes come after a
    // silence (kSilenceEndsReplyMs) goes. A reply that answers the awaited request is applied;
    // the others are dropped. Then the presses waiting go whose turn has come: a reply already
    // read cannot be the answer to a request sent after it.
    void ParseReplies(const QByteArray& arrived);
    // The bytes of an earlier line are dropped: nothing of them joins the first reply on this
    // one.
    void DropReceivedBytes() { reader.Clear(); }
    // Where the link reads the time bytes arrive, in ms on a steady clock: its own elapsed
    // time unless a test gives it another.
    void SetClock(std::function<qint64()> source) { clock = std::move(source); }
    // The bytes received that are no whole frame yet.
    QByteArray HeldBytes() const { return reader.Held(); }

    // The language of the notices and status texts.
    void SetLanguage(DisplayLanguage value) { language = value; }

signals:
    void FrameReady(const QByteArray& frame);
    void ReadTimerStart(int intervalMs);
    void ReadTimerStop();
    void WriteTimerStart(int intervalMs);
    void WriteTimerStop();
    // A message box; `onWindow` boxes have the window as parent, the others none.
    void Notice(QMessageBox::Icon icon, bool onWindow, const QString& title, const QString& text);
    void StatusText(const QString& text);
    // How many presses wait for their turn; 0 when none does any more.
    void WaitingPresses(int count);

protected:
    DisplayLanguage Language() const { return language; }
    void Tell(QMessageBox::Icon icon, bool onWindow, const TextPair& title, const QString& text) {
        emit Notice(icon, onWindow, title.In(language), text);
    }
    void Tell(QMessageBox::Icon icon, bool onWindow, const TextPair& title, const TextPair& text) {
        Tell(icon, onWindow, title, text.In(language));
    }

    // A press waits for its turn; `start` sends its request then. False when its turn is now
    // and the build refuses it (RefusedInTurn).
    bool Enqueue(ToolRequest kind, std::function<void()> start);
    // The press ends with a box of the language's texts.
    PressEnd EndWithBox(QMessageBox::Icon icon, bool onWindow, const TextPair& title,
                        const TextPair& text) const {
        return PressEnd::WithBox(icon, onWindow, title, text.In(language));
    }

    // A request goes out, new, asking `what` where its replies say it (the encoder's
    // address), and its time-out starts.
    void SendWithReadTimeout(ToolRequest kind, int what, const QByteArray& frame, int timeoutMs) {
        SendNew(kind, what, frame);
        emit ReadTimerStart(timeoutMs);
    }
    void SendWithWriteTimeout(ToolRequest kind, int what, const QByteArray& frame) {
        SendNew(kind, what, frame);
        emit WriteTimerStart(kWriteTimeoutMs);
    }
    // The parameter read that follows an unanswered request, asking `what`: a resend when the
    // awaited request is a parameter read (a scan asks another address each time), otherwise
    // a new read. It goes even where a read of `what` from before a write there is owed: its
    // reply may then be that read's and answers nothing, but settles it, and the build asks
    // again.
    void NoteFollowingRead(int what);
    // The awaited request goes out again as `frame`; false when none is awaited.
    bool ResendAwaited(const QByteArray& frame);
    // How many parameter reads to `what`, sent now back to back, reach past every parameter
    // write owed there: the reply to the last of them brings what the write left.
    int ReadsToPassWritesAt(int what) const {
        return owed->SettlingSendsNeeded(int(ToolRequest::ParameterRead),
                                         int(ToolRequest::ParameterWrite), what);
    }
    // A harmless read of `kind` that nothing awaits goes out: its reply settles the sends
    // before it.
    void AskLine(ToolRequest kind);

    // A whole reply of `kind` from `what` (where the reply says it) asks the rule: where it
    // answers the awaited request, which is answered from then on, the build applies it
    // (ApplyAnswer).
    void TakeReply(const QByteArray& reply, ToolRequest kind, int what);
    // A whole frame that refuses a request of one of `kinds` to `what`: it takes the place of
    // the oldest such send and answers nothing.
    void TakeRefusal(const QList<ToolRequest>& kinds, int what);
    // Whether a send of `kind` to `what` is still owed a reply.
    bool Owed(ToolRequest kind, int what) const { return owed->Owes(int(kind), what); }
    // The kind of the press under way, or of the last one.
    ToolRequest PressKind() const { return current.kind; }
    bool Awaits(ToolRequest kind) const {
        return owed->Awaiting() && owed->AwaitedKind() == int(kind);
    }
    // Whether a whole reply came since the press under way was pressed, and fewer than
    // kReadTimeOutsAfterReply read time-outs ran out since the last one: the device answers,
    // and the press's reply may come behind those owed to sends before it.
    bool LineStillAnswers() const {
        return current.heard && readTimeOutsSinceReply < kReadTimeOutsAfterReply;
    }
    // Replies of `kind` bring the same to every send of it to one `what` while no send of
    // `changedBy` went there after the oldest of them (OwedReplies::SetAlike), on every port.
    void SetRepliesAlike(ToolRequest kind, ToolRequest changedBy);

private:
    // What the build's requests ask where their replies say it: the encoder's address.
    virtual int RequestWhat() const { return 0; }
    virtual QByteArray TestRequestFrame() = 0;
    // A harmless read of `kind` (a parameter or product read) that settles the line.
    virtual QByteArray SettlingFrame(ToolRequest kind) = 0;
    // Whether the press of `kind` whose turn has come is refused; a refusal tells why.
    virtual bool RefusedInTurn(ToolRequest kind) {
        Q_UNUSED(kind)
        return false;
    }
    // The read time-out of the press under way ran out: what follows, and whether the press
    // ends.
    virtual PressEnd ReadTimedOut() = 0;
    // The build's parser: takes each whole frame, of the kind at its place in the kinds the
    // link was made with, through TakeReply or TakeRefusal.
    virtual void TakeFrame(const ReadFrame& frame) = 0;
    // A reply that answers the awaited request: what it shows, and whether the press ends.
    virtual PressEnd ApplyAnswer(ToolRequest kind, const QByteArray& reply) = 0;
    // A port was opened anew, not again with other settings (LinkOpened): its line may hold
    // other devices than before.
    virtual void PortOpenedAnew() {}
    // Ends what the build keeps of the press under way when the port closes or changes.
    virtual void PressesEnded() {}

    struct Press {
        ToolRequest kind;
        std::function<void()> start;
        bool heard = false;  // a whole reply came since it was pressed
    };

    void SendNew(ToolRequest kind, int what, const QByteArray& frame);
    void EndAllPresses();
    // Presses go, are refused or fail while their turn comes.
    void TakeTurns(bool settlingUnanswered);
    bool MayGoNow(ToolRequest kind);
    // `amongOwed`: it goes on a silent line while sends of its kind are owed.
    void StartPress(const Press& press, bool amongOwed);
    void NoteWholeReply();
    // Whether the press under way took its turn again.
    bool SettleBehindPressAmongOwed();
    void EndSettling();
    void HeardWhileSettling();
    void SettleLineFor(ToolRequest held);
    // The settling kind whose reads settle the held kind soonest, and how many more it needs.
    std::pair<ToolRequest, int> SettlingReadsFor(ToolRequest held) const;
    // The one place a press ends.
    void EndPress(const PressEnd& end);
    void TellTimedOut(ToolRequest kind);
    void ShowWaiting();

    DisplayLanguage language = LANGUAGE_CHINESE;
    FrameReader reader;
    QElapsedTimer elapsed;
    std::function<qint64()> clock;
    // What a port's record starts as: whose order a reply proves, which replies are alike.
    OwedReplies freshRecord;
    // Each port's owed replies by its name; a record stays where it is while others are added.
    std::map<QString, OwedReplies> owedByPort;
    OwedReplies* owed;  // the open port's, or the last open one's
    QString portName;
    bool portOpen = false;
    QList<Press> waiting;
    bool pressUnderWay = false;
    Press current{ToolRequest::ParameterRead, {}};  // the press under way
    bool wentAmongOwed = false;                     // StartPress's `amongOwed`
    bool heardSinceWent = false;                    // a whole reply came since it went
    // Settling reads of `kind` await their replies, `unanswered` of them still, timed by the
    // read time-out from the last reply; `heard`: a reply came meanwhile.
    struct Settling {
        ToolRequest kind;
        int unanswered;
        bool heard = false;
    };
    std::optional<Settling> settling;
    bool lineSilent = false;  // the last settling reads went unanswered
    bool heard = false;       // a whole reply came in the bytes being parsed
    int readTimeOutsSinceReply = 0;
    int waitingShown = 0;
};
