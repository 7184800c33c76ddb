#pragma once

#include <memory>

#include "link_progress.h"
#include "serial_comm.h"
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

// A link without devices and its records; it is handed bytes through ReceiveBytes.
struct HeadlessLink {
    explicit HeadlessLink(int32_t connType, const LedDisplaySource* ledDisplay = nullptr) {
        scan.connType = connType;
        link = std::make_unique<SERIAL_COMM>(nullptr, &scan, &areas, &para, &control, nullptr,
                                             nullptr, new SilentProgress, ledDisplay);
    }
    ScanDataBuffers scan;
    AreaCaseData areas;
    SENSOR_PARA para;
    SensorControlData control;
    std::unique_ptr<SERIAL_COMM> link;
};
