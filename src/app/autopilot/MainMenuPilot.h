#pragma once
// The main menu: press play, then pick the on-screen arrows in the steering choice
// (which goes on to level selection).
#include "app/autopilot/ScreenPilot.h"

namespace sc {

class MainMenuPilot : public ScreenPilot {
public:
    void step(Autopilot& autopilot) override;

private:
    int frames_ = 0;
};

} // namespace sc
