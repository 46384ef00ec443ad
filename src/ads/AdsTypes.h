#pragma once
namespace Z::ads {

// Registers the ads library's component types (each beside its class, as
// sc::registerType<T>()). Called once, by the game's registerGameTypes().
void registerTypes();

} // namespace Z::ads
