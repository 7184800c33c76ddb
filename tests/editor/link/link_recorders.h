#pragma once

#include <functional>

#include "led_frames.h"
#include "link_progress.h"
#include "recorded_prompts.h"

// The progress dialog as the tests see it.
class RecordingProgress : public LinkProgress {
public:
    void Show() override {
        visible = true;
        ++shows;
    }
    void Close() override {
        visible = false;
        ++closes;
    }
    void SetTitle(const QString& t) override { title = t; }
    // The real dialog shows itself again when its value moves while it is closed, and, modal,
    // runs the event loop; a test may do so in whileSetting.
    void SetValue(int v) override {
        value = v;
        if (!visible) ++movedWhileClosed;
        if (whileSetting) whileSetting(v);
    }

    void ShowWaiting(const QString& note) override { waiting = note; }

    // The user closes the dialog (its close button or Escape).
    void UserCloses() { Cancel(); }

    bool visible = false;
    int movedWhileClosed = 0;
    int shows = 0;
    int closes = 0;
    QString title;
    QString waiting;  // what it says the transfer waits for; empty while it goes on
    int value = 0;
    std::function<void(int)> whileSetting;
};

// The LED display settings as the dock would hold them; counts how often the link reads them.
class HeldLedDisplay : public LedDisplaySource {
public:
    LedDisplay CurrentLedDisplay() const override {
        ++reads;
        return value;
    }
    LedDisplay value;
    mutable int reads = 0;
};
