/*
 * Answers a run's scene requests from a map of functions, which a test may go on filling after
 * install.
 */
#include "testsupport/CodeScenes.h"

#include <memory>

namespace testsupport {

std::vector<std::string> CodeScenes::buildList() const {
    std::vector<std::string> names;
    for (const auto& [name, build] : scenes) names.push_back(name);
    return names;
}

bool CodeScenes::buildScene(const std::string& name, sc::World& world) {
    const auto it = scenes.find(name);
    if (it == scenes.end()) return false;
    if (it->second) it->second(world);
    return true;
}

CodeScenes& CodeScenes::install(sc::Run& run) {
    auto provider = std::make_unique<CodeScenes>();
    // Taken before the move, which leaves provider null; the object itself stays where it is, so
    // the reference remains valid.
    CodeScenes& scenes = *provider;
    run.setSceneProvider(std::move(provider));
    return scenes;
}

} // namespace testsupport
