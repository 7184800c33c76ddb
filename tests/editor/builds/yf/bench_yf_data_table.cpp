// One Cloud sweep through the YF data table (a program, not a test): the link's two signals
// of a sweep, as the window connects them, and the event loop's turn after them, which paints
// what changed.
//   BM_SweepShown/new values   the table in view, every value of the sweep new
//   BM_SweepShown/same values  the table in view, a sweep like the last (the emulator's)
//   BM_SweepHidden             the table's dock closed
// Run: bench_yf_data_table [--benchmark_repetitions=5]; build it without the sanitizers for
// figures worth quoting (CMAKE_BUILD_TYPE=Release).
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTableWidget>
#include <memory>

#include "data_table.h"

namespace {
constexpr int SweepPoints = 2700;  // the emulator's sweep: 45 to 315 degrees, 10 a degree

struct Table {
    ScanDataBuffers scan;
    QTableWidget widget;
    DATA_TABLE table{&scan, &widget};
    // Two sweeps that differ in every value; each iteration lists the other one.
    QVector<uint16_t> distances[2];
    QVector<uint16_t> intensities[2];
    int next = 0;

    Table() {
        scan.connType = CONNECT_ETHERNET;
        scan.sweepCount = SweepPoints;
        for (int n = 0; n < 2; ++n) {
            distances[n] = scan.cloudDistance;
            intensities[n] = scan.cloudIntensity;
            for (int i = 0; i < SweepPoints; ++i) {
                distances[n][i] = uint16_t(2000 + 3 * i + n);
                intensities[n][i] = uint16_t(300 + i % 500 + n);
            }
        }
        widget.resize(300, 700);
        widget.show();
        Sweep(false);
    }

    void Sweep(bool newValues) {
        if (newValues) next = 1 - next;
        scan.cloudDistance = distances[next];
        scan.cloudIntensity = intensities[next];
        table.DataTableWidgetDisplay();  // ReceiveScanfData
        table.DataTableWidgetDisplay();  // ReceiveIntensityData
        QCoreApplication::processEvents();
    }
};

// Made on first use and destroyed before the application object.
std::unique_ptr<Table> theTable;

Table& TheTable() {
    if (!theTable) theTable = std::make_unique<Table>();
    return *theTable;
}

void BM_SweepShown(benchmark::State& state) {
    Table& t = TheTable();
    t.widget.show();
    t.Sweep(true);
    const bool newValues = state.range(0) != 0;
    for (auto _ : state) t.Sweep(newValues);
    state.SetLabel(newValues ? "new values" : "same values");
}
BENCHMARK(BM_SweepShown)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_SweepHidden(benchmark::State& state) {
    Table& t = TheTable();
    t.widget.hide();
    for (auto _ : state) t.Sweep(true);
}
BENCHMARK(BM_SweepHidden)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theTable.reset();
    return 0;
}
