#pragma once

#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

#include "user_prompt.h"

// Stands in for the user at every message box while it lives: keeps each request and
// answers it with the next queued answer, or with `reply` when none is queued.
class RecordedPrompts : public PromptAnswerer {
public:
    RecordedPrompts() { InstallPromptAnswerer(this); }
    ~RecordedPrompts() override { InstallPromptAnswerer(nullptr); }
    RecordedPrompts(const RecordedPrompts&) = delete;
    RecordedPrompts& operator=(const RecordedPrompts&) = delete;

    QMessageBox::StandardButton answer(const PromptRequest& request) override {
        requests << request;
        if (whileShown) whileShown();
        return answers.isEmpty() ? reply : answers.dequeue();
    }

    QStringList Titles() const {
        QStringList titles;
        for (const PromptRequest& r : requests) titles << r.title;
        return titles;
    }

    QList<PromptRequest> requests;
    QQueue<QMessageBox::StandardButton> answers;
    QMessageBox::StandardButton reply = QMessageBox::Ok;
    // Runs while a box is "up", as the events a real modal box lets through would.
    std::function<void()> whileShown;
};
