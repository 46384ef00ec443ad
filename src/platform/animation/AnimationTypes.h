#pragma once
namespace sc::animation {

// Registers the animation library's component types (each beside its class, as
// sc::registerType<T>()). Called once, by the game's registerGameTypes().
void registerTypes();

} // namespace sc::animation
