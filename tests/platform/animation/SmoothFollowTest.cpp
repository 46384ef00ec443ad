#include <gtest/gtest.h>

#include "platform/animation/SmoothFollow.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

using namespace sc;

namespace {

struct SmoothFollowTest : ::testing::Test {
    Log log;
    sc::Run run{log};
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
    const Vec3 wanted{4, 3, 10};
    EXPECT_LT(Vec3::distance(follow.wantedPosition(), wanted), 1e-5f);
    float last = Vec3::distance(camera.position(), wanted);
    for (int i = 0; i < 30; ++i) {
        run.frame();
        const float d = Vec3::distance(camera.position(), wanted);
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
    run.frame();
    const Vec3 held = camera.position();
    run.frame();
    EXPECT_EQ(camera.position(), held);
}

TEST_F(SmoothFollowTest, ZeroDampingFollowsRigidly) {
    follow.target = target.ref();
    follow.damping = 0;
    run.frame();
    EXPECT_LT(Vec3::distance(camera.position(), {4, 3, 10}), 1e-5f);
}

} // namespace
