// One frame of the rescue scene (RescueScene.h) through the runtime, 0.02 s frames so
// that every frame has exactly one physics step:
//   BM_RescueFrame      the whole scene: the frame moves the two walkers on the mesh
//                       (destination set every frame), steps physics with the
//                       ambulance in the rings, runs the stand-ins' updates, poses 47
//                       rigs with hand IK and look-at, moves the follow camera and
//                       reads the radar.
//   BM_RescueFrameBare  the same scene without walkers and bystanders: the baseline.
// The closing line gives the whole frame in microseconds and its ratio to the baseline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "RescueScene.h"
#include "RescueStandIns.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavigationService.h"

namespace {

struct RescueRun {
    sc::Log log;
    std::unique_ptr<sc::Run> run;

    explicit RescueRun(bool characters) {
        log.setConsole(false);
        log.setCapture(true);
        run = std::make_unique<sc::Run>(log, sc::RunConfig{.frameDt = 0.02f});
        run->setSceneProvider(std::make_unique<bench::RescueScene>(characters));
        sc::NavigationService::of(*run);
        run->loadScene(bench::RescueScene::kName);
        for (int i = 0; i < 100; ++i) run->frame(); // past the first frames and into the walk
    }
};

void runFrames(benchmark::State& state, bool characters) {
    RescueRun r(characters);
    for (auto _ : state) r.run->frame();
    // A stuck walker warns: the figure would then leave out the walk it claims to include.
    if (!r.log.capturedTexts(sc::LogLevel::Error).empty() ||
        !r.log.capturedTexts(sc::LogLevel::Warning).empty())
        state.SkipWithError("the scene logged warnings or errors");
}

void BM_RescueFrame(benchmark::State& state) { runFrames(state, true); }
void BM_RescueFrameBare(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_RescueFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RescueFrameBare)->Unit(benchmark::kMicrosecond);

// The console output plus the closing line.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                micros_[run.benchmark_name()] = run.GetAdjustedRealTime(); // in the benchmark's unit
    }
    void printSummary() const {
        auto full = micros_.find("BM_RescueFrame"), bare = micros_.find("BM_RescueFrameBare");
        if (full == micros_.end() || bare == micros_.end()) return;
        std::printf("rescue frame: %.1f us; the scene without walkers and bystanders: %.1f us; ratio %.2f\n",
                    full->second, bare->second, full->second / bare->second);
    }

private:
    std::map<std::string, double> micros_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
