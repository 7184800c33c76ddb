#pragma once

// Prints, after the usual table, figures of one run set against each other: a measure beside
// its baseline (a memcpy of the same bytes, a bare polyline of the same points), so a ratio
// never mixes two runs of a shared machine. With --benchmark_repetitions each figure is the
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
            seconds[run.run_name.str()].push_back(run.real_accumulated_time /
                                                  static_cast<double>(run.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        Line("\n%-46s %12s %12s  %s\n", "figure", "us", "ratio", "goal");
        for (const BenchRatio& r : ratios) {
            const double measured = Median(r.measured);
            if (measured < 0) continue;
            if (r.baseline.empty()) {
                Line("%-46s %12.3f %12s  %s\n", r.label.c_str(), measured * 1e6, "",
                     r.goal.c_str());
                continue;
            }
            const double baseline = Median(r.baseline);
            if (baseline <= 0) continue;
            Line("%-46s %12.3f %11.2fx  %s\n", r.label.c_str(), measured * 1e6, measured / baseline,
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

    double Median(const std::string& name) {
        auto found = seconds.find(name);
        if (found == seconds.end() || found->second.empty()) return -1;
        std::vector<double> values = found->second;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }

    std::vector<BenchRatio> ratios;
    std::map<std::string, std::vector<double>> seconds;
};
