// Benchmarks of the link's receive path on one core (a program, not a test):
//   bench_serial_comm [--benchmark_filter=...] [--benchmark_repetitions=5]
// Build it without the sanitizers for figures worth quoting (CMAKE_BUILD_TYPE=Release) and
// pin it to one core (taskset -c 2). After the table it prints each figure against its
// baseline from the same run: a memcpy of the same bytes, or the sweep in one read.
// The stream must keep up with 100 times a 25 Hz sweep of 640 points: 1.6 M points/s.

#include <QCoreApplication>
#include <cstring>

#include "area_frames.h"
#include "bench_ratios.h"
#include "headless_link.h"

using namespace ScannerFrame;

namespace {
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

QByteArray Joined(const QList<QByteArray>& frames) {
    QByteArray bytes;
    for (const QByteArray& frame : frames) bytes += frame;
    return bytes;
}

// The same bytes split into reads of `size` bytes, frames straddling the reads.
QList<QByteArray> Reads(const QByteArray& bytes, int size) {
    QList<QByteArray> reads;
    for (int at = 0; at < bytes.size(); at += size) reads.append(bytes.mid(at, size));
    return reads;
}

void CountSweeps(benchmark::State& state) {
    state.counters["points/s"] =
        benchmark::Counter(state.iterations() * 640.0, benchmark::Counter::kIsRate);
}

// The baseline: copying the bytes of one sweep (3072 bytes at 10 degrees a frame).
void MemcpySweep(benchmark::State& state) {
    const QByteArray bytes = Joined(Sweep(10));
    QByteArray target(bytes.size(), '\0');
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.constData(), static_cast<size_t>(bytes.size()));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(MemcpySweep);

// Stream frames arriving one per read, sweep after sweep.
void StreamFramePerArrival(benchmark::State& state) {
    HeadlessLink l(CONNECT_ETHERNET);
    const QList<QByteArray> sweep = Sweep(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const QByteArray& frame : sweep) l.link->ReceiveBytes(frame);
    }
    CountSweeps(state);
}
BENCHMARK(StreamFramePerArrival)->Arg(10)->Arg(40);

// A whole sweep in one read.
void StreamSweepPerArrival(benchmark::State& state) {
    HeadlessLink l(CONNECT_ETHERNET);
    const QByteArray bytes = Joined(Sweep(10));
    for (auto _ : state) l.link->ReceiveBytes(bytes);
    CountSweeps(state);
}
BENCHMARK(StreamSweepPerArrival);

// The sweep of 10-degree frames in reads of a fixed size, as a serial port or a busy TCP
// socket hands them over.
void StreamSweepInReads(benchmark::State& state) {
    HeadlessLink l(CONNECT_ETHERNET);
    const QList<QByteArray> reads = Reads(Joined(Sweep(10)), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const QByteArray& read : reads) l.link->ReceiveBytes(read);
    }
    CountSweeps(state);
}
BENCHMARK(StreamSweepInReads)->Arg(64)->Arg(16);

// What one arrival costs before it carries anything: the parsers on an empty buffer.
void EmptyArrival(benchmark::State& state) {
    HeadlessLink l(static_cast<int32_t>(state.range(0)));
    const QByteArray nothing;
    for (auto _ : state) l.link->ReceiveBytes(nothing);
}
BENCHMARK(EmptyArrival)->Arg(CONNECT_SERIAL)->Arg(CONNECT_ETHERNET);

// Command replies, one per read.
void CommandReply(benchmark::State& state, const QByteArray& reply, int32_t connType) {
    HeadlessLink l(connType);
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

// One arrival (a sensor-control reply) behind a backlog of bytes that start no frame, just
// below the 50000-byte bound, which stays until the bound cuts it.
void ArrivalBehindFullBacklog(benchmark::State& state) {
    HeadlessLink l(static_cast<int32_t>(state.range(0)));
    const QByteArray reply = EncodeSensorCtrl(SensorControlData());
    l.link->ReceiveBytes(QByteArray(SERIAL_COMM::ReceiveBufferBound - reply.size() - 1, 'z'));
    for (auto _ : state) l.link->ReceiveBytes(reply);
    state.SetItemsProcessed(state.iterations());
    state.counters["backlog"] = l.link->ReceiveBuffer().size();
}
BENCHMARK(ArrivalBehindFullBacklog)->Arg(CONNECT_SERIAL)->Arg(CONNECT_ETHERNET);

void CommandReplyEmptyBuffer(benchmark::State& state) {
    HeadlessLink l(CONNECT_SERIAL);
    const QByteArray reply = EncodeSensorCtrl(SensorControlData());
    for (auto _ : state) l.link->ReceiveBytes(reply);
}
BENCHMARK(CommandReplyEmptyBuffer);
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    OkAnswerer answerer;
    InstallPromptAnswerer(&answerer);
    BenchRatios ratios({
        {"sweep as 10-degree frames vs memcpy", "StreamFramePerArrival/10", "MemcpySweep",
         "<= 5 us, <= 150x"},
        {"sweep in one read vs memcpy", "StreamSweepPerArrival", "MemcpySweep", ""},
        {"sweep in 64-byte reads vs one read", "StreamSweepInReads/64", "StreamSweepPerArrival",
         "<= 1.3x"},
        {"sweep in 16-byte reads vs one read", "StreamSweepInReads/16", "StreamSweepPerArrival",
         ""},
        {"empty arrival, serial", "EmptyArrival/0", "", "<= 0.1 us"},
        {"empty arrival, Ethernet", "EmptyArrival/1", "", "<= 0.1 us"},
        {"SCtrl behind a 49987-byte backlog vs none", "ArrivalBehindFullBacklog/0",
         "CommandReplyEmptyBuffer", "does not grow with the backlog"},
    });
    ratios.Run(&argc, argv);
    return 0;
}
