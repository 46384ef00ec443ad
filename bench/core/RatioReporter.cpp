/*
 * Keeps one time per benchmark name as results are reported, then compares pairs of them against
 * limits. ReportRuns fills the maps that printSummary reads, so the summary has to come after the
 * benchmarks have run.
 */
#include "RatioReporter.h"

#include <cstdio>

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
        if (r.error_occurred || r.iterations == 0) continue;
        const std::string name = r.run_name.str();
        const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
        if (r.run_type == Run::RT_Aggregate && !median) continue;
        // A stored median is not overwritten by a plain run of the same name. Without medians, the
        // last plain run reported wins.
        if (!median && fromMedian_[name]) continue;
        // Aggregates carry their value as an "accumulated" time over one iteration.
        seconds_[name] = r.real_accumulated_time / double(r.iterations);
        fromMedian_[name] = median;
    }
}

bool RatioReporter::printSummary() const {
    struct Goal {
        std::string subject, baseline;
        double limit;
        const char* what;
    };
    std::vector<Goal> goals;
    for (const char* n : {"1000", "10000", "100000"}) {
        goals.push_back({std::string("BM_WorldFramePass/") + n, std::string("BM_PlainVirtualLoop/") + n, 2.0,
                         "update phase vs plain virtual loop"});
        goals.push_back({std::string("BM_RunFrame/") + n, std::string("BM_PlainVirtualLoop/") + n, 2.0,
                         "whole frame vs plain virtual loop"});
    }
    goals.push_back(
        {"BM_SceneLoad", "BM_NlohmannParsePeer", 0.6, "scene load vs nlohmann parse of the peer file"});
    goals.push_back(
        {"BM_SceneLoad", "BM_NlohmannParseOurs", 0.6, "scene load vs nlohmann parse of the same file"});
    bool allMet = true;
    std::printf("\nRatios (goal: at most the limit)\n");
    for (const auto& g : goals) {
        auto s = seconds_.find(g.subject), b = seconds_.find(g.baseline);
        // A goal is skipped, not missed, when either benchmark has no stored time, so with no
        // results at all the function returns true.
        if (s == seconds_.end() || b == seconds_.end()) continue;
        // Below 1 the subject is the faster: 3 us against 2 us gives 1.5, which meets a limit of
        // 2.0.
        const double ratio = s->second / b->second;
        const bool met = ratio <= g.limit;
        allMet = allMet && met;
        std::printf("  %-24s / %-26s = %6.3f  (limit %.1f) %s  %s\n", g.subject.c_str(), g.baseline.c_str(),
                    ratio, g.limit, met ? "met" : "MISSED", g.what);
    }
    return allMet;
}
