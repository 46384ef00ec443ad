#pragma once
// The executable's one session: builds the log, the run (clock, store, content,
// first scene) from the command line and plays it — the driver's script, the
// content check or the headless demo — then returns the exit code.
#include "app/AppOptions.h"
#include "platform/log/Log.h"

namespace sc {

class ContentFolder;
class Run;

class GameApp {
public:
    explicit GameApp(AppOptions options) : options_(std::move(options)) {}
    int run();

private:
    bool startScene(Run& run);

    AppOptions options_;
    Log log_;
};

} // namespace sc
