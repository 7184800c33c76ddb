#pragma once

#include <QByteArray>
#include <QMessageBox>
#include <QObject>
#include <QString>

#include "tool_language.h"

// What the tool window asks of its device, and what the device reports back. Each build
// implements it once; the window owns the port, the timers and every widget, and does what
// the signals ask. A link only builds frames, reads replies and decides what follows.
class DeviceLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The port was opened; whatever answered on an earlier line counts no more.
    virtual void LinkOpened() = 0;
    virtual void SendReadParameters() = 0;
    virtual void ReadProductMessage() = 0;
    virtual void RebootCommand() = 0;
    // The read time-out ran out.
    virtual void ReadTimeout() = 0;
    virtual void SendTestRequest() = 0;
    // Sends the parameter write of the page's values; false, after a notice, when it
    // cannot go out now.
    virtual bool SendWriteParameters() = 0;

    // Each takes out the replies it recognises and leaves every other byte.
    virtual void ParseDeviceReply(QByteArray& buffer) = 0;
    virtual void ParseTestReply(QByteArray& buffer) = 0;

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

private:
    DisplayLanguage language = LANGUAGE_CHINESE;
};
