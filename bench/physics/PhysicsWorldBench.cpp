// The peer benchmark's physics world, stepped two ways in one run:
//   BM_PlainBullet    raw Bullet, triggers read from the step's own manifolds (a ghost
//                     holds a body when their manifold has a touching point), enter/exit
//                     diffed per trigger: the baseline.
//   BM_PhysicsWorld   the same world through sc::PhysicsWorld, with its full contact
//                     reports (trigger enter/stay/exit, collision enters).
//   BM_Ratio          both, interleaved for a few rounds; ratio = median ours / median plain.
// The world and the timing loop: PeerWorld.h. The same world as scene objects stepped
// by the run: SceneWorldBench.cpp.
#include <benchmark/benchmark.h>

#include "PeerWorld.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace peer;

// ---- the same world through PhysicsWorld --------------------------------------

struct OurWorld {
    sc::PhysicsWorld world{sc::PhysicsWorldDef{.gravity = {0, -9.8f, 0}}};
    sc::BodyId vehicle;
    long enters = 0, exits = 0, stays = 0, collisions = 0;
    uint64_t order = 0;

    static sc::PhysicsPose at(const btVector3& p) { return {.position = {p.x(), p.y(), p.z()}}; }

    void addCollider(sc::Vec3 size, sc::BodyId body, sc::PhysicsPose pose, bool trigger) {
        ++order;
        world.createCollider({.shape = sc::ShapeDef::box({}, size),
                              .body = body,
                              .pose = pose,
                              .isTrigger = trigger,
                              .owner = order,
                              .order = order,
                              .friction = 1.0f,
                              .restitution = 0.0f});
    }

    OurWorld() {
        addCollider({200, 1, 200}, {}, at(btVector3(0, -0.5f, 0)), false);
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 10; ++j) {
                const sc::BodyId b = world.createBody({.pose = at(boxPosition(i, j)),
                                                       .mass = 1,
                                                       .linearDamping = 0.1f,
                                                       .angularDamping = 0.1f,
                                                       .canSleep = false});
                addCollider({1, 1, 1}, b, {}, false);
            }
        vehicle = world.createBody({.pose = vehiclePose(0), .isKinematic = true});
        addCollider({2, 1, 4}, vehicle, {}, false);
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 5; ++j) addCollider({3.6f, 3, 3.6f}, {}, at(triggerPosition(i, j)), true);
    }

    void step(int k) {
        world.moveKinematic(vehicle, vehiclePose(k));
        world.step(kDt);
        for (const sc::ContactReport& r : world.contacts()) {
            switch (r.kind) {
            case sc::ContactKind::TriggerEnter: ++enters; break;
            case sc::ContactKind::TriggerStay: ++stays; break;
            case sc::ContactKind::TriggerExit: ++exits; break;
            case sc::ContactKind::CollisionEnter: ++collisions; break;
            }
        }
    }
    long hits() const { return collisions; }
};

template <class World> void runBench(benchmark::State& state) {
    for (auto _ : state) {
        const RunResult r = runOnce<World>();
        state.SetIterationTime(r.perStepUs * kSteps / 1e6);
        state.counters["per_step_us"] = r.perStepUs;
        state.counters["enters"] = double(r.enters);
        state.counters["exits"] = double(r.exits);
        state.counters["collision_enters"] = double(r.hits);
        state.counters["stays"] = double(r.stays);
    }
}

void BM_PlainBullet(benchmark::State& state) { runBench<PlainBulletWorld>(state); }
void BM_PhysicsWorld(benchmark::State& state) { runBench<OurWorld>(state); }

// Rounds alternate between the two so that a slow spell of the machine hits both.
void BM_Ratio(benchmark::State& state) {
    const int rounds = int(state.range(0));
    for (auto _ : state) {
        std::vector<double> plain, ours;
        RunResult p{}, o{};
        for (int i = 0; i < rounds; ++i) {
            p = runOnce<PlainBulletWorld>();
            o = runOnce<OurWorld>();
            plain.push_back(p.perStepUs);
            ours.push_back(o.perStepUs);
        }
        const double mp = median(plain), mo = median(ours);
        state.SetIterationTime((mp + mo) * kSteps * rounds / 1e6);
        state.counters["plain_us"] = mp;
        state.counters["ours_us"] = mo;
        state.counters["ratio"] = mo / mp;
        state.counters["plain_enters"] = double(p.enters);
        state.counters["plain_exits"] = double(p.exits);
        state.counters["ours_enters"] = double(o.enters);
        state.counters["ours_exits"] = double(o.exits);
    }
}

} // namespace

BENCHMARK(BM_PlainBullet)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsWorld)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratio)->Arg(5)->ArgName("rounds")->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
