#pragma once
// A runtime service that joins the frame at fixed points (physics, audio,
// navigation, animation, ad networks, rendering). The run calls the hooks in the
// order the services were added. See Run.h for the frame.
#include <string>

namespace sc {

class RunService {
public:
    virtual ~RunService() = default;
    // Step 1: after a scene finished loading, before the scene events fire.
    virtual void onSceneLoaded(const std::string& sceneName) {}
    // Step 2: after time advanced, before the fixed steps.
    virtual void onFrameBegin() {}
    // Step 3: once per fixed step of Time::fixedDeltaTime scaled seconds.
    virtual void onFixedStep(float dt) {}
    // Step 6: animation and the IK pass.
    virtual void onAnimation() {}
    // Step 7: rendering (window runs).
    virtual void onRender() {}
    // After deferred destruction, last in the frame.
    virtual void onFrameEnd() {}
    // At quit, after the components' quit hooks, before the final destruction.
    virtual void onQuit() {}
    // The application went to the background (or a full-screen ad covered it), and back:
    // called at once from Run::setPaused, between frames, in service order.
    virtual void onApplicationPause(bool paused) {}
    // A frame while the application is paused (Run::pausedFrame), after real time
    // advanced: no game code runs, only what must go on (the ad clients, drawing).
    virtual void onPausedFrame() {}
};

} // namespace sc
