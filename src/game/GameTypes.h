#pragma once
namespace sc {

// Registers every component type, data-asset type, content check and driver step of
// the runtime's and the game's libraries, each library through its registerTypes(), in
// one fixed order (the order --help lists the steps in). Scenes, scripts and content
// checks find only what is registered, so the app, the tests, the benchmarks and the
// fuzz targets call this before their first run. Calls after the first do nothing.
void registerGameTypes();

} // namespace sc
