#pragma once
namespace Z::menus {

// Registers the menus library's component types (each beside its class, as
// sc::registerType<T>()). Called once, by the game's registerGameTypes().
void registerTypes();

} // namespace Z::menus
