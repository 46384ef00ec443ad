// Frame cost against the number of objects, for the growth from 1k to 100k:
//   BM_ScalingFrame/N   one whole headless frame (Run::frame) of N scene objects, each
//                       with a Drifter moving it
//   BM_ScalingPlain/N   the same moves as a plain loop of virtual calls over N heap
//                       objects: how much of the growth the memory alone brings
// The closing lines give, at each N, the frame in microseconds and per object in
// nanoseconds, and the growth of the per-object cost from 1k to 100k on both sides
// (1.00 = linear).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "Drifter.h"
#include "PlainDrifter.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace {

constexpr int kSizes[] = {1000, 10000, 100000};

void BM_ScalingFrame(benchmark::State& state) {
    const int n = int(state.range(0));
    sc::Log log;
    log.setConsole(false);
    sc::Run run{log};
    for (int i = 0; i < n; ++i)
        run.world().createObject("Drifter").addComponent<Drifter>().velocity = {1.0f, 0.0f, float(i % 7)};
    run.frame(); // past every first frame
    for (auto _ : state) {
        run.frame();
        benchmark::ClobberMemory();
    }
}

void BM_ScalingPlain(benchmark::State& state) {
    auto objs = PlainDrifter::make(int(state.range(0)));
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        for (auto& o : objs) o->update(dt);
        benchmark::ClobberMemory();
    }
    float sum = 0;
    for (auto& o : objs) sum += o->x();
    benchmark::DoNotOptimize(sum);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes) b->Arg(n);
}

BENCHMARK(BM_ScalingFrame)->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScalingPlain)->Apply(sizes)->Unit(benchmark::kMicrosecond);

// The console output plus the closing lines (medians when repetitions are asked for).
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.iterations == 0) continue;
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            const std::string name = r.run_name.str();
            if (!median && fromMedian_[name]) continue;
            seconds_[name] = r.real_accumulated_time / double(r.iterations);
            fromMedian_[name] = median;
        }
    }

    void printSummary() const {
        std::printf("\nframe cost by object count (per object = frame / N)\n");
        for (int n : kSizes) {
            const double ours = at("BM_ScalingFrame", n), plain = at("BM_ScalingPlain", n);
            if (ours < 0 || plain < 0) return;
            std::printf("  N=%-7d frame %9.1f us  %6.2f ns/object   plain loop %9.1f us  %6.2f ns/object\n",
                        n, ours * 1e6, ours * 1e9 / n, plain * 1e6, plain * 1e9 / n);
        }
        const double first = at("BM_ScalingFrame", kSizes[0]) / kSizes[0];
        const double last = at("BM_ScalingFrame", kSizes[2]) / kSizes[2];
        const double plainFirst = at("BM_ScalingPlain", kSizes[0]) / kSizes[0];
        const double plainLast = at("BM_ScalingPlain", kSizes[2]) / kSizes[2];
        std::printf("  per-object growth 1k -> 100k: frame %.2fx, plain loop %.2fx (1.00 = linear)\n",
                    last / first, plainLast / plainFirst);
    }

private:
    double at(const char* bench, int n) const {
        auto it = seconds_.find(std::string(bench) + "/" + std::to_string(n));
        return it == seconds_.end() ? -1.0 : it->second;
    }
    std::map<std::string, double> seconds_;
    std::map<std::string, bool> fromMedian_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
