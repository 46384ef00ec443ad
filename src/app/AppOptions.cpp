/*
 * Turns the command line into an AppOptions and tells the caller whether to go on. Options are
 * bound to fields of o, so CLI11 writes them during the parse, and a field whose option is absent
 * keeps the value it came with. Ranges and forbidden combinations are declared next to the
 * options, so they are refused here, before the program starts its work. An empty result means
 * run; a number means stop with that exit code. In the second case o may be partly filled and
 * should not be used.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

#include <cmath>

#include "platform/core/Time.h"
#include "platform/driver/StepRegistry.h"
#include "platform/render/Window.h"

namespace sc {

namespace {
// CLI11's ranges let NaN through (every comparison with it is false): numbers that
// are not finite are refused first, for every numeric option that takes a fraction.
const CLI::Validator finiteNumber(
    [](std::string& text) -> std::string {
        double d = 0;
        // An empty answer means the text is accepted. "nan" and "inf" are refused here, while text
        // that is no number at all, such as "abc", passes on purpose: the option's later checks
        // and conversion report it in their own words.
        if (CLI::detail::lexical_cast(text, d) && !std::isfinite(d))
            return "'" + text + "' is not a finite number";
        return {};
    },
    "FINITE");

// The steps this binary's driver knows, from its registry (docs/driver.md describes each).
std::string scriptSteps() {
    std::string out;
    // The separator goes in front of every key but the first, so keys a and b give "a, b". The
    // list is read when the options are set up, so it names the steps registered by then.
    for (const auto& key : StepRegistry::instance().keys()) out += (out.empty() ? "" : ", ") + key;
    return "Script steps (docs/driver.md): " + out +
           ".\n{\"ad\": {\"network\": N, \"format\": F, \"event\": E}} forces an event on a simulated ad "
           "client; {\"adstate\": LABEL}\ndumps what every client has loaded and on screen, its requests "
           "and its last event.\n";
}

} // namespace

std::optional<int> parseAppOptions(int argc, char** argv, AppOptions& o) {
    CLI::App app{"Siren City: a driving game. Without a window it runs headless."};
    app.set_version_flag("--version", std::string("sirencity ") + SC_VERSION);
    // Plain text that nothing ties to the code applying it: when an exit code or a size limit
    // changes elsewhere, it has to be changed here by hand.
    app.footer(
        scriptSteps() +
        "Without --headless or --script the game opens a window; with no display it says so and runs the\n"
        "headless demo instead. F12 in the window saves sirencity-NNN.png in the current folder.\n"
        "Exit codes: 0 done; 1 --check-content found problems, the --screenshot could not be written or\n"
        "--autoplay did not win every level;\n"
        "2 bad command line, bad script or a script step that failed (unknown path, ...); 3 a script's\n"
        "crash step ended the process; 4 a headless run's final save failed (the run's progress is not in\n"
        "the store; a store kept read-only because another Siren City holds it or its folder cannot be\n"
        "written is not a failure); 128+N the run was ended by signal N (SIGHUP 129, SIGINT 130,\n"
        "SIGTERM 143), after quitting as a normal quit does: saved, store closed.\n"
        "A scene that cannot be built (file missing, unreadable, not JSON) ends a headless run: exit 2 when "
        "a\n"
        "script's load step asked for it, 1 when it is the start scene or one the game loaded; a window "
        "says\n"
        "so on screen and goes back to the previous scene or the main menu.\n"
        "Limits: a script, scene or resource file up to 64 MiB, a clip 32 MiB, a sprite 16 MiB (larger ones\n"
        "are refused unread); numeric options must be finite numbers.");
    app.add_flag("--headless", o.headless, "Run without a window: fixed frame time, virtual real-time clock");
    // The file's existence is not checked here, unlike for --content and --ads, so a wrong name
    // gets through the parse and only shows when the script is opened.
    app.add_option("--script", o.scriptFile, "Play this driver script (JSON) headless, then quit")
        ->type_name("FILE");
    app.add_option("--content", o.contentDir,
                   "Read content from this folder instead of the project's content/")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    auto* prefs = app.add_option("--prefs", o.prefsFile, "Keep the preferences in this file")
                      ->type_name("FILE")
                      ->check(CLI::Validator(
                          [](std::string& file) {
                              return file.empty()
                                         ? std::string("an empty name is no file (--fresh keeps nothing)")
                                         : std::string();
                          },
                          "", "not empty"));
    auto* fresh = app.add_flag("--fresh", o.fresh, "Start with an empty preference store that keeps nothing");
    // The exclusion works both ways, so this one call refuses the pair in whichever order it is
    // typed.
    prefs->excludes(fresh);
    app.add_option("--log", o.logFile, "Also write the log to this file")->type_name("FILE");
    app.add_option("--dump", o.dumpFile, "Write one JSON line per query or state step of the script")
        ->type_name("FILE");
    app.add_option("--seed", o.seed, "Seed of the run's random numbers")->type_name("N");
    // The callback records that the option was given, which the value cannot show, since typing
    // the default leaves frameDt looking untouched. The lower bound of 0.0001 s rules out zero and
    // negative steps, with which game time would stand still or run backwards; the upper one is
    // the largest step Time allows.
    app.add_option("--frame-dt", o.frameDt,
                   "Frame time of headless runs in seconds (default 1/60); given to a window run, every "
                   "frame advances by it whatever time it took, so its screenshots repeat")
        ->each([&o](const std::string&) { o.windowFrameDt = true; })
        ->type_name("S")
        ->check(finiteNumber)
        ->check(CLI::Range(1e-4f, Time::maxDeltaTime));
    app.add_option("--scene", o.scene, "Start at this scene instead of build number 0")->type_name("NAME");
    app.add_flag("--check-content", o.checkContent,
                 "Check every scene and resource of the content folder, list the problems, exit 1 if any");
    auto* autoplay =
        app.add_flag("--autoplay", o.autoplay,
                     "Let the autopilot play: level after level from the main menu, printing a line "
                     "per level and a summary; exit 0 when every level was won. In a window unless "
                     "--headless or no display; the game's log goes to --log only");
    // Because of needs, --levels without --autoplay is an error rather than a setting without
    // effect. Both ends of the range are allowed, so 1 passes and 0 is refused.
    app.add_option("--levels", o.levels, "Rescue levels the autopilot plays (default 10)")
        ->type_name("N")
        ->check(CLI::Range(1, 100000))
        ->needs(autoplay);
    // Exclusion by name looks among the options added so far and throws when it finds none, so
    // --script and --check-content must be declared above these two lines.
    autoplay->excludes("--script");
    autoplay->excludes("--check-content");
    app.add_option("--ads", o.adsFile,
                   "Ad-network behaviour file for the simulated ad networks (default: "
                   "content/ads/networks.json, where every ad fills, in headless runs; "
                   "content/ads/networks-live.json, which misses fills as real networks do, in a window)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    app.add_flag("--fullscreen", o.fullscreen, "Play in a desktop-sized borderless window");
    app.add_flag("--gles", o.gles,
                 "Render through an OpenGL ES 3.0 context, as a phone does, instead of OpenGL 3.3 core");
    app.add_flag("--verbose", o.verbose,
                 "In a window, print every log line (by default the console shows warnings and errors only; "
                 "--log keeps everything)");
    app.add_flag("--pause-on-focus-loss", o.pauseOnFocusLoss,
                 "Pause the game while its window does not have the keyboard focus (a minimised window "
                 "always pauses it)");
    // One text fills two fields, so this option runs a function instead of being bound to a
    // variable: 1280x720 gives width 1280 and height 720. A size that cannot be read is thrown as
    // CLI11's own validation error, so it ends in the catch below like any other bad value.
    app.add_option_function<std::string>(
           "--size",
           [&o](const std::string& size) {
               if (!gfx::Window::parseSize(size, o.width, o.height))
                   throw CLI::ValidationError("--size", "'" + size + "' is not WxH, e.g. 1280x720");
           },
           "Window size in pixels (default 1280x720)")
        ->type_name("WxH");
    // Not tied to --frames by needs, so the parse accepts it alone.
    app.add_option("--screenshot", o.screenshot, "Save a PNG of the window after --frames frames, then quit")
        ->type_name("FILE");
    app.add_option("--quality", o.quality,
                   "Renderer quality level, 0 (fastest: no shadows, the 3D at half resolution) to 5 (the "
                   "default: shadows, full resolution)")
        ->type_name("N")
        ->check(CLI::Range(0, 5));
    // PositiveNumber refuses 0 as well as negative counts.
    app.add_option("--frames", o.frames, "Quit after this many frames (window or headless demo)")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also throws for --help and --version, so they arrive here too. The exit call
        // prints the fitting text and returns 0 for those two, which is kept. Its codes for real
        // errors differ by kind, for example 105 for a failed validation, and are all folded into
        // the 2 that the footer promises.
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    // Empty rather than 0, because 0 already means stop with success, as after --help.
    return std::nullopt;
}

} // namespace sc
