#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>

#include "app/HeadlessDemo.h"
#include "app/QuitOnSignal.h"
#include "app/RunServices.h"
#include "app/autopilot/Autopilot.h"
#include "platform/audio/OpenAlOutput.h"
#include "platform/content/ContentCheck.h"
#include "platform/content/ContentFolder.h"
#include "platform/content/SceneLoader.h"
#include "platform/core/Run.h"
#include "platform/driver/Driver.h"
#include "platform/driver/DriverScript.h"
#include "platform/driver/ScriptError.h"
#include "platform/graphics/RenderSettings.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/view/WindowRunner.h"

namespace sc {

int GameApp::run() {
    if (!options_.logFile.empty() && !log_.openFile(options_.logFile)) {
        log_.error(options_.logFile + ": cannot open the log file");
        return 2;
    }
    // The autopilot's lines are this run's output; the game's own log goes to --log.
    if (options_.autoplay) log_.setConsole(false);
    ContentFolder folder = options_.contentDir.empty() ? ContentFolder() : ContentFolder(options_.contentDir);
    if (options_.checkContent) return checkContent(folder, log_);

    // The script is read and checked whole before anything runs.
    std::optional<DriverScript> script;
    if (!options_.scriptFile.empty()) {
        try {
            script.emplace(DriverScript::fromFile(options_.scriptFile));
        } catch (const ScriptError& e) {
            log_.error(e.what());
            return Driver::exitScriptError;
        }
    } else if (!options_.dumpFile.empty()) {
        log_.warning("--dump writes the steps of a --script; without one it stays empty");
    }

    bool headless = options_.headless || script;
    std::unique_ptr<WindowRunner> window;
    if (!headless) {
        // A player's window run: the ad networks' and the game's chatter stays in the
        // log file, the console shows what went wrong. Headless and scripted runs keep
        // every line on the console.
        const bool quiet = !options_.verbose;
        if (quiet) {
            log_.setConsoleLevel(LogLevel::Warning);
            OpenAlOutput::setBackendQuiet(true);
        }
        std::string error;
        window = WindowRunner::open(
            {.width = options_.width,
             .height = options_.height,
             .fullscreen = options_.fullscreen,
             .gles = options_.gles,
             .screenshot = options_.screenshot,
             .frames = options_.screenshot.empty() ? options_.frames : std::max(options_.frames, 1),
             .fixedFrameDt = options_.windowFrameDt ? options_.frameDt : 0.0f,
             .adsFile = options_.adsFile,
             .pauseOnFocusLoss = options_.pauseOnFocusLoss,
             // A store thrown away at the end keeps no answer: --fresh runs are not asked.
             .askConsent = !options_.fresh},
            log_, error);
        if (!window) {
            log_.setConsoleLevel(LogLevel::Info);
            OpenAlOutput::setBackendQuiet(false);
        }
        if (!window && options_.autoplay)
            std::fprintf(stderr, "%s: the autopilot plays headless\n", error.c_str());
        else if (!window)
            log_.warning(error + ": running the headless demo instead");
    } else if (!options_.screenshot.empty()) {
        log_.warning("--screenshot needs a window; this run has none");
    }

    Run run(log_, RunConfig{.headless = !window, .frameDt = options_.frameDt, .seed = options_.seed});
    if (options_.fresh)
        run.setPreferences(PreferenceStore::openTemporary(log_));
    else
        run.setPreferences(PreferenceStore::open(
            options_.prefsFile.empty() ? PreferenceStore::defaultPath() : options_.prefsFile, log_));
    if (options_.quality >= 0) RenderSettings::of(run).setQualityLevel(options_.quality);
    SceneLoader::install(run, folder);
    addRunServices(run, options_.adsFile);
    if (!startScene(run)) return 2;
    // Last of the services, so that a signal ends the frame it arrives in. Installed
    // after the window opened: it replaces the window library's own handlers.
    run.addService(std::make_unique<QuitOnSignal>(run));
    QuitOnSignal::install();

    int code = 0;
    if (script)
        code = Driver(run, *script, {.dumpPath = options_.dumpFile}).play();
    else if (options_.autoplay)
        code = autoplay(run, window.get());
    else if (window)
        code = window->play(run);
    else
        code = HeadlessDemo(options_.frames > 0 ? options_.frames : HeadlessDemo::defaultFrames).play(run);
    // The run has quit, so the final save is done. A headless run is a tool's or a
    // test's: it says that the run's progress did not reach the file (the error was
    // logged when saving first failed). A store read-only on purpose has lost nothing.
    if (code == 0 && !window && run.prefs().lostChanges()) code = exitNotSaved;
    return code;
}

int GameApp::autoplay(Run& run, WindowRunner* window) {
    auto print = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    Autopilot& pilot =
        run.addService(std::make_unique<Autopilot>(run, AutopilotConfig{.levels = options_.levels}, print));
    const auto start = std::chrono::steady_clock::now();
    int code = 0;
    if (window) {
        code = window->play(run);
    } else {
        while (!pilot.finished() && !run.platform().quitRequested()) run.frame();
        run.quit();
    }
    if (!pilot.finished()) pilot.stop("the game ended before the autopilot");
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    log_.info("Autopilot: " + std::to_string(run.time().frameCount) + " frames in " + std::to_string(wall) +
              " s of wall time");
    return code != 0 ? code : pilot.exitCode();
}

bool GameApp::startScene(Run& run) {
    if (options_.scene.empty()) {
        run.loadScene(0);
        return true;
    }
    auto list = run.sceneProvider()->buildList();
    if (std::find(list.begin(), list.end(), options_.scene) == list.end()) {
        log_.error("--scene: scene \"" + options_.scene + "\" is not in the build list");
        return false;
    }
    run.loadScene(options_.scene);
    return true;
}

} // namespace sc
