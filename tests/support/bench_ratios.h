#pragma once

// Prints, after the usual table, figures of one run set against each other: a measure beside
// its baseline (a memcpy of the same bytes, a bare polyline of the same points), so a ratio
// never mixes two runs of a shared machine. Each figure is given in wall time and in the
// process's CPU time: on a loaded machine the wall time also holds the time the process
// waited for a core, the CPU time does not. With --benchmark_repetitions each figure is the
// median of the repetitions.
//   BenchRatios ratios{{"label", "measured benchmark", "baseline benchmark or empty", "goal"}};
//   ratios.Run(&argc, argv);

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

struct BenchRatio {
    std::string label;
    std::string measured;
    std::string baseline;  // empty: the measure alone, in microseconds
    std::string goal;
};

class BenchRatios : public benchmark::ConsoleReporter {
public:
    explicit BenchRatios(std::vector<BenchRatio> ratios) : ratios(std::move(ratios)) {}

    void Run(int* argc, char** argv) {
        benchmark::Initialize(argc, argv);
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
    }

    void ReportRuns(const std::vector<benchmark::BenchmarkReporter::Run>& runs) override {
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) {
                continue;
            }
            const double iterations = static_cast<double>(run.iterations);
            Times& times = seconds[run.run_name.str()];
            times.wall.push_back(run.real_accumulated_time / iterations);
            times.cpu.push_back(run.cpu_accumulated_time / iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        Line("\n%-46s %12s %10s %12s %10s  %s\n", "figure", "wall us", "ratio", "cpu us", "ratio",
             "goal");
        for (const BenchRatio& r : ratios) {
            const Figure measured = Median(r.measured);
            if (measured.wall < 0) continue;
            if (r.baseline.empty()) {
                Line("%-46s %12.3f %10s %12.3f %10s  %s\n", r.label.c_str(), measured.wall * 1e6,
                     "", measured.cpu * 1e6, "", r.goal.c_str());
                continue;
            }
            const Figure baseline = Median(r.baseline);
            if (baseline.wall <= 0 || baseline.cpu <= 0) continue;
            Line("%-46s %12.3f %9.2fx %12.3f %9.2fx  %s\n", r.label.c_str(), measured.wall * 1e6,
                 measured.wall / baseline.wall, measured.cpu * 1e6, measured.cpu / baseline.cpu,
                 r.goal.c_str());
        }
    }

private:
    template <typename... Args>
    void Line(const char* format, Args... args) {
        char line[256];
        std::snprintf(line, sizeof line, format, args...);
        GetOutputStream() << line;
    }

    struct Times {
        std::vector<double> wall;
        std::vector<double> cpu;
    };
    struct Figure {
        double wall = -1;
        double cpu = -1;
    };

    static double MedianOf(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

    Figure Median(const std::string& name) const {
        auto found = seconds.find(name);
        if (found == seconds.end() || found->second.wall.empty()) return {};
        return {MedianOf(found->second.wall), MedianOf(found->second.cpu)};
    }

    std::vector<BenchRatio> ratios;
    std::map<std::string, Times> seconds;
};
