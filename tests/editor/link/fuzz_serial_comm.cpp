// libFuzzer target: arbitrary bytes from the scanner, in arbitrary pieces, through the
// link's receive routine and every parser, on each connection type, with scheduler ticks
// and time-outs in between. It is built once for each editor build's link. The sanitizers catch
// reads and writes outside a frame; the checks below catch a broken bound or ring index.

#include <fuzzer/FuzzedDataProvider.h>
#include <QCoreApplication>
#include <cstdlib>

#include "headless_link.h"
#include "serial_comm.h"

namespace {
void Check(bool condition) {
    if (!condition) std::abort();
}

enum Action { Arrival, SchedulerTick, TimeOut, ReadAll, WriteAll, SwitchConnection, ActionCount };

// A display text longer than the frame's text room, in two-byte characters.
class LongLedText : public LedDisplaySource {
public:
    LedDisplay CurrentLedDisplay() const override {
        return {1, 7, QString::fromUtf8("前方有障碍物").repeated(12)};
    }
};

void SetConnection(ScanDataBuffers* scan, int which) {
    scan->connType = which == 0 ? CONNECT_SERIAL : which <= 2 ? CONNECT_ETHERNET : 2;
    scan->ethMode = which == 2 ? ETHERNET_UDP : ETHERNET_TCP;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
    static OkAnswerer answerer;
    InstallPromptAnswerer(&answerer);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    ScanDataBuffers scan;
    AreaCaseData areas;
    SENSOR_PARA para;
    SensorControlData control;
    SetConnection(&scan, input.ConsumeIntegralInRange(0, 3));
    LongLedText led;
    SERIAL_COMM link(nullptr, &scan, &areas, &para, &control, nullptr, nullptr, new SilentProgress,
                     &led);
    DEVICETYPE model = input.ConsumeIntegralInRange(0, 5);
    link.SetDeviceRange(&model);
    if (input.ConsumeBool()) link.SetLanguageChinese();

    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange(0, 3 * ActionCount)) {
            case SchedulerTick:
                link.SerialPortSendData();
                break;
            case TimeOut:
                link.ReadWriteOverTime();
                break;
            case ReadAll:
                link.ReadSensorAllDataSlots();
                break;
            case WriteAll:
                link.WriteSensorAllDataSlots();
                break;
            case SwitchConnection:
                SetConnection(&scan, input.ConsumeIntegralInRange(0, 3));
                break;
            default: {
                const size_t length = input.ConsumeIntegralInRange<size_t>(0, 4096);
                const std::string piece = input.ConsumeBytesAsString(length);
                link.ReceiveBytes(QByteArray(piece.data(), static_cast<int>(piece.size())));
                break;
            }
        }
        Check(link.ReceiveBuffer().size() < SERIAL_COMM::ReceiveBufferBound);
        Check(scan.ringIndex >= 0 && scan.ringIndex < ScanDataBuffers::RingSize);
        Check(scan.sweepCount >= 0 && scan.sweepCount <= ScanDataBuffers::RingSize);
        Check(link.ReadAreaIndex() >= 0 && link.ReadAreaIndex() < AreaCaseData::CaseCount);
        Check(link.WriteAreaIndex() >= 0 && link.WriteAreaIndex() <= AreaCaseData::CaseCount);
    }
    return 0;
}
