#pragma once

#include <QString>
#include <functional>

// The progress shown while the link moves the 64 area chunks. The link talks to it only
// through this interface, so tests watch it without a window (LinkProgressDialog is the
// real one).
class LinkProgress {
public:
    static constexpr int Chunks = 64;  // the range is 0 .. Chunks

    virtual ~LinkProgress() = default;
    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual void SetTitle(const QString& title) = 0;
    virtual void SetValue(int chunksDone) = 0;
    // What the transfer waits for while it stands still for the line; empty once it goes on.
    // A progress with nowhere to say it leaves it unsaid.
    virtual void ShowWaiting(const QString& /*note*/) {}

    // What runs when the user closes the progress while it shows: the transfer ends with it.
    void OnCancel(std::function<void()> cancel) { cancelled = std::move(cancel); }

protected:
    void Cancel() {
        if (cancelled) cancelled();
    }

private:
    std::function<void()> cancelled;
};
