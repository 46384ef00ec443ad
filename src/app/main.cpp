// sirencity: the game's executable (see --help).
#include <csignal>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/QuitOnSignal.h"
#include "game/GameTypes.h"
#include "platform/core/HeapPolicy.h"

int main(int argc, char** argv) {
    // Before any thread starts: the allocator settings hold for every arena.
    sc::HeapPolicy::apply();
    // Past a file-size limit (ulimit -f) a write fails instead of ending the process:
    // the store then reports a failed save like a full disk, and keeps the changes.
    std::signal(SIGXFSZ, SIG_IGN);
    // Before the options: --help lists the registered driver steps.
    sc::registerGameTypes();
    sc::AppOptions options;
    if (auto done = sc::parseAppOptions(argc, argv, options)) return *done;
    const int code = sc::GameApp(std::move(options)).run();
    // Ended by SIGTERM, SIGINT or SIGHUP: the run quit normally (saved, store closed);
    // now the process ends by that signal, as its sender expects.
    if (const int signal = sc::QuitOnSignal::received()) {
        sc::QuitOnSignal::reraise();
        return 128 + signal;
    }
    return code;
}
