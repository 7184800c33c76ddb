#pragma once

#include <QList>
#include <functional>

#include "user_prompt.h"

// Stands in for the user at every message box while it lives: keeps each request and
// answers it with `reply`.
class RecordedPrompts : public PromptAnswerer {
public:
    RecordedPrompts() { InstallPromptAnswerer(this); }
    ~RecordedPrompts() override { InstallPromptAnswerer(nullptr); }
    RecordedPrompts(const RecordedPrompts&) = delete;
    RecordedPrompts& operator=(const RecordedPrompts&) = delete;

    QMessageBox::StandardButton answer(const PromptRequest& request) override {
        requests << request;
        if (whileShown) whileShown();
        return reply;
    }

    QList<PromptRequest> requests;
    QMessageBox::StandardButton reply = QMessageBox::Ok;
    // Runs while a box is "up", as the events a real modal box lets through would.
    std::function<void()> whileShown;
};
