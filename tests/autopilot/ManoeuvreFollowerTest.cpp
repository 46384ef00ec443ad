// The manoeuvre follower driving a kinematic truck along planned manoeuvres: it must
// end on the push line facing along it, stand still at each change of direction,
// and tell when the truck has strayed from the way or is stuck against something.
#include <gtest/gtest.h>

#include <cmath>

#include "KinematicTruck.h"
#include "app/autopilot/ManoeuvreFollower.h"
#include "app/autopilot/ManoeuvrePlanner.h"

namespace sc {
namespace {

constexpr float kDt = 1.0f / 60;
const TruckShape kShape{.halfWidth = 1.2f, .halfLength = 3, .rearAxle = 1.9f, .turnRadius = 7.3f};

YardObstacles ground(std::vector<YardObstacles::Rect> rects = {}) {
    return YardObstacles(rects, {}, {-100, 0, -100}, {100, 0, 100});
}

struct Drive {
    int frames = 0;
    int stops = 0; // frames all but standing, once under way
    float worstOff = 0;
    bool backed = false;
};

Drive follow(ManoeuvreFollower& follower, test::KinematicTruck& truck, float seconds) {
    Drive d;
    while (d.frames < int(seconds * 60) && follower.status() == ManoeuvreFollower::Status::Driving) {
        truck.step(follower.update(truck.pose(), kDt), kDt);
        ++d.frames;
        d.worstOff = std::max(d.worstOff, follower.offWay());
        if (d.frames > 30 && std::fabs(truck.speed) < 0.3f) ++d.stops;
        d.backed = d.backed || truck.speed < -0.5f;
    }
    return d;
}

TEST(ManoeuvreFollowerTest, DrivesAThreePointTurnOntoTheLine) {
    const ManoeuvrePlanner planner(kShape);
    // Walls ahead and to the sides: the truck must back out and turn.
    const YardObstacles walled = ground({{{0, 0, 7.5f}, {1, 0, 0}, {0, 0, 1}, 8, 0.5f},
                                         {{-3.5f, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.5f, 7},
                                         {{3.5f, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.5f, 7}});
    const PushLine line{
        .origin = {20, 0, -20}, .dir = {1, 0, 0}, .endAlong = -5.8f, .runIn = 3, .target = -1};
    test::KinematicTruck truck;
    truck.z = -1.9f;
    const Manoeuvre m = planner.plan(walled, {truck.x, truck.z, truck.heading}, 0, line);
    ASSERT_TRUE(m.found);
    ManoeuvreFollower follower(kShape, FollowerSettings{.endKmh = 8});
    follower.start(m.steps);
    ASSERT_GE(follower.runs(), 2);
    const Drive d = follow(follower, truck, 40);
    EXPECT_EQ(follower.status(), ManoeuvreFollower::Status::Done);
    EXPECT_TRUE(d.backed);
    EXPECT_GT(d.stops, 0);
    EXPECT_LT(d.worstOff, 1.5f);
    // On the line at its end, facing along it, still rolling toward the block.
    EXPECT_NEAR(truck.z, -20, 0.6f);
    EXPECT_NEAR(truck.x, 20 - 5.8f, 0.8f);
    EXPECT_GT(std::sin(truck.heading), 0.97f);
    EXPECT_GT(truck.speed * 3.6f, 3);
}

TEST(ManoeuvreFollowerTest, ARunAheadKeepsCloseToTheWayAndArrivesAtTheEndSpeed) {
    const ManoeuvrePlanner planner(kShape);
    const PushLine line{
        .origin = {-15, 0, 40}, .dir = {0, 0, 1}, .endAlong = -5.8f, .runIn = 3, .target = -1};
    test::KinematicTruck truck;
    const Manoeuvre m = planner.plan(ground(), {0, 0, 0}, 0, line);
    ASSERT_TRUE(m.found);
    ManoeuvreFollower follower(kShape, FollowerSettings{.endKmh = 10});
    follower.start(m.steps);
    const Drive d = follow(follower, truck, 30);
    EXPECT_EQ(follower.status(), ManoeuvreFollower::Status::Done);
    EXPECT_LT(d.worstOff, 1.0f);
    EXPECT_NEAR(truck.x, -15, 0.5f);
    EXPECT_NEAR(truck.speed * 3.6f, 10, 3);
    EXPECT_LT(d.frames, 60 * 15);
}

TEST(ManoeuvreFollowerTest, TellsWhenTheTruckStraysOrIsStuck) {
    const ManoeuvrePlanner planner(kShape);
    const PushLine line{.origin = {0, 0, 40}, .dir = {0, 0, 1}, .endAlong = -5.8f, .runIn = 3, .target = -1};
    const Manoeuvre m = planner.plan(ground(), {0, 0, 0}, 0, line);
    ASSERT_TRUE(m.found);
    {
        ManoeuvreFollower follower(kShape);
        follower.start(m.steps);
        test::KinematicTruck truck;
        follow(follower, truck, 1);
        truck.x += 4; // pushed aside
        follower.update(truck.pose(), kDt);
        EXPECT_EQ(follower.status(), ManoeuvreFollower::Status::Lost);
    }
    {
        ManoeuvreFollower follower(kShape);
        follower.start(m.steps);
        test::KinematicTruck truck;
        truck.wall = 8; // something the plan did not know of
        follow(follower, truck, 10);
        EXPECT_EQ(follower.status(), ManoeuvreFollower::Status::Stuck);
        EXPECT_LT(truck.z, 8);
    }
    {
        ManoeuvreFollower follower(kShape);
        follower.start({});
        EXPECT_EQ(follower.status(), ManoeuvreFollower::Status::Idle);
        EXPECT_EQ(follower.update(test::KinematicTruck{}.pose(), kDt).brake, 1);
    }
}

} // namespace
} // namespace sc
