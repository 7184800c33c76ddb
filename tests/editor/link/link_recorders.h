#pragma once

#include <QList>
#include <QMessageBox>
#include <QStringList>

#include "led_frames.h"
#include "link_progress.h"
#include "scanner_peer.h"
#include "user_prompt.h"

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
    // The real dialog shows itself again when its value moves while it is closed.
    void SetValue(int v) override {
        value = v;
        if (!visible) ++movedWhileClosed;
    }

    bool visible = false;
    int movedWhileClosed = 0;
    int shows = 0;
    int closes = 0;
    QString title;
    int value = 0;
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

// Answers every message box with its first button and keeps what it was asked.
class PromptRecorder : public PromptAnswerer {
public:
    struct Prompt {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        qint64 atMs;  // MonotonicMs
    };
    PromptRecorder() { InstallPromptAnswerer(this); }
    ~PromptRecorder() override { InstallPromptAnswerer(nullptr); }
    QMessageBox::StandardButton answer(const PromptRequest& r) override {
        prompts.append({r.icon, r.title, r.text, MonotonicMs()});
        return QMessageBox::Ok;
    }
    QStringList Texts() const {
        QStringList texts;
        for (const Prompt& p : prompts) texts.append(p.text);
        return texts;
    }
    QList<Prompt> prompts;
};
