#pragma once
// The executable's one session: builds the log, the run (clock, store, content,
// first scene) from the command line and plays it — the driver's script, the
// content check, the autopilot, the window or the headless demo — then returns
// the exit code.
#include "app/AppOptions.h"
#include "platform/log/Log.h"

namespace sc {

class ContentFolder;
class Run;
class WindowRunner;

class GameApp {
public:
    // Headless runs: the final save failed, the run's progress is not in the store.
    static constexpr int exitNotSaved = 4;

    explicit GameApp(AppOptions options) : options_(std::move(options)) {}
    int run();

private:
    bool startScene(Run& run);
    // --autoplay: the autopilot plays in the window when there is one, else headless.
    int autoplay(Run& run, WindowRunner* window);

    AppOptions options_;
    Log log_;
};

} // namespace sc
