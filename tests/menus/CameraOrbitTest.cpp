#include <gtest/gtest.h>

#include <cmath>

#include "menus/CameraOrbit.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Camera.h"
#include "testsupport/QuietRun.h"

namespace {

const sc::Vec3 kStart{4, 2.2f, -7};
const sc::Vec3 kStartEuler{8, -25, 0};

// A menu camera with an orbit, in a window-like run (frames with measured deltas) or a
// headless one (the fixed delta).
struct Orbiting : testsupport::QuietRun {
    sc::SceneObject& eye = run.world().createObject("Main Camera");
    CameraOrbit& orbit;
    const sc::Quat startRotation = eye.rotation();
    double startedAt = 0;

    Orbiting(bool headless, float dt) : QuietRun({.headless = headless, .frameDt = dt}), orbit(make(eye)) {
        step(dt);
        startedAt = run.time().unscaledTime;
    }
    static CameraOrbit& make(sc::SceneObject& o) {
        o.setPosition(kStart);
        o.setEulerAngles(kStartEuler);
        o.addComponent<sc::Camera>();
        CameraOrbit& orbit = o.addComponent<CameraOrbit>();
        orbit.centre = {0, 0.5f, 0};
        orbit.period = 40;
        return orbit;
    }
    void step(float dt) { run.config().headless ? run.frame() : run.frame(dt); }
    // Frames of `dt` until `seconds` have passed on the orbit's clock.
    void playUntil(double seconds, float dt) {
        while (run.time().unscaledTime - startedAt < seconds - 1e-6) step(dt);
    }
    double clock() const { return run.time().unscaledTime - startedAt; }
};

// The camera circles the centre's vertical at one turn per period whatever the frame
// rate, at the same distance and height, turned with its place so that the centre keeps
// its place in the view; it starts from the scene's pose.
TEST(CameraOrbitTest, CirclesTheCentreAtItsOwnPaceWhateverTheFrameRate) {
    for (float dt : {1.0f / 30, 1.0f / 144, 0.25f}) {
        SCOPED_TRACE(dt);
        Orbiting o(false, dt);
        EXPECT_EQ(o.eye.position(), kStart) << "the first frame shows the scene's own view";
        const sc::Vec3 centre = o.orbit.centre;
        const sc::Vec3 seenBefore = o.eye.rotation().inverse() * (centre - o.eye.position());
        o.playUntil(10, dt);
        ASSERT_NEAR(o.clock(), 10, 1e-4);
        const sc::Vec3 p = o.eye.position();
        // A quarter turn (10 of 40 s) about the vertical through the centre.
        const sc::Vec3 expected = sc::Quat::angleAxis(90, sc::Vec3::up()) * kStart;
        EXPECT_NEAR(p.x, expected.x, 2e-3f);
        EXPECT_NEAR(p.y, kStart.y, 1e-4f);
        EXPECT_NEAR(p.z, expected.z, 2e-3f);
        EXPECT_NEAR(std::hypot(p.x, p.z), std::hypot(kStart.x, kStart.z), 1e-3f);
        const sc::Vec3 seen = o.eye.rotation().inverse() * (centre - p);
        EXPECT_NEAR((seen - seenBefore).length(), 0, 2e-3f) << "the centre stays where it was in the view";
        o.playUntil(40, dt);
        EXPECT_NEAR((o.eye.position() - kStart).length(), 0, 2e-3f) << "a whole turn comes back to the start";
    }
}

// Stepping: the pose holds between steps (the renderer reuses the picture) and takes
// the pose of the step's moment at each step.
TEST(CameraOrbitTest, AStepMovesTheCameraOnlyAtEachStep) {
    const float dt = 0.1f;
    Orbiting o(false, dt);
    o.orbit.step = 0.5f;
    o.playUntil(1.0, dt);
    const sc::Vec3 atStep = o.eye.position();
    EXPECT_GT((atStep - kStart).length(), 0.5f) << "two steps of 4.5 degrees";
    for (int i = 0; i < 4; ++i) {
        o.step(dt);
        EXPECT_EQ(o.eye.position(), atStep) << "between steps, at " << o.clock() << " s";
    }
    o.step(dt);
    const sc::Vec3 expected = sc::Quat::angleAxis(13.5f, sc::Vec3::up()) * kStart;
    EXPECT_NEAR((o.eye.position() - expected).length(), 0, 1e-3f) << "the third step, at 1.5 s";
}

// A headless run never moves the camera: the driver's answers stay as they were.
TEST(CameraOrbitTest, AHeadlessRunKeepsTheCameraStill) {
    Orbiting o(true, 1.0f / 60);
    o.playUntil(20, 1.0f / 60);
    EXPECT_EQ(o.eye.position(), kStart);
    const sc::Quat q = o.eye.rotation();
    EXPECT_TRUE(q.x == o.startRotation.x && q.y == o.startRotation.y && q.z == o.startRotation.z &&
                q.w == o.startRotation.w);
}

} // namespace
