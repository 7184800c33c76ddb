// Benchmarks of the link's receive path on one core (a program, not a test):
//   bench_serial_comm [--benchmark_filter=...]
// Build it without the sanitizers for figures worth quoting (CMAKE_BUILD_TYPE=Release).
// The stream must keep up with 100 times a 25 Hz sweep of 640 points: 1.6 M points/s.

#include <benchmark/benchmark.h>
#include <QCoreApplication>

#include "area_frames.h"
#include "headless_link.h"
#include "serial_comm.h"

using namespace ScannerFrame;

namespace {
// A link without devices; the benchmarks hand it bytes directly.
struct Link {
    explicit Link(int32_t connType) {
        scan.connType = connType;
        link = std::make_unique<SERIAL_COMM>(nullptr, &scan, &areas, &para, &control, nullptr,
                                             nullptr, new SilentProgress);
    }
    ScanDataBuffers scan;
    AreaCaseData areas;
    SENSOR_PARA para;
    SensorControlData control;
    std::unique_ptr<SERIAL_COMM> link;
};

// One 640-point sweep at two points per degree, as frames of `degreesPerFrame` degrees.
QList<QByteArray> Sweep(int degreesPerFrame) {
    QList<QByteArray> frames;
    for (int start = 20; start < 340; start += degreesPerFrame) {
        StreamFrameHeader h;
        h.StartAngle = start;
        h.EndAngle = start + degreesPerFrame;
        h.FramePoints = h.PacketPoints = h.PointIndex = 2 * degreesPerFrame;
        QVector<uint16_t> values(h.FramePoints);
        for (int j = 0; j < values.size(); ++j) values[j] = static_cast<uint16_t>(1000 + start + j);
        frames.append(EncodeStreamFrame(h, values.constData(), values.constData()));
    }
    return frames;
}

// Stream frames arriving one per read, sweep after sweep.
void StreamFramePerArrival(benchmark::State& state) {
    Link l(CONNECT_ETHERNET);
    const QList<QByteArray> sweep = Sweep(static_cast<int>(state.range(0)));
    int64_t frames = 0;
    for (auto _ : state) {
        for (const QByteArray& frame : sweep) l.link->ReceiveBytes(frame);
        frames += sweep.size();
    }
    state.SetItemsProcessed(frames);
    state.counters["sweeps/s"] =
        benchmark::Counter(state.iterations(), benchmark::Counter::kIsRate);
    state.counters["points/s"] =
        benchmark::Counter(state.iterations() * 640.0, benchmark::Counter::kIsRate);
}
BENCHMARK(StreamFramePerArrival)->Arg(10)->Arg(40);

// A whole sweep in one read.
void StreamSweepPerArrival(benchmark::State& state) {
    Link l(CONNECT_ETHERNET);
    QByteArray bytes;
    for (const QByteArray& frame : Sweep(10)) bytes += frame;
    for (auto _ : state) l.link->ReceiveBytes(bytes);
    state.SetItemsProcessed(state.iterations() * 32);
    state.counters["points/s"] =
        benchmark::Counter(state.iterations() * 640.0, benchmark::Counter::kIsRate);
}
BENCHMARK(StreamSweepPerArrival);

// Command replies, one per read.
void CommandReply(benchmark::State& state, const QByteArray& reply, int32_t connType) {
    Link l(connType);
    for (auto _ : state) l.link->ReceiveBytes(reply);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(CommandReply, WSimu, EncodeSimuReply(SimuReply()), CONNECT_SERIAL);
BENCHMARK_CAPTURE(CommandReply, SCtrl, EncodeSensorCtrl(SensorControlData()), CONNECT_SERIAL);
BENCHMARK_CAPTURE(CommandReply, RArea,
                  EncodeAreaChunk(TagRArea, 5,
                                  [] {
                                      AreaCaseRecord r;
                                      for (int i = 0; i < 100; ++i)
                                          r.Out1Points.append(QPoint(1000 - i, i));
                                      r.Out2Shape = SHAPE_ARC;
                                      r.Out2Points = {QPoint(2000, 0), QPoint(0, 2000)};
                                      return r;
                                  }()),
                  CONNECT_SERIAL);
BENCHMARK_CAPTURE(CommandReply, RScan, EncodeScanReply(TagRScan, QVector<uint16_t>(640, 3000)),
                  CONNECT_SERIAL);

// One arrival (a sensor-control reply) behind a backlog just below the 50000-byte bound:
// every parser searches the whole backlog.
void ArrivalBehindFullBacklog(benchmark::State& state) {
    Link l(static_cast<int32_t>(state.range(0)));
    const QByteArray reply = EncodeSensorCtrl(SensorControlData());
    l.link->ReceiveBytes(QByteArray(SERIAL_COMM::ReceiveBufferBound - reply.size() - 1, 'z'));
    for (auto _ : state) l.link->ReceiveBytes(reply);
    state.SetItemsProcessed(state.iterations());
    state.counters["backlog"] = l.link->ReceiveBuffer().size();
}
BENCHMARK(ArrivalBehindFullBacklog)->Arg(CONNECT_SERIAL)->Arg(CONNECT_ETHERNET);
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
