#pragma once
namespace sc {
class StepRegistry;
}

namespace Z::framework {

// Registers the framework library's component types (each beside its class, as
// sc::registerType<T>()) and its "results" driver step. Called once, by the game's
// registerGameTypes().
void registerTypes();

// Beside its step, in LevelResults.cpp.
void addResultsStep(sc::StepRegistry& registry);

} // namespace Z::framework
