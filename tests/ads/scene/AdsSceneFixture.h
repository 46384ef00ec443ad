#pragma once
// A run for scene components that talk to the ads manager: a temporary store, the simulated
// ad networks (every network fills after 0.5 s of real time unless told otherwise, a show
// lasts 2 s), scenes made by code, and the captured log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../AdTestKit.h"
#include "ads/AdsManager.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/ValueResolver.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "testsupport/CodeScenes.h"

namespace adscene {

using adtest::QuietLog;
using adtest::Uniform;

using testsupport::CodeScenes;

struct Fixture {
    QuietLog log;
    sc::Run run;
    sc::AdNetworks& hub;
    CodeScenes* scenes = nullptr;

    explicit Fixture(const sc::AdNetworkSettings& settings = Uniform())
        : run(log), hub(run.addService(std::make_unique<sc::AdNetworksService>(run, settings)).networks()) {
        run.setPreferences(sc::PreferenceStore::openTemporary(log));
        scenes = &CodeScenes::install(run);
    }

    Z::AdsManager& ads() { return *Z::AdsManager::Instance(); }
    sc::PreferenceStore& prefs() { return run.prefs(); }

    sc::SceneObject& object(const std::string& name, bool active = true) {
        sc::SceneObject& o = run.world().createObject(name);
        o.setActive(active);
        return o;
    }
    // Loads `name` (built by `build`) and completes the load.
    void load(const std::string& name, std::function<void(sc::World&)> build = nullptr) {
        scenes->scenes[name] = std::move(build);
        run.loadScene(name);
        run.frame();
    }

    // Headless frames of 1/60 s for `seconds` of the run's (virtual) real time.
    void runFor(double seconds) {
        const int frames = int(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) run.frame();
    }

    std::vector<std::string> lines() const { return log.capturedTexts(); }
    size_t mark() const { return lines().size(); }
    std::vector<std::string> linesFrom(size_t from) const {
        auto all = lines();
        return {all.begin() + long(std::min(from, all.size())), all.end()};
    }
    size_t count(const std::string& text) const { return log.count(text); }
    // The lines from `from` on that start with one of `prefixes`.
    std::vector<std::string> linesStartingWith(size_t from, const std::vector<std::string>& prefixes) const {
        std::vector<std::string> out;
        for (const auto& l : linesFrom(from))
            for (const auto& p : prefixes)
                if (l.rfind(p, 0) == 0) {
                    out.push_back(l);
                    break;
                }
        return out;
    }
    nlohmann::json state(const char* network) const { return hub.stateJson()[network]; }
    void force(const char* network, const char* format, const char* event) {
        ASSERT_EQ(hub.forceEvent(network, format, event), "");
    }
};

// Calls a registered parameterless method of `target` by name, as a bound button does.
inline void CallByName(sc::Component& target, const std::string& method) {
    struct NoRefs : sc::ValueResolver {
        sc::Ref<sc::SceneObject> resolveObject(std::string_view) override { return {}; }
    } resolver;
    for (const auto& m : target.type().methods) {
        if (m.name != method) continue;
        std::function<void()> call;
        ASSERT_EQ(m.bind(target, std::span<const sc::Value>(), resolver, call), "");
        call();
        return;
    }
    FAIL() << "no method " << method << " on " << target.type().fullName;
}

} // namespace adscene
