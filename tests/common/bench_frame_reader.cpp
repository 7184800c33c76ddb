// What the frame reader costs per arrival on the lines it reads (a program, not a test):
//   bench_frame_reader [--benchmark_filter=...] [--benchmark_repetitions=5]
// Build it without the sanitizers (CMAKE_BUILD_TYPE=RelWithDebInfo or Release) and pin it to
// one core (taskset -c 2). Each line's replies arrive whole, in 8-byte and in 1-byte pieces,
// and with junk and torn frames mixed in. After the usual table it prints, in wall and in CPU
// time, the cost per byte and per arrival, then the pieces against the whole replies of the
// same run, and the load average before and after the run.

#include <QByteArray>
#include <QList>
#include <QVector>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>

#include "area_frames.h"
#include "bench_ratios.h"
#include "encoder_frames.h"
#include "frame_crc.h"
#include "frame_reader.h"
#include "gyro_frames.h"
#include "modbus_rtu.h"
#include "scanner_frames.h"

using namespace ScannerFrame;

namespace {
constexpr int EditorBound = 50000;  // the editor's receive bound
constexpr int ToolBound = 500;      // the tools'

QByteArray WithCrc(QByteArray frame) {
    AppendFrameCrc(frame);
    return frame;
}

// A frame of `length` bytes: its head, a payload that counts up, its CRC.
QByteArray Filled(const QByteArray& head, int length, bool hasCrc = true) {
    QByteArray frame = head;
    const int payloadEnd = hasCrc ? length - CrcLength : length;
    for (int i = frame.size(); i < payloadEnd; ++i) frame.append(char(i * 7));
    return hasCrc ? WithCrc(frame) : frame;
}

// The editor's serial replies, as its link lists them (the base line's lengths), and its
// Ethernet stream frames.
QVector<FrameKind> EditorKinds() {
    QVector<FrameKind> kinds;
    const QList<QPair<const char*, int>> crcReplies = {
        {TagRBoot, StatusReplyLength}, {TagRPrda, ProductReplyLength},
        {TagRArea, AreaChunkLength},   {TagWArea, StatusReplyLength},
        {TagRPara, ParaFrameLength},   {TagWPara, StatusReplyLength},
        {TagRCase, CaseRecordLength},  {TagWCase, StatusReplyLength},
        {TagWSimu, SimuReplyLength},   {TagWLedp, LedReplyLength},
        {TagSCtrl, SensorCtrlLength}};
    for (const auto& reply : crcReplies) kinds << FrameKind::Fixed(reply.first, reply.second);
    kinds << FrameKind::Fixed(TagRStre, ScanReplyLength, false)
          << FrameKind::Fixed(TagRScan, ScanReplyLength, false)
          << FrameKind{
                 StreamMagic, 0, 0, false, [](const char* frame, int available) {
                     return available < StreamHeaderLength ? 0 : DecodeStreamHeader(frame).length();
                 }};
    return kinds;
}

QVector<int> EditorSerialKinds() {
    QVector<int> kinds(EditorKinds().size() - 1);
    std::iota(kinds.begin(), kinds.end(), 0);
    return kinds;
}

QByteArray ScanReply() {
    QVector<uint16_t> values(EditorBuild::ScanPoints);
    for (int i = 0; i < values.size(); ++i) values[i] = uint16_t(500 + (i * 37) % 8000);
    return EncodeScanReply(TagRScan, values);
}

// The serial line while the scan is polled: a scan, the simulation's reply, a case read.
QList<QByteArray> EditorSerialReplies() {
    return {ScanReply(), EncodeSimuReply(SimuReply()), ScanReply(),
            Filled(TagRCase, CaseRecordLength), BuildStatusReply(TagWPara, STATUS_WRITTEN)};
}

// One sweep of the Ethernet stream in frames of ten degrees.
QList<QByteArray> EditorStreamFrames() {
    QList<QByteArray> frames;
    for (int start = 20; start < 340; start += 10) {
        StreamFrameHeader h;
        h.StartAngle = uint16_t(start);
        h.EndAngle = uint16_t(start + 10);
        h.FramePoints = h.PacketPoints = h.PointIndex = 20;
        QVector<uint16_t> values(h.FramePoints);
        for (int j = 0; j < values.size(); ++j) values[j] = uint16_t(1000 + start + j);
        frames << EncodeStreamFrame(h, values.constData(), values.constData());
    }
    return frames;
}

const GyroReply GyroReplies[] = {kParameterReply, kWriteReply, kProductReply, kRebootReply,
                                 kGyroTestReply};

QVector<FrameKind> GyroKinds() {
    QVector<FrameKind> kinds;
    for (const GyroReply& reply : GyroReplies)
        kinds << FrameKind::Fixed(reply.letters, reply.length);
    return kinds;
}

// The function test's polls with a parameter read between them.
QList<QByteArray> GyroReplyRun() {
    const QByteArray test = Filled(kGyroTestReply.letters, kGyroTestReply.length);
    return {test, test, Filled(kParameterReply.letters, kParameterReply.length), test,
            Filled(kWriteReply.letters, kWriteReply.length)};
}

const EncoderReply& (*const EncoderReplies[])() = {ParameterReply, WriteReply, ProductReply,
                                                   RebootReply, TestReply};

QVector<FrameKind> EncoderKinds() {
    QVector<FrameKind> kinds;
    for (auto reply : EncoderReplies)
        kinds << FrameKind{reply().prefix, 1, reply().length, true, {}};
    for (quint8 function : {ModbusRtu::kReadHoldingRegisters, ModbusRtu::kReadInputRegisters,
                            ModbusRtu::kWriteMultipleRegisters}) {
        kinds << FrameKind{QByteArray(1, char(function | ModbusRtu::kExceptionBit)),
                           1,
                           ModbusRtu::kExceptionReplyLength,
                           true,
                           {}};
    }
    return kinds;
}

QByteArray EncoderFrame(const EncoderReply& reply) {
    return Filled(QByteArray(1, '\x01') + reply.prefix, reply.length);
}

// The test's polls, a parameter read, a refusal.
QList<QByteArray> EncoderReplyRun() {
    const QByteArray test = EncoderFrame(TestReply());
    return {test, test, EncoderFrame(ParameterReply()), test,
            WithCrc(QByteArray::fromHex("018402"))};
}

struct Line {
    QVector<FrameKind> kinds;
    int bound;
    QList<QByteArray> replies;
    QVector<int> off;  // the kinds this line does not carry
};

enum LineId { EditorSerial, EditorStream, Gyro, Encoder };

Line LineOf(int id) {
    switch (id) {
        // The editor reads its serial replies on a serial line, the stream on Ethernet.
        case EditorSerial:
            return {EditorKinds(), EditorBound, EditorSerialReplies(), {EditorKinds().size() - 1}};
        case EditorStream:
            return {EditorKinds(), EditorBound, EditorStreamFrames(), EditorSerialKinds()};
        case Gyro:
            return {GyroKinds(), ToolBound, GyroReplyRun()};
        default:
            return {EncoderKinds(), ToolBound, EncoderReplyRun()};
    }
}

// Before every other reply: bytes of no frame and the first half of a reply that never ends,
// as a line that was plugged in mid-frame or lost bytes.
QList<QByteArray> WithJunkAndTornFrames(const QList<QByteArray>& replies) {
    QList<QByteArray> mixed;
    for (int i = 0; i < replies.size(); ++i) {
        if (i % 2 == 0) {
            mixed << QByteArray("\x00\xff junk \r\n", 11);
            const QByteArray& next = replies[(i + 1) % replies.size()];
            mixed << next.left(next.size() / 2);
        }
        mixed << replies[i];
    }
    return mixed;
}

QByteArray Joined(const QList<QByteArray>& pieces) {
    QByteArray bytes;
    for (const QByteArray& piece : pieces) bytes += piece;
    return bytes;
}

// The bytes in reads of `size`; 0 keeps each piece one read.
QList<QByteArray> Arrivals(const QList<QByteArray>& pieces, int size) {
    if (size == 0) return pieces;
    const QByteArray bytes = Joined(pieces);
    QList<QByteArray> reads;
    for (int at = 0; at < bytes.size(); at += size) reads << bytes.mid(at, size);
    return reads;
}

// range(0): the line; range(1): the read size, 0 for whole replies; range(2): 1 with junk
// and torn frames mixed in.
void ReadLine(benchmark::State& state) {
    Line line = LineOf(int(state.range(0)));
    const QList<QByteArray> pieces =
        state.range(2) ? WithJunkAndTornFrames(line.replies) : line.replies;
    const QList<QByteArray> arrivals = Arrivals(pieces, int(state.range(1)));
    FrameReader reader(line.kinds, line.bound);
    for (int kind : line.off) reader.Enable(kind, false);
    int frames = 0;
    for (auto _ : state) {
        for (const QByteArray& arrival : arrivals) {
            reader.Append(arrival);
            ReadFrame frame;
            while (reader.Next(&frame)) ++frames;
        }
    }
    if (frames != state.iterations() * line.replies.size())
        state.SkipWithError("the reader lost a reply");
    state.counters["bytes"] = Joined(pieces).size();
    state.counters["arrivals"] = arrivals.size();
}

void Shapes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"line", "read", "torn"});
    for (int line : {EditorSerial, EditorStream, Gyro, Encoder})
        for (int torn : {0, 1})
            for (int read : {0, 8, 1}) b->Args({line, read, torn});
}
BENCHMARK(ReadLine)->Apply(Shapes);

std::string RunName(int line, int read, int torn) {
    return "ReadLine/line:" + std::to_string(line) + "/read:" + std::to_string(read) +
           "/torn:" + std::to_string(torn);
}

const char* const LineNames[] = {"editor serial", "editor stream", "gyro", "encoder"};

// Pieces against whole replies, and junk against none, for each line.
std::vector<BenchRatio> LineRatios() {
    std::vector<BenchRatio> ratios;
    for (int line : {EditorSerial, EditorStream, Gyro, Encoder}) {
        const std::string name = LineNames[line];
        for (int torn : {0, 1}) {
            const std::string mix = torn ? ", junk" : "";
            ratios.push_back({name + mix + ": 8-byte reads vs whole", RunName(line, 8, torn),
                              RunName(line, 0, torn), ""});
            ratios.push_back({name + mix + ": 1-byte reads vs whole", RunName(line, 1, torn),
                              RunName(line, 0, torn), ""});
        }
        ratios.push_back(
            {name + ": whole, junk vs none", RunName(line, 0, 1), RunName(line, 0, 0), ""});
    }
    return ratios;
}

// The ratios' reporter, which also gives each run's cost per byte and per arrival.
class ReaderReport : public BenchRatios {
public:
    using BenchRatios::BenchRatios;

    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type != benchmark::BenchmarkReporter::Run::RT_Iteration ||
                run.error_occurred || run.iterations == 0)
                continue;
            const double n = double(run.iterations);
            perRun[run.run_name.str()].push_back(
                {run.real_accumulated_time / n, run.cpu_accumulated_time / n,
                 run.counters.at("bytes").value, run.counters.at("arrivals").value});
        }
        BenchRatios::ReportRuns(runs);
    }

    void Finalize() override {
        Out("\n%-34s %10s %10s %12s %12s\n", "run (median)", "wall ns/B", "cpu ns/B",
            "wall ns/read", "cpu ns/read");
        for (auto& [name, samples] : perRun) {
            const Sample s = Median(samples);
            Out("%-34s %10.2f %10.2f %12.1f %12.1f\n", name.c_str(), s.wall * 1e9 / s.bytes,
                s.cpu * 1e9 / s.bytes, s.wall * 1e9 / s.arrivals, s.cpu * 1e9 / s.arrivals);
        }
        BenchRatios::Finalize();
        Out("\nload average before the run %s, after it %s\n", loadBefore.c_str(),
            LoadAverage().c_str());
    }

    static std::string LoadAverage() {
        double load[3] = {};
        if (getloadavg(load, 3) != 3) return "unknown";
        char text[48];
        std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
        return text;
    }

private:
    struct Sample {
        double wall, cpu, bytes, arrivals;
    };
    static Sample Median(std::vector<Sample> samples) {
        std::sort(samples.begin(), samples.end(),
                  [](const Sample& a, const Sample& b) { return a.cpu < b.cpu; });
        return samples[samples.size() / 2];
    }
    template <typename... Args>
    void Out(const char* format, Args... args) {
        char text[256];
        std::snprintf(text, sizeof text, format, args...);
        GetOutputStream() << text;
    }

    std::string loadBefore = LoadAverage();
    std::map<std::string, std::vector<Sample>> perRun;
};
}  // namespace

int main(int argc, char** argv) {
    std::printf("lines: 0 %s, 1 %s, 2 %s, 3 %s; read 0: each reply in one read\n", LineNames[0],
                LineNames[1], LineNames[2], LineNames[3]);
    ReaderReport report(LineRatios());
    report.Run(&argc, argv);
    return 0;
}
