// The peer benchmark's physics world as scene objects with physics components, stepped
// by the run (one 0.02 s frame = one fixed step) through PhysicsService with its contact
// delivery, beside plain Bullet in the same process:
//   BM_PhysicsService  one run frame per step: the vehicle is moved through its object,
//                      then the frame pushes poses, steps, pulls the 200 boxes' poses
//                      into their objects and delivers every report (the trigger
//                      volumes' counter components hear enters, stays and exits).
//   BM_ServiceRatio    plain Bullet and the service interleaved for a few rounds;
//                      ratio = median service / median plain. Goal: 1.2 or less.
#include <benchmark/benchmark.h>

#include "PeerWorld.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsConvert.h"
#include "platform/physics/PhysicsService.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace peer;

// Counts what its trigger volume hears, like the peer's connected area signals.
class TriggerCounter : public sc::Component {
public:
    long* enters = nullptr;
    long* exits = nullptr;
    void onTriggerEnter(const sc::Contact&) override { ++*enters; }
    void onTriggerExit(const sc::Contact&) override { ++*exits; }
};

struct Quiet {
    sc::Log log;
    Quiet() { log.setConsole(false); }
};

struct SceneWorld : Quiet {
    sc::Run run{log, sc::RunConfig{.frameDt = kDt}};
    sc::PhysicsService& physics{run.addService(
        std::make_unique<sc::PhysicsService>(run, sc::PhysicsWorldDef{.gravity = {0, -9.8f, 0}}))};
    sc::Ref<sc::SceneObject> vehicle;
    long enters = 0, exits = 0, stays = 0;

    static sc::Vec3 at(const btVector3& p) { return {p.x(), p.y(), p.z()}; }

    // Built hidden, so that drag and sleeping are set before the body joins the world.
    sc::SceneObject& object(const char* name, sc::Vec3 position) {
        sc::SceneObject& o = run.world().createObject(name);
        o.setActive(false);
        o.setPosition(position);
        return o;
    }
    static sc::BoxCollider& box(sc::SceneObject& o, sc::Vec3 size, bool trigger = false) {
        auto& c = o.addComponent<sc::BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        c.friction = 1.0f;
        return c;
    }

    SceneWorld() {
        sc::SceneObject& ground = object("Ground", {0, -0.5f, 0});
        box(ground, {200, 1, 200});
        ground.setActive(true);
        for (int i = 0; i < 20; ++i)
            for (int j = 0; j < 10; ++j) {
                sc::SceneObject& o = object("Box", at(boxPosition(i, j)));
                auto& rb = o.addComponent<sc::Rigidbody>();
                rb.drag = rb.angularDrag = 0.1f;
                rb.canSleep = false;
                box(o, {1, 1, 1});
                o.setActive(true);
            }
        sc::SceneObject& v = object("Vehicle", {});
        v.addComponent<sc::Rigidbody>().setKinematic(true);
        box(v, {2, 1, 4});
        placeVehicle(v, 0);
        v.setActive(true);
        vehicle = v.ref();
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 5; ++j) {
                sc::SceneObject& o = object("Area", at(triggerPosition(i, j)));
                box(o, {3.6f, 3, 3.6f}, true);
                auto& counter = o.addComponent<TriggerCounter>();
                counter.enters = &enters;
                counter.exits = &exits;
                o.setActive(true);
            }
    }

    static void placeVehicle(sc::SceneObject& v, int k) {
        const sc::PhysicsPose p = vehiclePose(k);
        v.setPosition(p.position);
        v.setRotation(p.rotation);
    }

    void step(int k) {
        placeVehicle(*vehicle, k);
        run.frame();
    }
    long hits() const { return 0; }
};

void BM_PhysicsService(benchmark::State& state) {
    for (auto _ : state) {
        const RunResult r = runOnce<SceneWorld>();
        state.SetIterationTime(r.perStepUs * kSteps / 1e6);
        state.counters["per_step_us"] = r.perStepUs;
        state.counters["enters"] = double(r.enters);
        state.counters["exits"] = double(r.exits);
    }
}

void BM_ServiceRatio(benchmark::State& state) {
    const int rounds = int(state.range(0));
    for (auto _ : state) {
        std::vector<double> plain, ours;
        RunResult p{}, o{};
        for (int i = 0; i < rounds; ++i) {
            p = runOnce<PlainBulletWorld>();
            o = runOnce<SceneWorld>();
            plain.push_back(p.perStepUs);
            ours.push_back(o.perStepUs);
        }
        const double mp = median(plain), mo = median(ours);
        state.SetIterationTime((mp + mo) * kSteps * rounds / 1e6);
        state.counters["plain_us"] = mp;
        state.counters["service_us"] = mo;
        state.counters["ratio"] = mo / mp;
        state.counters["plain_enters"] = double(p.enters);
        state.counters["plain_exits"] = double(p.exits);
        state.counters["service_enters"] = double(o.enters);
        state.counters["service_exits"] = double(o.exits);
    }
}

} // namespace

BENCHMARK(BM_PhysicsService)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServiceRatio)
    ->Arg(5)
    ->ArgName("rounds")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
