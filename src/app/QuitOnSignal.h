#pragma once
// SIGTERM, SIGINT and SIGHUP end the game as a normal quit does. The handler only
// records the signal; this service, last in every frame (onFrameEnd, or
// onPausedFrame while a full-screen ad pauses the game), turns it into
// PlatformServices::quit(), so the loop that plays the run (window, driver, demo,
// autopilot) ends after that frame and quits normally: quit hooks, the final save,
// the store closed. Then main() re-raises the signal with its default action, so the
// process ends by it (status 128 + the signal's number).
#include "platform/core/RunService.h"

namespace sc {

class Run;

class QuitOnSignal : public RunService {
public:
    explicit QuitOnSignal(Run& run) : run_(run) {}

    // Installs the handler for the three signals (replacing a library's own, such as
    // the window's). Once per process; further calls do nothing.
    static void install();
    // The first of the three signals received, or 0.
    static int received();
    // When a signal was received: its default action back, and the signal raised
    // again. Returns only when that did not end the process.
    static void reraise();

    void onFrameEnd() override;
    // A frame paused behind a full-screen ad ends the same way.
    void onPausedFrame() override { onFrameEnd(); }

private:
    Run& run_;
    bool told_ = false;
};

} // namespace sc
