// "Every frame" dispatch to N components beside the plain loop of virtual calls.
//   BM_PlainVirtualLoop/N  the baseline: for (auto& c : objs) c->update(dt)
//   BM_WorldFramePass/N    the update phase alone (World::framePass)
//   BM_RunFrame/N          a whole headless frame (Run::frame) with nothing else in it
#include <benchmark/benchmark.h>

#include "FrameCounter.h"
#include "PlainUpdate.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace {

void BM_PlainVirtualLoop(benchmark::State& state) {
    auto objs = PlainUpdate::make(int(state.range(0)));
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        for (auto& c : objs) c->update(dt);
        benchmark::ClobberMemory();
    }
    float sum = 0;
    for (auto& c : objs) sum += c->value();
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

// N objects with one FrameCounter each, past their first frame.
struct DispatchScene {
    sc::Log log;
    sc::Run run{log};
    explicit DispatchScene(int n) {
        log.setConsole(false);
        for (int i = 0; i < n; ++i) run.world().createObject("C").addComponent<FrameCounter>();
        run.frame();
    }
    float total() {
        float sum = 0;
        for (auto* c : run.world().findAll<FrameCounter>()) sum += c->acc;
        return sum;
    }
};

void BM_WorldFramePass(benchmark::State& state) {
    DispatchScene scene(int(state.range(0)));
    for (auto _ : state) {
        scene.run.world().framePass();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(scene.total());
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_RunFrame(benchmark::State& state) {
    DispatchScene scene(int(state.range(0)));
    for (auto _ : state) {
        scene.run.frame();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(scene.total());
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

} // namespace

BENCHMARK(BM_PlainVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_WorldFramePass)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RunFrame)->Arg(1000)->Arg(10000)->Arg(100000);
