#pragma once

#include <QByteArray>
#include <QMessageBox>
#include <QObject>
#include <QString>

#include "owed_replies.h"
#include "tool_language.h"

// What the tool asks a device. A reply answers only a request of its own kind.
enum class ToolRequest { ParameterRead, ParameterWrite, ProductRead, Reboot, TestPoll };

// What the tool window asks of its device, and what the device reports back. Each build
// implements it once; the window owns the port, the timers and every widget, and does what
// the signals ask. A link only builds frames, reads replies and decides what follows.
//
// The device answers its requests in order, one reply each, and its replies do not say which
// request they answer. So the link notes every request it sends and takes a reply only as the
// answer to the request awaited now; any other reply (owed by a request already answered,
// ended by a newer one, or reported failed) changes nothing. One request is awaited at a
// time: a new one ends the one before it, whose time-out stops.
class DeviceLink : public QObject {
    Q_OBJECT
public:
    // A parameter write unanswered for this long is reported failed; the longest time-out
    // of either build.
    static constexpr int kWriteTimeoutMs = 2000;
    // A send is owed its reply for three of those. A reply later than that is taken as lost:
    // one lost for good then costs at most one failed request of its kind, and only within
    // that time, while a reply that is merely late (after its time-out box, behind a slow
    // line) is still known for what it is.
    static constexpr int kOwedReplyMs = 3 * kWriteTimeoutMs;

    using QObject::QObject;

    // The port was opened: whatever was asked on an earlier line is owed nothing any more.
    virtual void LinkOpened();
    virtual void SendReadParameters() = 0;
    virtual void ReadProductMessage() = 0;
    virtual void RebootCommand() = 0;
    // The read time-out ran out.
    virtual void ReadTimeout() = 0;
    // The write time-out ran out and the window reports the write failed: its reply, should
    // it still come, changes nothing.
    void WriteTimeout();
    virtual void SendTestRequest() = 0;
    // Sends the parameter write of the page's values; false, after a notice, when it
    // cannot go out now.
    virtual bool SendWriteParameters() = 0;

    // Takes every complete reply out of the buffer, in the order they came, and leaves
    // every other byte. A reply that answers the awaited request is applied; the others are
    // dropped.
    virtual void ParseReplies(QByteArray& buffer) = 0;

    // The language of the notices and status texts.
    void SetLanguage(DisplayLanguage value) { language = value; }

signals:
    void FrameReady(const QByteArray& frame);
    void ReadTimerStart(int intervalMs);
    void ReadTimerStop();
    void WriteTimerStop();
    // A message box; `onWindow` boxes have the window as parent, the others none.
    void Notice(QMessageBox::Icon icon, bool onWindow, const QString& title, const QString& text);
    void StatusText(const QString& text);

protected:
    DisplayLanguage Language() const { return language; }
    void Tell(QMessageBox::Icon icon, bool onWindow, const TextPair& title, const QString& text) {
        emit Notice(icon, onWindow, title.In(language), text);
    }
    void Tell(QMessageBox::Icon icon, bool onWindow, const TextPair& title, const TextPair& text) {
        Tell(icon, onWindow, title, text.In(language));
    }
    void SendWithReadTimeout(const QByteArray& frame, int timeoutMs) {
        emit FrameReady(frame);
        emit ReadTimerStart(timeoutMs);
    }

    // A request is about to go out. A read or a poll that asks what the awaited request asks
    // (its kind and `what`, such as the encoder's address) is a resend of it; anything else is
    // a new request, awaited from now on. A write or a reboot is new each time: each changes
    // the device, and each must be answered for itself.
    void NoteSend(ToolRequest kind, int what = 0);
    // A reply of `kind` came, from `what` where the reply says it: true when it answers the
    // awaited request, which is answered from then on.
    bool Answers(ToolRequest kind, int what = OwedReplies::AnyWhat);
    // The awaited request was reported failed: its replies change nothing when they come.
    void RequestFailed() { owed.Abandon(); }

private:
    void EndAwaitedRequest();

    DisplayLanguage language = LANGUAGE_CHINESE;
    OwedReplies owed{kOwedReplyMs};
};
