#pragma once
// The console reporter plus a closing summary: each goal as a ratio of two
// benchmarks of the same run (medians when --benchmark_repetitions is given).
#include <benchmark/benchmark.h>

#include <map>
#include <string>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    // Prints the ratio lines; returns false when a goal was missed.
    bool printSummary() const;

private:
    std::map<std::string, double> seconds_; // per iteration, by benchmark name
    std::map<std::string, bool> fromMedian_;
};
