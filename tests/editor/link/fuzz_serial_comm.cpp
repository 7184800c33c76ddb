// libFuzzer target: arbitrary bytes from the scanner, in arbitrary pieces, through the
// link's receive routine and every parser, on each connection type, with scheduler ticks
// and time-outs in between. The sanitizers catch reads and writes outside a frame; the
// checks below catch a broken bound or ring index. Built once per scanner line.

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
    SetConnection(&scan, input.ConsumeIntegralInRange(0, 3));
#if EDITOR_SENSOR_CONTROL
    SensorControlData control;
    SERIAL_COMM link(nullptr, &scan, &areas, &para, &control, nullptr, nullptr, new SilentProgress);
#else
    SERIAL_COMM link(nullptr, &scan, &areas, &para, nullptr, nullptr, new SilentProgress);
#endif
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
#if EDITOR_CLOUD_STREAM
        // The bound is strict, and a frame may fill the cloud up to its last position.
        Check(link.ReceiveBuffer().size() <= SERIAL_COMM::ReceiveBufferBound);
        Check(scan.ringIndex >= 0 && scan.ringIndex <= ScanDataBuffers::CloudSize);
        Check(scan.sweepCount >= 0 && scan.sweepCount <= ScanDataBuffers::CloudSize);
#else
        Check(link.ReceiveBuffer().size() < SERIAL_COMM::ReceiveBufferBound);
        Check(scan.ringIndex >= 0 && scan.ringIndex < ScanDataBuffers::RingSize);
        Check(scan.sweepCount >= 0 && scan.sweepCount <= ScanDataBuffers::RingSize);
#endif
        Check(link.ReadAreaIndex() >= 0 && link.ReadAreaIndex() < AreaCaseData::CaseCount);
        Check(link.WriteAreaIndex() >= 0 && link.WriteAreaIndex() <= AreaCaseData::CaseCount);
    }
    return 0;
}
