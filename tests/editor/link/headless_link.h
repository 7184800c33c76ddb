#pragma once

#include "link_progress.h"
#include "user_prompt.h"

// Stand-ins for the link's window parts where nobody looks: the fuzzer and the benchmark.
class SilentProgress : public LinkProgress {
public:
    void Show() override {}
    void Close() override {}
    void SetTitle(const QString&) override {}
    void SetValue(int) override {}
};

class OkAnswerer : public PromptAnswerer {
public:
    QMessageBox::StandardButton answer(const PromptRequest&) override { return QMessageBox::Ok; }
};
