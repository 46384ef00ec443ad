#pragma once
namespace Z::audio {

// Registers the game audio library's component types (each beside its class, as
// sc::registerType<T>()). Called once, by the game's registerGameTypes().
void registerTypes();

} // namespace Z::audio
