#pragma once
namespace Z::objectives {

// Registers the objectives library's component types (each beside its class, as
// sc::registerType<T>()). Called once, by the game's registerGameTypes().
void registerTypes();

} // namespace Z::objectives
