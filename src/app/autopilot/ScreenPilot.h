#pragma once
// What the autopilot does on one screen (one scene): a small state machine that
// looks at the screen and acts as a player would, one action per frame at most.
// The Autopilot makes a fresh one each time a scene has loaded and calls step()
// at the start of every frame (after the scene load and the clock, before physics
// and the components' frame), so inputs set there drive this frame's physics.
namespace sc {

class Autopilot;

class ScreenPilot {
public:
    virtual ~ScreenPilot() = default;
    virtual void step(Autopilot& autopilot) = 0;
    // The play scene ran past its watchdog: leave it as a player would (pause, home).
    virtual void giveUp(Autopilot& autopilot);
};

} // namespace sc
