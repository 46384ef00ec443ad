#pragma once
// The command line of `sirencity` (see --help).
#include <cstdint>
#include <optional>
#include <string>

namespace sc {

struct AppOptions {
    bool headless = false;
    std::string scriptFile; // --script: play it with the driver (headless)
    std::string contentDir; // --content: empty = the project's content/
    std::string prefsFile;  // --prefs: empty = the default store
    bool fresh = false;     // --fresh: a temporary empty store
    std::string logFile;
    std::string dumpFile;
    std::string adsFile; // --ads: ad-network behaviour, for the ad networks
    std::string scene;   // --scene: start there instead of build number 0
    uint64_t seed = 0;
    float frameDt = 1.0f / 60.0f;
    bool windowFrameDt = false; // --frame-dt was given: a window run takes it too
    bool checkContent = false;
    // --autoplay: the autopilot plays --levels levels (headless unless a window opens).
    bool autoplay = false;
    int levels = 10;
    // The window (runs without --headless or --script).
    bool fullscreen = false;
    bool gles = false;              // --gles: an OpenGL ES 3.0 context, as on a phone
    bool verbose = false;           // --verbose: a window run's console shows info lines too
    bool pauseOnFocusLoss = false;  // --pause-on-focus-loss
    int width = 1280, height = 720; // --size WxH
    std::string screenshot;         // --screenshot FILE: saved after --frames frames, then quit
    int frames = 0;                 // --frames N: quit after N frames (0: play on)
    int quality = -1;               // --quality N: the renderer's quality level (-1: the default, 5)
};

// Parses the command line. Returns the exit code when the program is done
// (--help, --version: 0; a bad command line: 2, after printing why).
std::optional<int> parseAppOptions(int argc, char** argv, AppOptions& out);

} // namespace sc
