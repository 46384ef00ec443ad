#pragma once
namespace sc {
class SceneCheckRegistry;
}

namespace sc::navigation {

// Registers the navigation components' types (each beside its class, as
// sc::registerType<T>()) and their content check. Called once, by the game's
// registerGameTypes().
void registerTypes();

// Beside its check, in NavContentCheck.cpp.
void addSceneChecks(SceneCheckRegistry& registry);

} // namespace sc::navigation
