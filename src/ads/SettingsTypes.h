#pragma once
namespace Z::settings {

// Registers the settings library's data-asset type (ZSettings, beside its class as
// sc::registerType<ZSettings>()). Called once, by the game's registerGameTypes().
void registerTypes();

} // namespace Z::settings
