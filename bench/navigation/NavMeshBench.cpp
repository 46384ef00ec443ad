// Building a person's navigation mesh for a 400 x 400 m street scene of 400 boxes
// (300 buildings turned a little about the vertical, 100 street props), and walking
// queries across it. The build should stay well under a second.
#include "platform/navigation/NavMeshBuilder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

sc::NavMeshBuilder streetScene() {
    sc::NavMeshBuilder b;
    b.addBox({0.0f, -0.5f, 0.0f}, {200.0f, 0.5f, 200.0f});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int bx = 0; bx < 10; ++bx) {
        for (int bz = 0; bz < 10; ++bz) {
            const float cx = -180.0f + bx * 40.0f, cz = -180.0f + bz * 40.0f;
            for (int k = 0; k < 3; ++k) {
                const float h = 4.0f + u(rng) * 25.0f, a = u(rng) * 0.3f;
                b.addBox({cx + (k - 1) * 10.0f, h / 2.0f, cz + u(rng) * 4.0f},
                         {3.0f + u(rng) * 5.0f, h / 2.0f, 3.0f + u(rng) * 5.0f},
                         {0.0f, std::sin(a / 2.0f), 0.0f, std::cos(a / 2.0f)});
            }
        }
    }
    for (int k = 0; k < 100; ++k)
        b.addBox({u(rng) * 380.0f - 190.0f, 0.5f, u(rng) * 380.0f - 190.0f},
                 {0.5f + u(rng), 0.5f, 0.5f + u(rng)});
    return b;
}

void BM_BuildStreetScene(benchmark::State& state) {
    const sc::NavMeshBuilder b = streetScene();
    for (auto _ : state) {
        auto r = b.build();
        benchmark::DoNotOptimize(r.mesh);
    }
    state.SetLabel("400 boxes, 400 x 400 m");
}
BENCHMARK(BM_BuildStreetScene)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PathAcrossStreetScene(benchmark::State& state) {
    auto mesh = streetScene().build().mesh;
    // Street crossings between the blocks, corner to corner of the scene.
    const sc::Vec3 from{-195.0f, 0.0f, -160.0f}, to{195.0f, 0.0f, 160.0f};
    if (!mesh || !mesh->findPath(from, to).found()) {
        state.SkipWithError("no path across the scene");
        return;
    }
    for (auto _ : state) {
        auto path = mesh->findPath(from, to);
        benchmark::DoNotOptimize(path.corners.data());
    }
}
BENCHMARK(BM_PathAcrossStreetScene)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
