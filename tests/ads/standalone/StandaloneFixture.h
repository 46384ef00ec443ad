#pragma once
// A run with the simulated ad networks (every AdMob load fills after 0.5 s, a show lasts
// 2 s) and scenes made by code, for the stand-alone AdMob components.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../adapters/AdsFixture.h"
#include "platform/core/Run.h"
#include "platform/core/World.h"

namespace standalone {

struct CodeScenes : sc::SceneProvider {
    std::map<std::string, std::function<void(sc::World&)>> scenes;
    std::vector<std::string> buildList() const override {
        std::vector<std::string> names;
        for (const auto& [name, fn] : scenes) names.push_back(name);
        return names;
    }
    bool buildScene(const std::string& name, sc::World& world) override {
        if (auto it = scenes.find(name); it != scenes.end() && it->second) it->second(world);
        return true;
    }
};

struct Fixture : adtest::AdsFixture {
    CodeScenes* scenes = nullptr;

    explicit Fixture(const sc::AdNetworkSettings& settings = adtest::Uniform()) : AdsFixture(settings) {
        auto provider = std::make_unique<CodeScenes>();
        scenes = provider.get();
        run.setSceneProvider(std::move(provider));
    }

    // Loads `name` (built by `build`) and completes the load.
    void load(const std::string& name, std::function<void(sc::World&)> build = nullptr) {
        scenes->scenes[name] = std::move(build);
        run.loadScene(name);
        run.frame();
    }

    // Live objects named `name`.
    size_t objectsNamed(const std::string& name) const {
        size_t n = 0;
        for (auto& o : const_cast<sc::Run&>(run).world().allObjects())
            if (o && o->name() == name) ++n;
        return n;
    }
};

} // namespace standalone
