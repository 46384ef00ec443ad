#pragma once
namespace sc::graphics {

// Registers the graphics library's component types (each beside its class, as
// sc::registerType<T>()). Called once, by the game's registerGameTypes().
void registerTypes();

} // namespace sc::graphics
