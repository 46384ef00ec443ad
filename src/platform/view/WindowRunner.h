#pragma once
// Plays a run in a window: each frame it pumps the window's events into the run's
// input (WindowInput), runs Run::frame with the measured real delta (the run caps it),
// which draws the scene (SceneRenderer, frame step 7), then swaps.
//
// - F12 saves a PNG screenshot in the current folder, "sirencity-NNN.png" with the
//   first free number, and logs its name.
// - `screenshot` with `frames` N saves that file after frame N and quits normally;
//   `frames` alone quits after frame N. The frame rate is logged at the end.
// - Closing the window or the game's PlatformServices::quit() ends the run normally
//   (Run::quit()).
// - Links the game opens go to xdg-open (LinkOpener) while the window runs.
// - A scene that cannot be built (Run::takeFailedSceneLoad) is said on screen for a
//   few seconds, and the runner loads the scene the player came from, or the first
//   of the build list (the main menu) when there is none or it failed too: the
//   player is never left on an empty screen.
//
// The run must be made with RunConfig::headless false, so it takes the measured delta
// and its ad networks run in real time. The runner adds a SceneRenderer and a
// UiInputService to the run when it has none.
#include <memory>
#include <set>
#include <string>

#include "platform/core/Run.h"

namespace sc {

class Log;
class SceneRenderer;

namespace gfx {
class Window;
class Renderer;
} // namespace gfx

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    std::string screenshot; // saved after `frames` frames, then the run quits
    int frames = 0;         // 0: until the window closes or the game quits
    std::string adsFile;    // the ad-network file the run's ad networks read ("" = the project's)
};

class WindowRunner {
public:
    // runWindowed's code when no window could be opened (no display, no OpenGL 3.3).
    static constexpr int kNoDisplay = 4;

    // Opens the window and its renderer. Null with a message for the player in `error`
    // when there is no display or no usable OpenGL.
    static std::unique_ptr<WindowRunner> open(const WindowOptions& options, Log& log, std::string& error);
    ~WindowRunner();

    // Plays until the run quits; returns the exit code (0, or 1 when the requested
    // screenshot could not be written).
    int play(Run& run);

private:
    static constexpr double kNoticeSeconds = 6.0;

    WindowRunner(const WindowOptions& options, Log& log);
    void backFromFailedLoad(Run& run, SceneRenderer& scene, const Run::FailedSceneLoad& failed);
    bool saveScreenshot(const gfx::Renderer& renderer, const std::string& path);
    static std::string nextScreenshotName();

    WindowOptions options_;
    Log& log_;
    std::unique_ptr<gfx::Window> window_;
    std::unique_ptr<gfx::Renderer> renderer_; // until play() hands it to the SceneRenderer
    std::set<std::string> failedScenes_;      // scenes of this run that could not be built
};

// Opens a window and plays the run in it. Returns WindowRunner::kNoDisplay (after
// logging why) when no window can be opened, so the caller can play headless instead.
int runWindowed(Run& run, const WindowOptions& options);

} // namespace sc
