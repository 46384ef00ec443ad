/*
 * Runs a camera with SmoothFollow frame by frame against a target object and compares its position
 * and heading with values worked out by hand. The fixture places the target and tunes the follow
 * but leaves follow.target unset, so each test assigns it when following should begin. The camera
 * starts at the origin, away from the wanted place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/animation/SmoothFollow.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

using namespace sc;

namespace {

struct SmoothFollowTest : ::testing::Test {
    Log log;
    sc::Run run{log};
    // Members are initialised in declaration order, and this order matters: the objects need the
    // run's world, and the component needs the camera.
    SceneObject& target = run.world().createObject("Person");
    SceneObject& camera = run.world().createObject("CutsceneCamera");
    SmoothFollow& follow = camera.addComponent<SmoothFollow>();
    SmoothFollowTest() {
        log.setConsole(false);
        follow.distance = 6;
        follow.height = 3;
        follow.damping = 4;
        target.setPosition({10, 0, 10});
        target.setEulerAngles({0, 90, 0}); // heading +x
    }
};

TEST_F(SmoothFollowTest, ConvergesBehindAndAboveTheTargetAndLooksAtIt) {
    follow.target = target.ref();
    // Heading +x, 6 behind and 3 above (10, 0, 10) gives (4, 3, 10).
    const Vec3 wanted{4, 3, 10};
    EXPECT_LT(Vec3::distance(follow.wantedPosition(), wanted), 1e-5f);
    float last = Vec3::distance(camera.position(), wanted);
    for (int i = 0; i < 30; ++i) {
        run.frame();
        const float d = Vec3::distance(camera.position(), wanted);
        // The distance must shrink in every frame, so overshooting or stalling fails even if the
        // end value is right.
        EXPECT_LT(d, last);
        last = d;
    }
    // Half a second at damping 4: e^-2 of the way is left.
    EXPECT_NEAR(last, Vec3::distance({}, wanted) * std::exp(-2.0f), 0.05f);
    for (int i = 0; i < 240; ++i) run.frame();
    EXPECT_LT(Vec3::distance(camera.position(), wanted), 1e-3f);
    const Vec3 look = camera.forward();
    EXPECT_GT(look.dot((target.position() - camera.position()).normalized()), 0.9999f);
}

TEST_F(SmoothFollowTest, HoldsWhilePausedOrWithoutTarget) {
    run.frame();
    EXPECT_EQ(camera.position(), Vec3{}) << "no target: stays";
    follow.target = target.ref();
    run.setTimeScale(0);
    run.frame();
    EXPECT_EQ(camera.position(), Vec3{});
    run.setTimeScale(1);
    run.frame();
    EXPECT_NE(camera.position(), Vec3{});
    run.world().destroy(target);
    // One frame passes after the target is destroyed before the position is sampled; the next
    // frame must then change nothing.
    run.frame();
    const Vec3 held = camera.position();
    run.frame();
    EXPECT_EQ(camera.position(), held);
}

TEST_F(SmoothFollowTest, ZeroDampingFollowsRigidly) {
    follow.target = target.ref();
    // Exponential easing with a rate of 0 would never move, so 0 has to act as no smoothing: one
    // frame lands on the wanted place.
    follow.damping = 0;
    run.frame();
    EXPECT_LT(Vec3::distance(camera.position(), {4, 3, 10}), 1e-5f);
}

// The target backs up along -x at 3 m/s while turning 30 degrees a second, then drives
// forwards again; returns the camera's largest change of heading round the target
// while backing (degrees) and whether it was behind the target again at the end.
struct Backing {
    float swing;
    bool behindAgain;
};

Backing backUpWhileTurning(sc::Run& run, SceneObject& target, SceneObject& camera) {
    const auto headingOf = [&] {
        const Vec3 d = target.position() - camera.position();
        // Zero along +z and 90 along +x. The heading starts near 90 while the target turns from 90
        // to 150, short of the jump at 180, so headings can simply be subtracted.
        return std::atan2(d.x, d.z) * 57.29578f;
    };
    for (int i = 0; i < 120; ++i) run.frame(); // settled behind
    const float start = headingOf();
    float swing = 0, yaw = 90;
    for (int i = 0; i < 120; ++i) {
        // Uses the last frame's step, or 1/60 when that is 0. Over 120 frames the target backs 6 m
        // and turns 60 degrees.
        const float dt = run.time().deltaTime > 0 ? run.time().deltaTime : 1 / 60.0f;
        target.setPosition(target.position() - target.forward() * (3 * dt));
        yaw += 30 * dt;
        target.setEulerAngles({0, yaw, 0});
        run.frame();
        swing = std::max(swing, std::abs(headingOf() - start));
    }
    for (int i = 0; i < 360; ++i) {
        target.setPosition(target.position() + target.forward() * (3 / 60.0f));
        run.frame();
    }
    Vec3 behind = target.position() - camera.position(), ahead = target.forward();
    // Height is dropped first: a camera 6 behind and 3 above would otherwise give only about 0.89,
    // even when exactly behind.
    behind.y = ahead.y = 0;
    return {swing, behind.normalized().dot(ahead.normalized()) > 0.99f};
}

TEST_F(SmoothFollowTest, SteadyWhileTheTargetReversesAndBehindItAgainWhenItDrivesOn) {
    follow.target = target.ref();
    const Backing swinging = backUpWhileTurning(run, target, camera);
    EXPECT_GT(swinging.swing, 40) << "by default the camera swings round with the target";

    // The helper assumes a yaw of 90 at its start, so the target is put back. The camera is not;
    // the helper's settling frames bring it behind again.
    target.setPosition({10, 0, 10});
    target.setEulerAngles({0, 90, 0});
    follow.steadyWhileReversing = true;
    const Backing steady = backUpWhileTurning(run, target, camera);
    EXPECT_LT(steady.swing, 15) << swinging.swing;
    EXPECT_TRUE(steady.behindAgain);
    EXPECT_FALSE(follow.reversing());
}

} // namespace
