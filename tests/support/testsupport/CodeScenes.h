#pragma once
// Scenes made by code, for tests: each name maps to a function that creates the
// scene's objects. A name mapped to an empty function is a scene with nothing in it;
// a name not in the map cannot be built (the run logs it as an error).
//
//   auto scenes = std::make_unique<testsupport::CodeScenes>();
//   scenes->scenes["GamePlay"] = [](sc::World& w) { w.createObject("Truck"); };
//   run.setSceneProvider(std::move(scenes));
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Run.h"

namespace testsupport {

class CodeScenes : public sc::SceneProvider {
public:
    // By name; the build list is the names in order.
    std::map<std::string, std::function<void(sc::World&)>> scenes;

    std::vector<std::string> buildList() const override;
    bool buildScene(const std::string& name, sc::World& world) override;

    // Gives the run a new, empty provider and returns it (owned by the run).
    static CodeScenes& install(sc::Run& run);
};

} // namespace testsupport
