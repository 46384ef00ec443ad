// fuzz_scene: the input is a scene file. It is loaded the game's way — a content
// folder whose build list names it, loaded into a fresh headless run with an empty
// store and the runtime services the game's runs have (in the app's order) — then
// played for three frames and unloaded.
// Bad scenes must give error lines, never a crash, a leak or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzScratch.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/animation/AnimationService.h"
#include "platform/audio/AudioService.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavigationService.h"
#include "platform/physics/PhysicsService.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/UiInputService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzScratch& scratch = FuzzScratch::get();
    scratch.clear();
    scratch.put("scenes/Fuzz.scene.json", data, size);
    static const std::string_view buildList = R"({"scenes": ["Fuzz"]})";
    scratch.put("scenes/build.json", buildList.data(), buildList.size());

    sc::Log log;
    log.setConsole(false);
    sc::Run run{log, sc::RunConfig{.frameDt = 0.02f}};
    run.setPreferences(sc::PreferenceStore::openTemporary(log));
    sc::SceneLoader::install(run, sc::ContentFolder(scratch.dir()));
    run.addService(std::make_unique<sc::UiInputService>(run));
    run.addService(std::make_unique<sc::AdNetworksService>(run));
    sc::NavigationService::of(run);
    sc::PhysicsService::of(run);
    sc::AnimationService::of(run);
    sc::AudioService::of(run);
    run.loadScene("Fuzz");
    for (int i = 0; i < 3; ++i) run.frame();
    run.world().unloadScene();
    return 0;
}
