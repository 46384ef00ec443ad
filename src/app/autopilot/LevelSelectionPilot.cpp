/*
 * Works through level selection with at most one press per allowed step: the highest unlocked
 * level until the controller reports it as selected, then play. The selection is read back from
 * the controller each time, so a press that did not take is tried again.
 */
#include "app/autopilot/LevelSelectionPilot.h"

#include <string>

#include "app/autopilot/Autopilot.h"
#include "app/autopilot/ButtonFinder.h"
#include "menus/LevelController.h"
#include "platform/core/Run.h"
#include "platform/ui/Button.h"

namespace sc {

namespace {
constexpr int kSettleFrames = 3;
// Steps between presses; the first press can come at step 5, when the settling is over.
constexpr int kPressEvery = 5;
} // namespace

int LevelSelectionPilot::unlockedLevels(const ::LevelController& controller) {
    const SceneObject* levels = controller.Levels.get();
    if (!levels) return 0;
    int n = 0;
    for (const Ref<SceneObject>& button : levels->children()) {
        const SceneObject* b = button.get();
        // A child with fewer than two children has no lock to look at, so the count ends there.
        if (!b || b->childCount() < 2) break;
        const SceneObject* lock = b->child(1).get();
        // Levels 1, 2 and 4 open with 3 locked counts as 2.
        if (lock && lock->activeInHierarchy()) break;
        ++n;
    }
    return n;
}

void LevelSelectionPilot::step(Autopilot& autopilot) {
    ++frames_;
    Run& run = autopilot.run();
    if (played_ || frames_ < kSettleFrames || run.sceneLoadPending() || frames_ % kPressEvery != 0) return;
    World& world = run.world();
    ::LevelController* controller = world.findFirst<::LevelController>();
    if (!controller || controller->selected() == 0) return; // its first frame has not run yet
    const int highest = unlockedLevels(*controller);
    if (highest < 1) return;
    // Play waits for a later step, once the controller shows this level as selected.
    if (controller->selected() != highest) {
        if (Button* b = ButtonFinder::byCall(world, "LevelController.OnLevelSelect", std::to_string(highest)))
            if (ButtonFinder::press(*b)) autopilot.progressed();
        return;
    }
    if (Button* b = ButtonFinder::byCall(world, "LevelController.OnPlay")) {
        // Told before the press, so the autopilot knows the level when the handlers run; if they
        // do not run, a later step repeats both.
        autopilot.choseLevel(highest, highest);
        if (ButtonFinder::press(*b)) {
            played_ = true;
            autopilot.progressed();
            autopilot.log("level " + std::to_string(highest) + " chosen (" + std::to_string(highest) +
                          " unlocked)");
        }
    }
}

} // namespace sc
