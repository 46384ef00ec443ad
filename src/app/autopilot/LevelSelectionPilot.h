#pragma once
// Level selection: select the highest unlocked level (the one whose lock overlay is
// hidden, furthest along), then press play.
#include "app/autopilot/ScreenPilot.h"

class LevelController;

namespace sc {

class LevelSelectionPilot : public ScreenPilot {
public:
    void step(Autopilot& autopilot) override;

    // Levels whose lock overlay (child 1 of each button under `Levels`) is hidden,
    // counted from level 1 until the first locked one.
    static int unlockedLevels(const ::LevelController& controller);

private:
    int frames_ = 0;
    bool played_ = false;
};

} // namespace sc
