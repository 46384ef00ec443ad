#include "app/autopilot/MainMenuPilot.h"

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/ButtonFinder.h"
#include "platform/core/Run.h"
#include "platform/ui/Button.h"

namespace sc {

namespace {
constexpr int kSettleFrames = 5; // the menu's first frames: boot services, panels
constexpr int kPressEvery = 10;  // frames between presses: each press shows its result first
} // namespace

void MainMenuPilot::step(Autopilot& autopilot) {
    ++frames_;
    Run& run = autopilot.run();
    if (frames_ < kSettleFrames || run.sceneLoadPending() || frames_ % kPressEvery != 0) return;
    World& world = run.world();
    // 0: the on-screen arrows, the controls the autopilot drives with.
    Button* b = ButtonFinder::byCall(world, "MainMenuControler.SelectSteer", "0");
    if (!b) b = ButtonFinder::byCall(world, "MainMenuControler.SelectSteer");
    if (!b) b = ButtonFinder::byLabel(world, "PLAY");
    if (b && ButtonFinder::press(*b)) autopilot.progressed();
}

} // namespace sc
