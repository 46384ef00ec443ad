/*
 * Drives a game from construction to quit, one frame at a time. Each frame finishes a requested
 * scene load, advances the clock, then hands control in turn to the services, the world and its
 * sequences, with destruction near the end. While a pause reason holds, a much shorter frame runs
 * instead. The newest run is also reachable through a global pointer, which handle lookups and
 * sequence waits read, so nested runs must be destroyed in reverse order of construction.
 */
#include "platform/core/Run.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace sc {

namespace {
Run* g_current = nullptr;
} // namespace

namespace detail {
SceneObject* resolveObject(Handle<World> id) { return g_current ? g_current->world().object(id) : nullptr; }
Component* resolveComponent(Handle<World> id) {
    return g_current ? g_current->world().component(id) : nullptr;
}
// Both paths throw. The world serial is compared only for a set id with a current run, so that a
// handle kept from another run gets its own message.
void throwDeadRef(const char* typeName, Handle<World> id) {
    (void)typeName;
    if (id.valid() && g_current && id.world != g_current->world().serial())
        throw SceneError("the reference belongs to another run (world " + std::to_string(id.world) +
                         ", this run's is " + std::to_string(g_current->world().serial()) + ")");
    throw SceneError("the reference is unset or its target was destroyed");
}
void wrongRefType(const char* typeName, const Component& found) {
    assertFailed(__FILE__, __LINE__,
                 std::string("a Ref<") + typeName + "> names a component of type " + found.type().name +
                     "; make the handle with Ref<T>(component) or ref.as<T>()");
}
double scaledTimeNow() { return g_current ? g_current->time().time : 0.0; }
double realTimeNow() { return g_current ? g_current->time().realtimeSinceStartup : 0.0; }
uint64_t frameNow() { return g_current ? g_current->time().frameCount : 0; }
} // namespace detail

Run::Run(Log& log, RunConfig config)
    : log_(log), config_(config), random_(config.seed), platform_(log), previous_(g_current) {
    // The world is built before the global pointer moves, so during its construction
    // Run::current() still means the previous run, if there is one.
    world_ = std::make_unique<World>(*this);
    g_current = this;
}

Run::~Run() {
    // Components are freed first: their destructors may still reach the run, and the
    // world through it (Component::world), so the run names the world until it is gone.
    delete world_.get();
    (void)world_.release();
    // Services and statics go while this run is still current, so their destructors can reach it.
    // Saving comes after them to include any preference they write on the way out.
    services_.clear();
    statics_.clear();
    if (prefs_) prefs_->save();
    g_current = previous_;
}

Run& Run::current() {
    SC_ASSERT(g_current, "no run: construct a sc::Run first");
    return *g_current;
}

bool Run::hasCurrent() { return g_current != nullptr; }

// Negative scales become 0, which stops scaled time and the fixed steps; time cannot run
// backwards.
void Run::setTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

void Run::setPreferences(std::unique_ptr<PreferenceStore> store) { prefs_ = std::move(store); }

PreferenceStore& Run::prefs() {
    SC_ASSERT(prefs_, "the run has no preference store: call Run::setPreferences first");
    return *prefs_;
}

void Run::setSceneProvider(std::unique_ptr<SceneProvider> provider) { provider_ = std::move(provider); }

// The name is checked only when the load completes. A second request before then replaces the
// first.
void Run::loadScene(const std::string& name) { pendingScene_ = name; }

// The index becomes a name at once. With 3 scenes, 2 is the last accepted index and 3 is logged
// and dropped, leaving an earlier pending request as it was. Without a provider the list is empty,
// so no index passes.
void Run::loadScene(int buildIndex) {
    std::vector<std::string> list = provider_ ? provider_->buildList() : std::vector<std::string>{};
    if (buildIndex < 0 || size_t(buildIndex) >= list.size()) {
        log_.error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list (" +
                   std::to_string(list.size()) + " scenes)");
        return;
    }
    pendingScene_ = list[size_t(buildIndex)];
}

int Run::activeSceneBuildIndex() const {
    if (!provider_) return -1;
    auto list = provider_->buildList();
    auto it = std::find(list.begin(), list.end(), sceneName_);
    return it == list.end() ? -1 : int(it - list.begin());
}

void Run::completeSceneLoad() {
    if (!pendingScene_) return;
    std::string name = std::move(*pendingScene_);
    // Cleared before anything is built, so a load requested by the new scene or by a handler below
    // stays pending for the next frame. It also means a rejected name is not tried again each
    // frame.
    pendingScene_.reset();
    if (!provider_) {
        log_.error("Cannot load scene \"" + name + "\": no content is loaded");
        return;
    }
    auto list = provider_->buildList();
    if (std::find(list.begin(), list.end(), name) == list.end()) {
        log_.error("Scene \"" + name + "\" is not in the build list");
        return;
    }
    // Only reached once the name is known to be in the list: a bad request leaves the present
    // scene standing.
    world_->unloadScene();
    std::string old = sceneName_;
    // Set before building, so code that runs during the build already sees the new scene's name.
    sceneName_ = name;
    if (!provider_->buildScene(name, *world_)) {
        log_.error("Scene \"" + name + "\" could not be built");
        failedLoad_ = FailedSceneLoad{name, old};
    }
    for (auto& s : services_) s->onSceneLoaded(name);
    sceneLoaded_.raise(name);
    activeSceneChanged_.raise(old, name);
}

void Run::advanceTime(std::optional<float> dtOverride) {
    // Headless runs ignore a measured delta, which keeps them repeatable.
    float dt = dtOverride && !config_.headless ? *dtOverride : config_.frameDt;
    // A 0.5 s hitch counts as 1/3 s; at time scale 0.5 the scaled delta is then about 0.167 s. A
    // negative measurement counts as 0.
    dt = std::clamp(dt, 0.0f, Time::maxDeltaTime);
    time_.frameCount += 1;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += double(time_.deltaTime);
    time_.realtimeSinceStartup += dt;
}

void Run::frame(std::optional<float> dtOverride) {
    if (quit_) return;
    if (paused()) return pausedFrame(dtOverride);
    completeSceneLoad();
    advanceTime(dtOverride);
    for (auto& s : services_) s->onFrameBegin();

    // The remainder carries over between frames. At 60 frames a second and scale 1, the first
    // frame holds 0.0167 and makes no step, the second reaches 0.0333, makes one and keeps 0.0133;
    // six frames give five steps. The scale is read again before each step, so a service that sets
    // it to 0 stops the rest.
    time_.fixedAccumulator += double(time_.deltaTime);
    // A tiny epsilon keeps 0.02-second frames from drifting a step late.
    while (time_.timeScale > 0 && time_.fixedAccumulator + 1e-9 >= Time::fixedDeltaTime) {
        time_.fixedAccumulator -= Time::fixedDeltaTime;
        time_.fixedTime += Time::fixedDeltaTime;
        for (auto& s : services_) s->onFixedStep(Time::fixedDeltaTime);
    }

    world_->firstFramePass();
    world_->framePass();
    world_->sequences().resumeDue(time_.frameCount, time_.time, time_.realtimeSinceStartup);
    for (auto& s : services_) s->onAnimation();
    for (auto& s : services_) s->onRender();
    world_->sequences().resumeEndOfFrame();
    // Comes after the end-of-frame sequences, so what they ask to destroy goes in this same frame.
    world_->flushDestroyed();
    for (auto& s : services_) s->onFrameEnd();
    input_.beginFrame();
}

void Run::setPaused(PauseReason reason, bool on) {
    const bool was = paused();
    // Reasons are bits: with Background and FullScreenAd both set (3), clearing Background leaves
    // 2, so the run stays paused and services hear nothing.
    pauseReasons_ = on ? (pauseReasons_ | unsigned(reason)) : (pauseReasons_ & ~unsigned(reason));
    if (was == paused() || quit_) return;
    // What the player has done so far must survive the app being ended in the background.
    if (paused() && prefs_) prefs_->save();
    for (auto& s : services_) s->onApplicationPause(paused());
}

void Run::pausedFrame(std::optional<float> dtOverride) {
    if (quit_) return;
    float dt = dtOverride && !config_.headless ? *dtOverride : config_.frameDt;
    // Real time goes on in full while paused: the ad clients' clocks and real-time waits
    // count it. Only game deltas are capped.
    time_.realtimeSinceStartup += std::max(dt, 0.0f);
    for (auto& s : services_) s->onPausedFrame();
    input_.beginFrame();
}

void Run::quit() {
    if (quit_) return;
    // Set before the hooks, so a hook that calls quit() again returns at once.
    quit_ = true;
    world_->quit();
    for (auto& s : services_) s->onQuit();
    // Final destruction: everything, the surviving objects included.
    world_->unloadScene();
    // Unloading spares the surviving roots, so they are destroyed one by one here; the flush below
    // then carries out the deferred destruction.
    for (auto& r : world_->survivingRoots())
        if (SceneObject* o = r.get()) world_->destroy(*o);
    world_->flushDestroyed();
    // Saved last, so preferences written by quit hooks or during destruction are kept.
    if (prefs_) prefs_->save();
}

} // namespace sc
