// Unloading a scene of N root objects (each with one component), for the growth of
// the cost per root from 1k to 100k: linear work gives about the same per root,
// while removing each root from the front of the root list would grow with N.
//   BM_UnloadRoots/N   World::unloadScene of N roots (building them is not timed)
#include <benchmark/benchmark.h>

#include "FrameCounter.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace {

void BM_UnloadRoots(benchmark::State& state) {
    const int n = int(state.range(0));
    sc::Log log;
    log.setConsole(false);
    sc::Run run{log};
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < n; ++i) run.world().createObject("R").addComponent<FrameCounter>();
        state.ResumeTiming();
        run.world().unloadScene();
    }
    if (run.world().objectCount() != 0) state.SkipWithError("objects were left after the unload");
    state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

} // namespace

BENCHMARK(BM_UnloadRoots)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
