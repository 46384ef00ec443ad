#pragma once
// One run of the game: the world (objects and components), the clock, the
// preference store, the log, the random numbers, the run-scoped "static" state,
// the input, device services and the runtime services (physics, audio, ...).
// main() builds one; every test builds its own, so each starts clean. Game code
// that reaches a service statically goes through Run::current().
//
// One frame (Run::frame):
//  1. A scene load requested in the previous frame completes: non-surviving
//     objects are deactivated and destroyed, the new scene is built, services get
//     onSceneLoaded, then sceneLoaded and activeSceneChanged fire (the first scene
//     of the run raises both too, with an empty old name).
//  2. Time advances (unscaled delta capped at 1/3 s; scaled = unscaled x scale);
//     services get onFrameBegin.
//  3. Fixed steps of 0.02 scaled seconds: services' onFixedStep (physics steps,
//     then reports contacts). Time scale 0: no steps.
//  4. Update phase: pending first-frame calls, then every-frame calls.
//  5. Sequences waiting a frame, scaled seconds or real seconds resume when due.
//  6. Animation and the IK pass (services' onAnimation).
//  7. Rendering (services' onRender; window runs only).
//  8. Sequences waiting for the end of the frame resume.
//  9. Deferred destruction; services' onFrameEnd.
// Headless runs use a fixed unscaled delta and a virtual real-time clock that
// advances by it, so runs are deterministic.
//
// Application pause (a phone's background, a full-screen ad over the game): while any
// reason holds (Run::setPaused), frame() plays a paused frame instead. A paused frame
// advances only real time (the game's frame count, scaled and unscaled
// time stand still), gives services onPausedFrame (the ad clients tick, so their
// callbacks, game handlers among them, run there; the window redraws) and clears the
// frame's key presses. No fixed step, update, sequence or animation runs. Pausing saves
// the preference store, as a phone may end a background app without warning. The first
// frame after resuming measures its delta from the last paused frame, capped as always.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Input.h"
#include "platform/core/PlatformServices.h"
#include "platform/core/Random.h"
#include "platform/core/RunService.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace sc {

class Log;
class PreferenceStore;

// Builds a scene into the world by name (the content loader implements it).
class SceneProvider {
public:
    virtual ~SceneProvider() = default;
    // Ordered scene names; the index is the build number.
    virtual std::vector<std::string> buildList() const = 0;
    // Builds the named scene's objects (see World::buildObject / finishBuild).
    // Returns false (after logging why) when it cannot.
    virtual bool buildScene(const std::string& name, World& world) = 0;
};

struct RunConfig {
    bool headless = true;
    float frameDt = 1.0f / 60.0f; // headless fixed unscaled delta
    uint64_t seed = 0;
};

class Run {
public:
    explicit Run(Log& log, RunConfig config = {});
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The run being played (the last one constructed and not yet destroyed).
    static Run& current();
    static bool hasCurrent();

    World& world() { return *world_; }
    Log& log() { return log_; }
    const Time& time() const { return time_; }
    void setTimeScale(float scale);
    float timeScale() const { return time_.timeScale; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    PlatformServices& platform() { return platform_; }
    const RunConfig& config() const { return config_; }

    void setPreferences(std::unique_ptr<PreferenceStore> store);
    PreferenceStore& prefs();
    bool hasPreferences() const { return prefs_ != nullptr; }

    // Run-scoped state for whatever the game calls static or class-wide: one T
    // per run, default-constructed on first use.
    template <class T> T& statics();

    // Runtime services, in the order added.
    template <class S> S& addService(std::unique_ptr<S> service);
    template <class S> S* service() const;

    // Scenes.
    void setSceneProvider(std::unique_ptr<SceneProvider> provider);
    SceneProvider* sceneProvider() const { return provider_.get(); }
    // Requests a load; it completes at the start of the next frame.
    void loadScene(const std::string& name);
    void loadScene(int buildIndex);
    const std::string& activeSceneName() const { return sceneName_; }
    int activeSceneBuildIndex() const;
    bool sceneLoadPending() const { return pendingScene_.has_value(); }
    Event<std::string>& sceneLoaded() { return sceneLoaded_; }
    Event<std::string, std::string>& activeSceneChanged() { return activeSceneChanged_; }

    // One whole frame (a paused frame while the application is paused). dtOverride
    // (window runs) is the measured unscaled delta.
    void frame(std::optional<float> dtOverride = std::nullopt);

    // Why the application is paused; several reasons may hold at once.
    enum class PauseReason : unsigned { Background = 1u, FullScreenAd = 2u, FocusLost = 4u };
    // Sets or clears one reason; services hear onApplicationPause when the run goes from
    // no reason to some, or back.
    void setPaused(PauseReason reason, bool on);
    bool paused() const { return pauseReasons_ != 0; }
    bool pausedFor(PauseReason reason) const { return (pauseReasons_ & unsigned(reason)) != 0; }

    // Normal quit: quit hooks on every component and service, then the final
    // destruction, then the store is saved. Runs once.
    void quit();
    bool hasQuit() const { return quit_; }

private:
    struct StaticsHolder {
        virtual ~StaticsHolder() = default;
    };
    template <class T> struct TypedStatics : StaticsHolder { T value; };

    void completeSceneLoad();
    void advanceTime(std::optional<float> dtOverride);
    void pausedFrame(std::optional<float> dtOverride);

    Log& log_;
    RunConfig config_;
    Time time_;
    Random random_;
    Input input_;
    PlatformServices platform_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unordered_map<std::type_index, std::unique_ptr<StaticsHolder>> statics_;
    std::vector<std::unique_ptr<RunService>> services_;
    std::unique_ptr<SceneProvider> provider_;
    std::optional<std::string> pendingScene_;
    std::string sceneName_;
    Event<std::string> sceneLoaded_;
    Event<std::string, std::string> activeSceneChanged_;
    std::unique_ptr<World> world_;
    Run* previous_ = nullptr;
    bool quit_ = false;
    unsigned pauseReasons_ = 0;
};

template <class T> T& Run::statics() {
    auto& slot = statics_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<TypedStatics<T>>();
    return static_cast<TypedStatics<T>&>(*slot).value;
}

template <class S> S& Run::addService(std::unique_ptr<S> service) {
    S& ref = *service;
    services_.push_back(std::move(service));
    return ref;
}

template <class S> S* Run::service() const {
    for (const auto& s : services_)
        if (auto* typed = dynamic_cast<S*>(s.get())) return typed;
    return nullptr;
}

} // namespace sc
