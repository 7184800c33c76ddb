// Benchmarks of the YF link's Cloud path on one core (a program, not a test):
//   bench_yf_serial_comm [--benchmark_filter=...]
// Build it without the sanitizers for figures worth quoting (CMAKE_BUILD_TYPE=Release).
// The stream must keep up with 100 times a 25 Hz sweep of 2700 points: 6.75 M points/s.

#include <benchmark/benchmark.h>
#include <QCoreApplication>

#include "headless_link.h"
#include "serial_comm.h"
#include "yf_frames.h"

namespace {
constexpr int SweepPoints = 2700;

// A link without devices; the benchmarks hand it bytes directly.
struct Link {
    Link() {
        scan.connType = CONNECT_ETHERNET;
        DEVICETYPE model = LASER50;
        link = std::make_unique<SERIAL_COMM>(nullptr, &scan, &areas, &para, nullptr, nullptr,
                                             new SilentProgress);
        link->SetDeviceRange(&model);
    }
    ScanDataBuffers scan;
    AreaCaseData areas;
    SENSOR_PARA para;
    std::unique_ptr<SERIAL_COMM> link;
};

// One sweep from 45 to 315 degrees in frames of `degreesPerFrame` degrees, 10 points a degree.
QList<QByteArray> Sweep(int degreesPerFrame) {
    QList<QByteArray> frames;
    for (int start = 45; start < 315; start += degreesPerFrame) {
        const int count = 10 * degreesPerFrame;
        QVector<uint16_t> d(count);
        QVector<uint16_t> s(count);
        for (int i = 0; i < count; ++i) {
            d[i] = static_cast<uint16_t>(1000 + start + i);
            s[i] = static_cast<uint16_t>(200 + i);
        }
        frames.append(YfFrame::EncodeCloudFrame(start, start + degreesPerFrame, d, s));
    }
    return frames;
}

void Rates(benchmark::State& state) {
    state.counters["sweeps/s"] =
        benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
    state.counters["points/s"] =
        benchmark::Counter(state.iterations() * double(SweepPoints), benchmark::Counter::kIsRate);
}

// Cloud frames arriving one per read, sweep after sweep.
void CloudFramePerArrival(benchmark::State& state) {
    Link l;
    const QList<QByteArray> sweep = Sweep(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const QByteArray& frame : sweep) l.link->ReceiveBytes(frame);
    }
    state.SetItemsProcessed(state.iterations() * sweep.size());
    Rates(state);
}
BENCHMARK(CloudFramePerArrival)->Arg(27)->Arg(9);

// A whole sweep in one read, as a loaded TCP link delivers it.
void CloudSweepPerArrival(benchmark::State& state) {
    Link l;
    QByteArray bytes;
    for (const QByteArray& frame : Sweep(27)) bytes += frame;
    for (auto _ : state) l.link->ReceiveBytes(bytes);
    state.SetItemsProcessed(state.iterations() * 10);
    Rates(state);
}
BENCHMARK(CloudSweepPerArrival);
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    OkAnswerer answerer;
    InstallPromptAnswerer(&answerer);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
