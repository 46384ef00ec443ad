#include "platform/view/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <utility>

#include "platform/adnetworks/AdNetworksService.h"
#include "platform/audio/BuiltinClips.h"
#include "platform/core/HeapPolicy.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavigationService.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Renderer.h"
#include "platform/render/StaticGeometry.h"
#include "platform/render/Window.h"
#include "platform/ui/UiInputService.h"
#include "platform/view/AdsInspector.h"
#include "platform/view/ConsentDialog.h"
#include "platform/view/LinkOpener.h"
#include "platform/view/SceneRenderer.h"
#include "platform/view/WindowInput.h"

namespace sc {

namespace {

// Frames before the steady rate is measured: shader compilation and first uploads.
constexpr int kWarmUpFrames = 10;

template <class... Args> std::string formatLine(const char* format, Args... args) {
    char line[200];
    std::snprintf(line, sizeof line, format, args...);
    return line;
}

template <class S, class... Args> S& serviceOf(Run& run, Args&&... args) {
    if (S* s = run.service<S>()) return *s;
    return run.addService(std::make_unique<S>(run, std::forward<Args>(args)...));
}

} // namespace

WindowRunner::WindowRunner(const WindowOptions& options, Log& log) : options_(options), log_(log) {}

WindowRunner::~WindowRunner() = default;

std::unique_ptr<WindowRunner> WindowRunner::open(const WindowOptions& options, Log& log, std::string& error) {
    std::unique_ptr<WindowRunner> runner(new WindowRunner(options, log));
    runner->window_ = gfx::Window::open({.width = options.width,
                                         .height = options.height,
                                         .fullscreen = options.fullscreen,
                                         .vsync = options.vsync,
                                         .gles = options.gles},
                                        error);
    if (!runner->window_) return nullptr;
    std::string why;
    runner->renderer_ = gfx::Renderer::create(log, why);
    if (!runner->renderer_) {
        error = "The renderer could not start: " + why;
        return nullptr;
    }
    // The renderer has built every program it draws with.
    gfx::GlProgram::releaseCompiler();
    return runner;
}

std::string WindowRunner::nextScreenshotName() {
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "sirencity-%03d.png", n);
        std::error_code ec;
        if (!std::filesystem::exists(name, ec)) return name;
    }
}

bool WindowRunner::saveScreenshot(const gfx::Renderer& renderer, const std::string& path) {
    std::string error;
    if (!renderer.saveScreenshot(path, error)) {
        log_.error("Screenshot " + path + " not saved: " + error);
        return false;
    }
    log_.info("Screenshot saved: " + path);
    return true;
}

void WindowRunner::backFromFailedLoad(Run& run, SceneRenderer& scene, const Run::FailedSceneLoad& failed) {
    // Back to where the player came from, else to the first scene (the main menu);
    // never to a scene that failed already in this run, so two broken files cannot
    // send the player back and forth.
    failedScenes_.insert(failed.scene);
    std::string back = failed.previous;
    if (back.empty() || failedScenes_.count(back)) {
        auto list = run.sceneProvider() ? run.sceneProvider()->buildList() : std::vector<std::string>{};
        back = list.empty() || failedScenes_.count(list.front()) ? std::string() : list.front();
    }
    std::string text = "The scene \"" + failed.scene + "\" could not be loaded";
    if (!back.empty()) {
        text += "; back to \"" + back + "\"";
        run.loadScene(back);
    }
    log_.error("Window: " + text);
    scene.showNotice(text, kNoticeSeconds);
}

bool WindowRunner::coversScreen(const std::vector<gfx::AdOverlay>& ads) {
    return std::any_of(ads.begin(), ads.end(), [](const gfx::AdOverlay& ad) {
        return ad.kind == gfx::AdKind::Interstitial || ad.kind == gfx::AdKind::RewardedVideo;
    });
}

void WindowRunner::advance(Run& run, const SceneRenderer& scene, float dt) {
    // A full-screen ad takes the screen as it does on a phone: under it the game's frames
    // stop and its sound holds, while the ad counts down and can be closed.
    run.setPaused(Run::PauseReason::FullScreenAd, coversScreen(scene.lastFrame().ads));
    run.frame(dt);
}

void WindowRunner::capture(const gfx::Renderer& renderer, int frame) {
    const int every = std::max(options_.captureEvery, 1);
    if (options_.captureDir.empty() || frame % every != 0) return;
    char name[32];
    std::snprintf(name, sizeof name, "frame-%05d.png", frame / every);
    saveScreenshot(renderer, (std::filesystem::path(options_.captureDir) / name).string());
}

int WindowRunner::play(Run& run) {
    if (run.config().headless)
        log_.warning("The window plays a headless run: it keeps the fixed frame time, not the measured one");
    SceneRenderer& scene = serviceOf<SceneRenderer>(
        run, AdNetworkSettings::load(
                 options_.adsFile.empty() ? AdNetworksService::fileFor(run) : options_.adsFile, log_));
    UiInputService& ui = serviceOf<UiInputService>(run);
    if (options_.askConsent && !run.service<ConsentDialog>())
        run.addService(std::make_unique<ConsentDialog>(run));
    if (!run.service<AdsInspector>()) run.addService(std::make_unique<AdsInspector>(run));
    scene.attach(std::move(renderer_));
    LinkOpener links(log_);
    run.platform().setOpener([&links](const std::string& url) { return links.open(url); });

    // The built-in clips are synthesised on a worker while the first scenes show, so the
    // first play scene finds them made (joined when play() returns).
    std::jthread warming([] { BuiltinClips::warm(); });
    // Navigation meshes build on a worker while the loading frame draws.
    if (auto* navigation = run.service<NavigationService>()) navigation->setBuildOffThread(true);
    gfx::InputState windowInput;
    WindowInput feeder;
    int code = 0, frames = 0;
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start, steadyStart = start;
    SceneSpan span{.name = run.activeSceneName(), .start = start, .steadyStart = start};
    // The start of the frame that asked for a load, while one is asked. (A plain pair, not
    // an optional: GCC 12 under the thread sanitizer takes the optional's time for unset.)
    bool loadIsAsked = false;
    Clock::time_point loadAsked{};
    // A drawn frame is shown (swapped) just before the next frame draws, not at the end of
    // its own: a software rasteriser finishes it on its own threads while the next update
    // runs, where the swap would have made the update wait for it. Screenshots still read
    // the frame just drawn. A scene's first frame is reported when it is really shown.
    bool swapPending = false, drew = false;
    // The scene whose first frame the pending swap shows, when a frame asked for it, and
    // when that frame began (a later frame may ask for the next load before the swap).
    std::string firstShown;
    Clock::time_point firstAsked{};
    const auto present = [&] {
        if (!swapPending) return;
        window_->swap();
        swapPending = false;
        if (firstShown.empty()) return;
        log_.info(formatLine("Scene \"%s\" first shown %.3f s after the frame that asked for it began",
                             firstShown.c_str(),
                             std::chrono::duration<double>(Clock::now() - firstAsked).count()));
        firstShown.clear();
    };
    scene.setBeforeDraw([&] {
        present();
        drew = true;
    });
    while (!run.hasQuit()) {
        const Clock::time_point frameStart = Clock::now();
        window_->pumpEvents(windowInput);
        if (windowInput.closeRequested()) break;
        const int width = window_->width(), height = window_->height();
        ui.setWindowSize(float(width), float(height));
        scene.setViewport(width, height);
        auto* ads = run.service<AdNetworksService>();
        feeder.feed(windowInput, scene.lastFrame().ads, float(width), float(height), run.input(),
                    ads ? &ads->networks() : nullptr);

        const Clock::time_point now = Clock::now();
        // The first frame has no previous one to measure from: it takes a nominal 1/60 s.
        // A fixed frame time makes the run repeat frame for frame (screenshots to compare).
        const float dt = options_.fixedFrameDt > 0 ? options_.fixedFrameDt
                         : frames == 0             ? 1.0f / 60.0f
                                                   : std::chrono::duration<float>(now - last).count();
        last = now;
        run.setPaused(Run::PauseReason::Background, windowInput.inBackground());
        run.setPaused(Run::PauseReason::FocusLost, options_.pauseOnFocusLoss && !windowInput.focused());
        advance(run, scene, dt);
        ++frames;
        if (auto failed = run.takeFailedSceneLoad()) backFromFailedLoad(run, scene, *failed);
        if (frames == kWarmUpFrames) steadyStart = Clock::now();
        if (run.sceneLoadPending() && !loadIsAsked) {
            loadIsAsked = true;
            loadAsked = frameStart;
        }

        // Screenshots read what the frame drew, before the swap.
        if (windowInput.pressed(gfx::Key::F12)) saveScreenshot(*scene.renderer(), nextScreenshotName());
        capture(*scene.renderer(), frames);
        const bool done = options_.frames > 0 && frames >= options_.frames;
        if (done && !options_.screenshot.empty() && !saveScreenshot(*scene.renderer(), options_.screenshot))
            code = 1;
        present(); // a frame that drew nothing shows the last one now
        swapPending = std::exchange(drew, false);
        if (run.activeSceneName() != span.name) {
            // This frame loaded another scene and drew its first picture.
            logSpan(span, frameStart);
            if (loadIsAsked) {
                firstShown = run.activeSceneName();
                firstAsked = loadAsked;
            }
            span = {.name = run.activeSceneName(), .start = frameStart, .steadyStart = frameStart};
            loadIsAsked = false;
            // The load's transient blocks (parsed documents, the old scene) are freed by now.
            HeapPolicy::releaseFree();
        }
        ++span.frames;
        if (span.frames == kWarmUpFrames) {
            span.steadyStart = Clock::now();
            // And again once the scene's first frames have freed what they alone needed
            // (the static shadow map's pass, the first uploads); from here the heap only
            // holds what every frame reuses.
            HeapPolicy::releaseFree();
        }
        for (const std::string& url : links.reap()) run.platform().linkFailed(url);
        if (done || run.platform().quitRequested()) break;
        // Nobody sees a window in the background: no need to spin at full speed.
        if (run.pausedFor(Run::PauseReason::Background))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const Clock::time_point end = Clock::now();
    logSpan(span, end);
    if (const gfx::Renderer* r = scene.renderer()) {
        const gfx::RenderStats stats = r->lastStats();
        log_.info(
            formatLine("Renderer: %d draw calls in the last frame (%d meshes culled), the static shadow "
                       "map drawn %d times in all",
                       stats.drawCalls, stats.culled, stats.staticShadowDraws));
        const gfx::StaticGeometry* merged = scene.staticGeometry();
        log_.info(formatLine("Renderer: %d still meshes merged into %d cells (%d drawn in the last frame)",
                             merged ? merged->meshCount() : 0, merged ? int(merged->cells().size()) : 0,
                             stats.staticCells));
    }
    scene.setBeforeDraw({});
    run.quit();
    run.platform().setOpener({});
    scene.detach(); // the renderer goes while its context is still there

    const double seconds = std::chrono::duration<double>(end - start).count();
    char line[160];
    std::snprintf(line, sizeof line, "%d frames in %.2f s at %dx%d", frames, seconds, window_->width(),
                  window_->height());
    std::string text = line;
    if (frames > kWarmUpFrames) {
        std::snprintf(line, sizeof line, ", %.1f fps after warm-up",
                      (frames - kWarmUpFrames) / std::chrono::duration<double>(end - steadyStart).count());
        text += line;
    }
    log_.info(text);
    return code;
}

void WindowRunner::logSpan(const SceneSpan& span, Clock::time_point end) {
    if (span.frames == 0) return;
    std::string text = formatLine("Scene \"%s\": %d frames in %.2f s", span.name.c_str(), span.frames,
                                  std::chrono::duration<double>(end - span.start).count());
    if (span.frames > kWarmUpFrames)
        text += formatLine(", %.1f fps after warm-up",
                           (span.frames - kWarmUpFrames) /
                               std::chrono::duration<double>(end - span.steadyStart).count());
    log_.info(text);
}

int runWindowed(Run& run, const WindowOptions& options) {
    std::string error;
    auto runner = WindowRunner::open(options, run.log(), error);
    if (!runner) {
        run.log().error(error);
        return WindowRunner::kNoDisplay;
    }
    return runner->play(run);
}

} // namespace sc
