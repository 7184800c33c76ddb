// Benchmark of the navigation link's stream path on one core (a program, not a test):
//   bench_nav_stream [--benchmark_filter=...]
// Build it without the sanitizers for figures worth quoting (CMAKE_BUILD_TYPE=Release).
// The stream must keep up with 100 times a 25 Hz turn of 4500 points (15 segments of 300):
// 11.25 M points/s, that is 2500 turns/s.

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <memory>

#include "headless_link.h"
#include "serial_comm.h"

using namespace ScannerFrame;

namespace {
struct Link {
    Link() {
        scan.connType = CONNECT_ETHERNET;
        link = std::make_unique<SERIAL_COMM>(nullptr, &scan, &areas, &para, &control, nullptr,
                                             nullptr, new SilentProgress);
    }
    ScanDataBuffers scan;
    AreaCaseData areas;
    SENSOR_PARA para;
    SensorControlData control;
    std::unique_ptr<SERIAL_COMM> link;
};

// One turn of 15 segments of 300 points, each segment in `frames` frames, closing last.
QList<QByteArray> Turn(int frames) {
    QList<QByteArray> turn;
    QVector<uint16_t> values(300);
    for (int j = 0; j < values.size(); ++j) values[j] = static_cast<uint16_t>(1000 + j);
    for (int segment = 0; segment < 15; ++segment) {
        StreamFrameHeader h;
        h.StartAngle = 24 * segment;
        h.EndAngle = segment == 14 ? 0 : 24 * (segment + 1);
        h.FramePoints = 300;
        for (int f = 1; f <= frames; ++f) {
            h.PacketPoints = 300 / frames;
            h.PointIndex = 300 * f / frames;
            turn.append(EncodeStreamFrame(h, values.constData(), values.constData()));
        }
    }
    return turn;
}

void Count(benchmark::State& state) {
    state.counters["turns/s"] = benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
    state.counters["points/s"] =
        benchmark::Counter(state.iterations() * 4500.0, benchmark::Counter::kIsRate);
}

// Frames arriving one per read, turn after turn.
void NavStreamFramePerArrival(benchmark::State& state) {
    Link l;
    const QList<QByteArray> turn = Turn(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const QByteArray& frame : turn) l.link->ReceiveBytes(frame);
    }
    Count(state);
}
BENCHMARK(NavStreamFramePerArrival)->Arg(1)->Arg(2)->Arg(6);

// A whole turn in one read.
void NavStreamTurnPerArrival(benchmark::State& state) {
    Link l;
    QByteArray bytes;
    for (const QByteArray& frame : Turn(2)) bytes += frame;
    for (auto _ : state) l.link->ReceiveBytes(bytes);
    Count(state);
}
BENCHMARK(NavStreamTurnPerArrival);

// A link that fell behind the stream: `turns` whole turns in one read. The turns within the
// receive bound are read, the older ones only passed over, so an arrival costs about what its
// bytes cost to pass over however far the link fell behind.
void NavStreamBacklogArrival(benchmark::State& state) {
    Link l;
    QByteArray turn;
    for (const QByteArray& frame : Turn(2)) turn += frame;
    const QByteArray bytes = turn.repeated(static_cast<int>(state.range(0)));
    for (auto _ : state) l.link->ReceiveBytes(bytes);
    state.counters["MB/s"] =
        benchmark::Counter(state.iterations() * bytes.size() / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(NavStreamBacklogArrival)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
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
