// Opens a window and draws a small lit scene with fog, a ring, 3D text, a few widgets
// and a test-ad banner. --screenshot FILE --frames N saves a PNG after N frames and
// quits; F12 saves "render_demo.png"; Escape or closing the window quits.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/UiHitTest.h"
#include "platform/render/Window.h"

namespace {

// Builds the matrix as four groups of four: where the shape's x, y and z axes end up, then the
// translation. Each size multiplies a whole axis group, so it stretches along the shape's own axes
// whatever the yaw. At yaw 90, c is 0 and s is 1: x goes to -z with length sx, and z goes to +x
// with length sz.
sc::Mat4 transform(float x, float y, float z, float yawDegrees, float sx, float sy, float sz) {
    float a = yawDegrees * 3.14159265f / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    // Rotation about y (turning from +z towards +x), then scale, then translation.
    return {c * sx, 0, -s * sx, 0, 0, sy, 0, 0, s * sz, 0, c * sz, 0, x, y, z, 1};
}

// Rebuilds the whole frame from its arguments and keeps nothing between calls, so all movement
// comes from t, in seconds. main() adds the quality level and any full-screen ad afterwards.
sc::gfx::RenderFrame buildScene(float t, int width, int height, bool pressed) {
    sc::gfx::RenderFrame f;
    f.camera.position = {0, 4, -14};
    // Looking down by about 12 degrees: a rotation about x.
    float pitch = 12.0f * 3.14159265f / 180.0f;
    // A quaternion in x, y, z, w order holds half the angle: 12 degrees gives sin 6 = 0.105 and
    // cos 6 = 0.995.
    f.camera.rotation = {std::sin(pitch / 2), 0, 0, std::cos(pitch / 2)};
    f.fog = {.enabled = true, .colour = {0.72f, 0.78f, 0.85f, 1}, .start = 15, .end = 70};
    // The horizon takes the fog's colour so that far objects fade into the sky without a visible
    // edge; the fog must be set first.
    f.sky.horizon = f.fog.colour;
    f.light.direction = {-0.4f, -1.0f, 0.6f};
    f.meshes.push_back({.kind = sc::gfx::PrimitiveKind::Plane,
                        .model = transform(0, 0, 20, 0, 12, 1, 12),
                        .colour = {0.45f, 0.5f, 0.42f, 1},
                        .castShadows = false});
    const sc::Color colours[] = {{0.85f, 0.2f, 0.2f, 1}, {0.2f, 0.45f, 0.85f, 1}, {0.9f, 0.75f, 0.2f, 1}};
    for (int i = 0; i < 24; ++i) {
        // Six columns 5 apart, centred on x 0, in four rows 9 apart. Box 8 has column 2 and row 1,
        // so x is 10 - 12.5 = -2.5 and z is 9.
        float x = static_cast<float>(i % 6) * 5.0f - 12.5f, z = static_cast<float>(i / 6) * 9.0f;
        // Heights run from 1 to 5 in a scrambled order: box 8 gives 56 % 5 = 1, so it is 2 high.
        // Its centre then goes at half that, which stands a centred unit cube on y 0.
        float h = 1.0f + static_cast<float>((i * 7) % 5);
        // Each box starts 17 degrees on from the one before and turns 20 degrees a second, a full
        // turn in 18 seconds. Six columns divide evenly by three colours, so each column has one
        // colour.
        f.meshes.push_back(
            {.kind = sc::gfx::PrimitiveKind::Box,
             .model = transform(x, h / 2, z, static_cast<float>(i) * 17.0f + t * 20.0f, 2, h, 2),
             .colour = colours[i % 3]});
    }
    f.meshes.push_back({.kind = sc::gfx::PrimitiveKind::Ring,
                        .model = transform(0, 2.5f, 2, 0, 5, 5, 5),
                        .colour = {1.0f, 0.55f, 0.1f, 1}});
    f.meshes.push_back({.kind = sc::gfx::PrimitiveKind::Sphere,
                        .model = transform(-3, 1, -4, 0, 2, 2, 2),
                        .colour = {0.9f, 0.9f, 0.95f, 1}});
    f.meshes.push_back({.kind = sc::gfx::PrimitiveKind::Cylinder,
                        .model = transform(3, 1, -4, 0, 1, 1, 1),
                        .colour = {0.3f, 0.8f, 0.4f, 1}});
    f.meshes.push_back({.kind = sc::gfx::PrimitiveKind::Capsule,
                        .model = transform(5.5f, 1, -3, 0, 1, 1, 1),
                        .colour = {0.7f, 0.4f, 0.8f, 1}});
    f.texts.push_back({.text = "Siren City",
                       .model = transform(0, 5.8f, 2, 0, 1, 1, 1),
                       .lineHeight = 1.2f,
                       .colour = {1, 1, 1, 1}});

    sc::gfx::Canvas hud{.sortingOrder = 0};
    float w = static_cast<float>(width), h = static_cast<float>(height);
    hud.items.push_back({.id = 1,
                         .rect = {w - 270, 100, 250, 24},
                         .look = sc::gfx::UiImage{.colour = {0.1f, 0.1f, 0.1f, 0.6f}}});
    // Same rectangle as the dark backing before it, which shows where the bar is not filled. The
    // sine runs the fill between 0 and 1 and back in about 6.3 seconds, from one half at t = 0.
    hud.items.push_back({.id = 2,
                         .rect = {w - 270, 100, 250, 24},
                         .look = sc::gfx::UiImage{.colour = {0.2f, 0.85f, 0.3f, 1},
                                                  .fillAmount = 0.5f + 0.5f * std::sin(t)}});
    // Nothing here tests the pointer's place: the button looks pressed while the mouse is held
    // anywhere.
    hud.items.push_back({.id = 3,
                         .rect = {20, h - 80, 220, 60},
                         .look = sc::gfx::UiButton{.colour = {0.95f, 0.95f, 0.95f, 1},
                                                   .label = "Pause",
                                                   .look = pressed ? sc::gfx::ButtonLook::Pressed
                                                                   : sc::gfx::ButtonLook::Normal}});
    hud.items.push_back({.id = 4,
                         .rect = {260, h - 80, 220, 60},
                         .look = sc::gfx::UiButton{.colour = {0.95f, 0.95f, 0.95f, 1},
                                                   .label = "Disabled",
                                                   .look = sc::gfx::ButtonLook::Disabled}});
    hud.items.push_back({.id = 5, .rect = {w - 270, 140, 250, 28}, .look = sc::gfx::UiSlider{.value = 0.7f}});
    hud.items.push_back(
        {.id = 6,
         .rect = {w - 270, 180, 250, 32},
         .look = sc::gfx::UiToggle{.on = true, .label = "Music", .labelColour = {1, 1, 1, 1}}});
    hud.items.push_back({.id = 7,
                         .rect = {w - 190, h - 190, 170, 170},
                         .look = sc::gfx::UiRadar{.markers = {{0.5f, 0.6f, {1, 0.2f, 0.2f, 1}},
                                                              {-1.5f, 0.2f, {1, 0.9f, 0.1f, 1}}}}});
    // Fills once every 4 seconds, then drops to empty: at t = 5 the product is 1.25 and fmod
    // leaves 0.25.
    hud.items.push_back({.id = 8,
                         .rect = {w - 80, 226, 60, 60},
                         .look = sc::gfx::UiImage{.colour = {1, 0.5f, 0.1f, 1},
                                                  .fillAmount = std::fmod(t * 0.25f, 1.0f),
                                                  .fillMethod = sc::gfx::FillMethod::Radial360}});
    hud.items.push_back(
        {.id = 0,
         .rect = {20, 70, w * 0.5f, 100},
         .raycastTarget = false,
         .look = sc::gfx::UiText{.text = "Drive the ambulance through the ring and take the injured "
                                         "person to the hospital before the time runs out.",
                                 .size = 22,
                                 .colour = {1, 1, 1, 1}}});
    f.canvases.push_back(std::move(hud));
    // Ad ids start at 100, clear of the widgets' 0 to 8, so a logged hit id points to one item.
    f.ads.push_back({.kind = sc::gfx::AdKind::Banner, .label = "AdMob banner (test)", .id = 100});
    f.ads.push_back({.kind = sc::gfx::AdKind::Native, .label = "Native small ad (test)", .id = 101});
    return f;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renderer demo"};
    std::string size = "1280x720", screenshot, fullScreenAd = "none";
    int frames = 0, quality = 5;
    bool fullscreen = false, noVsync = false, gles = false;
    app.add_option("--size", size, "window size WxH");
    app.add_flag("--fullscreen", fullscreen);
    app.add_flag("--gles", gles, "an OpenGL ES 3.0 context instead of OpenGL 3.3 core");
    app.add_flag("--no-vsync", noVsync);
    app.add_option("--screenshot", screenshot, "save a PNG after --frames frames and quit");
    app.add_option("--frames", frames, "frames to draw before the screenshot (or before quitting)");
    app.add_option("--ad", fullScreenAd, "full-screen test ad on top")
        ->check(CLI::IsMember({"none", "interstitial", "rewarded"}));
    app.add_option("--quality", quality, "quality level 0..5")->check(CLI::Range(0, 5));
    CLI11_PARSE(app, argc, argv);

    sc::Log log;
    sc::gfx::WindowOptions options{
        .fullscreen = fullscreen, .vsync = !noVsync, .gles = gles, .title = "render_demo"};
    if (!sc::gfx::Window::parseSize(size, options.width, options.height)) {
        log.error("--size '" + size + "' is not WxH, e.g. 1280x720");
        return 2;
    }
    std::string error;
    auto window = sc::gfx::Window::open(options, error);
    if (!window) {
        log.error(error);
        return 1;
    }
    // Needs the context that open() made current. Being declared after window, the renderer is
    // destroyed before it, while the context still exists.
    auto renderer = sc::gfx::Renderer::create(log, error);
    if (!renderer) {
        log.error("renderer: " + error);
        return 1;
    }
    sc::gfx::InputState input;
    // A screenshot without --frames means one frame; with frames at 0 the loop would never reach a
    // last frame and the named file would not be written.
    if (!screenshot.empty() && frames < 1) frames = 1;
    auto start = std::chrono::steady_clock::now();
    int frame = 0;
    bool pressed = false;
    // Frames after the first few (shader compilation, first uploads) give the steady rate.
    constexpr int kWarmUp = 10;
    auto steadyStart = start;
    while (true) {
        // Comes first because it starts the input frame that the queries in this pass read.
        window->pumpEvents(input);
        if (input.closeRequested() || input.pressed(sc::gfx::Key::Escape)) break;
        float t = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
        sc::gfx::RenderFrame scene = buildScene(t, window->width(), window->height(), pressed);
        scene.qualityLevel = quality;
        if (fullScreenAd != "none")
            scene.ads.push_back({.kind = fullScreenAd == "rewarded" ? sc::gfx::AdKind::RewardedVideo
                                                                    : sc::gfx::AdKind::Interstitial,
                                 .label = "Simulated " + fullScreenAd + " ad unit",
                                 .id = 102,
                                 .closeId = 103,
                                 .countdownSeconds = std::max(0.0f, 5.0f - t)});
        // Tests against the scene just built, at the same size it is drawn at, so the hit matches
        // what this frame shows.
        if (input.mousePressed()) {
            auto hit = sc::gfx::UiHitTest::topmost(
                scene.canvases, scene.ads, static_cast<float>(window->width()),
                static_cast<float>(window->height()), input.mouseX(), input.mouseY());
            if (hit) log.info("hit id " + std::to_string(hit->id));
        }
        // Read after the scene is built, so the button's look follows the mouse one frame late.
        pressed = input.mouseHeld();
        renderer->draw(scene, window->width(), window->height());
        ++frame;
        if (frame == kWarmUp) steadyStart = std::chrono::steady_clock::now();
        bool last = frames > 0 && frame >= frames;
        // Saved between draw and swap, since OpenGL leaves the back buffer undefined after a swap.
        // If F12 falls on the last frame of a screenshot run, the file named on the command line
        // wins.
        if ((last && !screenshot.empty()) || input.pressed(sc::gfx::Key::F12)) {
            if (!renderer->saveScreenshot(last && !screenshot.empty() ? screenshot : "render_demo.png",
                                          error))
                log.error(error);
        }
        window->swap();
        if (last) break;
    }
    auto end = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(end - start).count();
    std::printf("%d frames in %.2f s at %dx%d, quality %d", frame, seconds, window->width(), window->height(),
                quality);
    // Needs more than 10 frames, or there is no steady stretch to divide by. With 130 frames and 2
    // seconds since the tenth, it prints 60 fps.
    if (frame > kWarmUp)
        std::printf(": %.1f fps after warm-up",
                    (frame - kWarmUp) / std::chrono::duration<double>(end - steadyStart).count());
    std::printf("\n");
    return 0;
}
