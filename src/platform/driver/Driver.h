#pragma once
// The scripted headless driver: plays a DriverScript against a run.
//
//   Driver driver(run, script, {.dumpPath = "out.jsonl"});
//   int exitCode = driver.play();
//
// play() sets and saves the script's prefs, then runs the steps in order, each
// through its handler (StepRegistry.h). The end of the script is a normal quit
// (Run::quit, which saves the store): exit 0. A step that fails (unknown path,
// missing component, a value of the wrong type) is logged as
// "<file>: step <i> ("<key>"): <what>" and ends the script with a normal quit:
// exit 2. The game asking to quit (PlatformServices::quit) ends the run after that
// frame; the steps left are not run, exit 0. A "crash" step flushes the dump and
// ends the process at once, saving nothing (exit code 3).
//
// A scene that cannot be built (Run::takeFailedSceneLoad) ends the script with a
// normal quit, the scene named: exit 2 when a `load` step asked for it (logged as
// that step's failure), exit 1 when it was the start scene or one the game loaded.
//
// Frames: every frame a step runs goes through frame(): keys asked for with
// pressForNextFrame are down in that frame and held for exactly that frame.
//
// Dump (--dump FILE): one JSON line per query or state step (and any step that
// calls StepContext::dump), written and flushed as the step runs:
//   {"step": i, "<key>": <the step's argument as in the script>, "value": V}
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/driver/DriverScript.h"

namespace sc {

class Run;

struct DriverOptions {
    std::string dumpPath = {}; // empty: no dump
    // What a "crash" step does after the dump is flushed. Empty: std::_Exit(exitCrash).
    // Tests put a stand-in here; the script then stops without quitting and
    // play() returns exitCrash.
    std::function<void()> crash = {};
};

class Driver {
public:
    static constexpr int exitOk = 0;
    static constexpr int exitContentError = 1;
    static constexpr int exitScriptError = 2;
    static constexpr int exitCrash = 3;

    Driver(Run& run, const DriverScript& script, DriverOptions options = {});
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    int play();

    // --- what step handlers use, through StepContext ---
    Run& run() { return run_; }
    const DriverScript& script() const { return script_; }
    // Runs one frame. Returns false (and runs nothing) once the run has ended.
    bool frame();
    // True once the run quit (a quit step, the game's own quit) or crashed.
    bool ended() const { return ended_; }
    void pressForNextFrame(Key key) { pendingKeys_.push_back(key); }
    void writeDump(size_t step, const std::string& key, const Value& arg, const std::string& valueJson);
    void quit();
    void crash();

private:
    void applyPrefs();
    void endOnFailedLoad(const std::string& scene, std::optional<size_t> loadStep);

    Run& run_;
    const DriverScript& script_;
    DriverOptions options_;
    std::ofstream dump_;
    std::vector<Key> pendingKeys_;
    size_t current_ = 0;
    std::optional<size_t> loadStep_; // the `load` step whose scene loads in the next frame
    std::optional<int> failedCode_;  // set when a scene could not be built
    bool ended_ = false;
    bool crashed_ = false;
};

} // namespace sc
