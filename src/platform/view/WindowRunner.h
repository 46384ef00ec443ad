#pragma once
// Plays a run in a window: each frame it pumps the window's events into the run's
// input (WindowInput), runs Run::frame with the measured real delta (the run caps it),
// which draws the scene (SceneRenderer, frame step 7), then swaps.
//
// - F12 saves a PNG screenshot in the current folder, "sirencity-NNN.png" with the
//   first free number, and logs its name.
// - `screenshot` with `frames` N saves that file after frame N and quits normally;
//   `frames` alone quits after frame N. The frame rate is logged at the end.
// - Each scene's frames are logged when it ends ("Scene \"GamePlay\": N frames in S s, X fps
//   after warm-up"), and a scene loaded on request logs how long after the start of the
//   frame that asked for it (the frame whose input pressed the button) its first picture
//   was shown ("Scene \"GamePlay\" first shown 0.150 s after the frame that asked for it
//   began").
// - While it plays, the built-in clips are synthesised on a worker and navigation meshes
//   are built off the main thread (NavigationService::setBuildOffThread).
// - Closing the window or the game's PlatformServices::quit() ends the run normally
//   (Run::quit()).
// - Links the game opens go to xdg-open (LinkOpener) while the window runs.
// - The application's background (a phone's, or a minimised window) pauses the run
//   (Run::PauseReason::Background; the store is saved as it goes), and so does a
//   window losing the keyboard focus when `pauseOnFocusLoss` is set. While in the
//   background the loop draws nothing new and sleeps between turns.
// - While the last frame drew a full-screen ad (an interstitial or a rewarded video),
//   the run is paused for it (Run::PauseReason::FullScreenAd): Run::frame plays paused
//   frames, so no game frame runs and the game's sound holds, while the
//   ad clients tick (their callbacks, the game's result handlers among them, run inside
//   that tick) and the window redraws the scene as it stood with the ad over it. Input
//   reaches only the ad. The game's time scale is never touched for this. The first
//   game frame after the ad closes takes its delta from the last paused frame.
//
// - F3 opens and closes the ads inspector (AdsInspector).
// - The first scene of a run whose store has no answer on personalised ads opens the
//   question (ConsentDialog) unless `askConsent` is off.
// - A scene that cannot be built (Run::takeFailedSceneLoad) is said on screen for a
//   few seconds, and the runner loads the scene the player came from, or the first
//   of the build list (the main menu) when there is none or it failed too: the
//   player is never left on an empty screen.
//
// The run must be made with RunConfig::headless false, so it takes the measured delta
// and its ad networks run in real time. The runner adds a SceneRenderer and a
// UiInputService to the run when it has none.
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Run.h"
#include "platform/render/AdOverlay.h"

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
    bool gles = false;             // an OpenGL ES 3.0 context instead of OpenGL 3.3 core
    std::string screenshot;        // saved after `frames` frames, then the run quits
    int frames = 0;                // 0: until the window closes or the game quits
    float fixedFrameDt = 0;        // > 0: each frame advances by it, not by the measured time
    std::string adsFile;           // the ad-network file the run's ad networks read ("" = the project's)
    bool pauseOnFocusLoss = false; // a window without the keyboard focus pauses the game too
    bool askConsent = true;        // ask about personalised ads when the store has no answer
};

class WindowRunner {
public:
    // runWindowed's code when no window could be opened (no display, no OpenGL 3.3 core or ES 3.0).
    static constexpr int kNoDisplay = 4;

    // Opens the window and its renderer. Null with a message for the player in `error`
    // when there is no display or no usable OpenGL.
    static std::unique_ptr<WindowRunner> open(const WindowOptions& options, Log& log, std::string& error);
    ~WindowRunner();

    // Plays until the run quits; returns the exit code (0, or 1 when the requested
    // screenshot could not be written).
    int play(Run& run);

    // Whether any of these ads takes the whole screen (interstitials, rewarded videos).
    static bool coversScreen(const std::vector<gfx::AdOverlay>& ads);
    // The game side of one turn of the loop: the run is paused while the last frame drew
    // a full-screen ad, then plays a frame (a paused one then) with the measured `dt`.
    static void advance(Run& run, const SceneRenderer& scene, float dt);

private:
    using Clock = std::chrono::steady_clock;
    // The frames of one scene, from the frame that loaded it.
    struct SceneSpan {
        std::string name;
        Clock::time_point start{}, steadyStart{};
        int frames = 0;
    };
    static constexpr double kNoticeSeconds = 6.0;

    WindowRunner(const WindowOptions& options, Log& log);
    void logSpan(const SceneSpan& span, Clock::time_point end);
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
