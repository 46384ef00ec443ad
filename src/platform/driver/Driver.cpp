#include "platform/driver/Driver.h"

#include <cstdio>

#include <cstdlib>
#include <utility>

#include "platform/core/Run.h"
#include "platform/driver/ScriptError.h"
#include "platform/driver/ScriptPrefs.h"
#include "platform/driver/StepContext.h"
#include "platform/driver/StepHandler.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace sc {

Driver::Driver(Run& run, const DriverScript& script, DriverOptions options)
    : run_(run), script_(script), options_(std::move(options)) {}

int Driver::play() {
    if (!options_.dumpPath.empty()) {
        dump_.open(options_.dumpPath, std::ios::out | std::ios::trunc);
        if (!dump_) {
            run_.log().error(options_.dumpPath + ": cannot open the dump file");
            return exitScriptError;
        }
    }
    applyPrefs();
    int code = exitOk;
    const auto& steps = script_.steps();
    for (current_ = 0; current_ < steps.size() && !ended_; ++current_) {
        const auto& step = steps[current_];
        StepContext ctx(*this, current_, step.key, step.arg);
        try {
            step.handler->run(ctx);
            if (step.key == "load" && run_.sceneLoadPending()) loadStep_ = current_;
        } catch (const std::exception& e) {
            run_.log().error(script_.stepPlace(current_) + ": " + e.what());
            code = exitScriptError;
            break;
        }
    }
    if (ended_ && current_ < steps.size())
        run_.log().info(script_.name() + ": the run ended at step " + std::to_string(current_ - 1) + "; " +
                        std::to_string(steps.size() - current_) + " step(s) were not run");
    if (crashed_) return exitCrash; // a stand-in crash: nothing quits, nothing is saved
    if (!run_.hasQuit()) run_.quit();
    return failedCode_ ? *failedCode_ : code;
}

void Driver::applyPrefs() {
    if (script_.prefs().empty()) return;
    if (!run_.hasPreferences()) {
        run_.log().warning(script_.name() +
                           ": the run has no preference store; the script's prefs are ignored");
        return;
    }
    PreferenceStore& store = run_.prefs();
    for (const auto& [key, value] : script_.prefs()) setPreference(store, key, value);
    store.save();
}

bool Driver::frame() {
    if (ended_ || run_.hasQuit()) return false;
    for (Key k : pendingKeys_) run_.input().press(k);
    const bool loading = run_.sceneLoadPending();
    run_.frame();
    const std::optional<size_t> loadStep = loading ? std::exchange(loadStep_, std::nullopt) : std::nullopt;
    if (auto failed = run_.takeFailedSceneLoad()) endOnFailedLoad(failed->scene, loadStep);
    // Down in that frame, held for exactly that frame.
    for (Key k : pendingKeys_) run_.input().release(k);
    pendingKeys_.clear();
    if (run_.platform().quitRequested()) {
        run_.log().info(script_.name() + ": the game quit during step " + std::to_string(current_));
        quit();
    }
    return !ended_;
}

void Driver::endOnFailedLoad(const std::string& scene, std::optional<size_t> loadStep) {
    const std::string quoted = "\"" + scene + "\"";
    if (loadStep) {
        // The step asked for the scene, so the step failed, as a step with a bad path does.
        run_.log().error(script_.stepPlace(*loadStep) + ": scene " + quoted + " could not be built");
        failedCode_ = exitScriptError;
    } else {
        // The content is at fault: the start scene, or one the game itself loaded.
        run_.log().error(script_.name() + ": " +
                         (run_.time().frameCount == 1 ? "the start scene " : "scene ") + quoted +
                         " could not be built; the script stops");
        failedCode_ = exitContentError;
    }
    quit();
}

void Driver::writeDump(size_t step, const std::string& key, const Value& arg, const std::string& valueJson) {
    if (!dump_.is_open()) return;
    dump_ << "{\"step\": " << step << ", " << jsonQuote(key) << ": " << arg.toJson()
          << ", \"value\": " << valueJson << "}\n";
    dump_.flush();
}

void Driver::quit() {
    ended_ = true;
    if (!run_.hasQuit()) run_.quit();
}

void Driver::crash() {
    ended_ = true;
    crashed_ = true;
    if (dump_.is_open()) dump_.flush();
    if (options_.crash) {
        options_.crash();
        return;
    }
    // Nothing is saved or destroyed: the process ends here, like a killed one. Only
    // the console's buffered lines go out first, so a reader sees the log up to here.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(exitCrash);
}

} // namespace sc
