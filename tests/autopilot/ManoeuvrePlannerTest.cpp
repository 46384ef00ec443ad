// The manoeuvre planner on open ground and among obstacles: Dubins' lengths it
// estimates with, the single-arc way onto a push line, and whole plans that end on
// the line facing along it, keep clear of what is in the way, back up when the way
// ahead is shut, and say so when the line cannot be reached.
#include <gtest/gtest.h>

#include <cmath>

#include "app/autopilot/ManoeuvrePlanner.h"

namespace sc {
namespace {

constexpr float kPi = 3.14159265f;

// Open ground 200 x 200 m, with the given footprints.
YardObstacles ground(std::vector<YardObstacles::Rect> rects = {},
                     std::vector<YardObstacles::Circle> circles = {}) {
    return YardObstacles(rects, circles, {-100, 0, -100}, {100, 0, 100});
}

float headingOf(Vec3 dir) { return std::atan2(dir.x, dir.z); }

float angleBetween(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 2 * kPi);
    return d > kPi ? 2 * kPi - d : d;
}

// The plan ends on the line at endAlong, facing along it, after a straight run-in,
// and no step before the run-in comes near anything (the target included).
void expectReachesLine(const ManoeuvrePlanner& planner, const YardObstacles& obstacles, const Manoeuvre& m,
                       const PushLine& line) {
    ASSERT_TRUE(m.found);
    ASSERT_GE(m.steps.size(), 2u);
    const PlanPose end = m.steps.back().pose;
    const Vec3 rel = end.position() - line.origin;
    EXPECT_NEAR(rel.dot(line.dir), line.endAlong, 0.3f);
    EXPECT_NEAR(rel.dot(Vec3{line.dir.z, 0, -line.dir.x}), 0, 0.2f);
    EXPECT_LT(angleBetween(end.heading, headingOf(line.dir)), 0.05f);
    EXPECT_FALSE(m.steps.back().reverse);
    float runIn = 0;
    size_t i = m.steps.size() - 1;
    for (; i > 0; --i) {
        const PlanStep& s = m.steps[i];
        const Vec3 r = s.pose.position() - line.origin;
        if (s.reverse || std::fabs(r.dot(Vec3{line.dir.z, 0, -line.dir.x})) > 0.05f ||
            angleBetween(s.pose.heading, headingOf(line.dir)) > 0.01f)
            break;
        runIn = line.endAlong - r.dot(line.dir);
    }
    EXPECT_GE(runIn, line.runIn - 0.3f);
    for (size_t k = 1; k <= i; ++k)
        EXPECT_TRUE(planner.poseFree(obstacles, m.steps[k].pose, line.target, true)) << "step " << k;
    // The steps follow each other closely: a way that can be driven.
    for (size_t k = 1; k < m.steps.size(); ++k)
        EXPECT_LT(Vec3::distance(m.steps[k - 1].pose.position(), m.steps[k].pose.position()), 0.8f) << k;
}

TEST(ManoeuvrePlannerTest, DubinsLengthsOfKnownWays) {
    const float r = 5;
    struct Case {
        PlanPose from, to;
        float length;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 20, 0}, 20},                         // straight ahead
        {{0, 0, 0}, {2 * r, 0, kPi}, kPi * r},               // half a circle to the right
        {{0, 0, 0}, {-2 * r, 0, kPi}, kPi * r},              // and to the left
        {{0, 0, 0}, {r, r, kPi / 2}, kPi / 2 * r},           // a quarter, right
        {{0, 0, 0}, {r, r + 10, kPi / 2}, 10 + kPi / 2 * r}, // straight, then a quarter
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ManoeuvrePlanner::dubinsLength(c.from, c.to, r), c.length, 0.05f)
            << c.to.x << ", " << c.to.z << ", " << c.to.heading;
    // Straight behind: never shorter than a full turn round and back.
    EXPECT_GT(ManoeuvrePlanner::dubinsLength({0, 0, 0}, {0, -10, 0}, r), 2 * kPi * r);
}

TEST(ManoeuvrePlannerTest, ArcsTurnTowardTheSideOfTheCurvature) {
    const PlanPose start{0, 0, 0};
    const PlanPose right = ManoeuvrePlanner::advance(start, 0.2f, kPi / 2 / 0.2f);
    EXPECT_NEAR(right.x, 5, 1e-3f);
    EXPECT_NEAR(right.z, 5, 1e-3f);
    EXPECT_NEAR(right.heading, kPi / 2, 1e-4f);
    // Backing up on the same wheel: the same circle, the other way round.
    const PlanPose back = ManoeuvrePlanner::advance(start, 0.2f, -kPi / 2 / 0.2f);
    EXPECT_NEAR(back.x, 5, 1e-3f);
    EXPECT_NEAR(back.z, -5, 1e-3f);
    EXPECT_NEAR(back.heading, -kPi / 2, 1e-4f);
}

TEST(ManoeuvrePlannerTest, ShotsOntoTheLine) {
    const ManoeuvrePlanner planner(TruckShape{.turnRadius = 7});
    const YardObstacles open = ground();
    const PushLine line{.origin = {0, 0, 30}, .dir = {0, 0, 1}, .endAlong = -5.5f, .runIn = 3, .target = -1};
    struct Case {
        PlanPose from;
        bool reaches;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},         // on the line behind, facing along it: straight on
        {{6, 0, -0.6f}, true},     // beside it, turned toward it: one arc
        {{6, 0, 0.6f}, false},     // beside it, turned away
        {{0.5f, 0, -1.2f}, false}, // too sharp a turn for the radius
        {{0, 28, 0}, false},       // already past the end
        {{6, 20, -0.6f}, false},   // the arc would meet the line after the run-in began
    };
    for (const Case& c : cases) {
        float cost = 0;
        const std::vector<PlanStep> steps = planner.shot(open, c.from, line, &cost);
        EXPECT_EQ(!steps.empty(), c.reaches) << c.from.x << ", " << c.from.z << ", " << c.from.heading;
        if (steps.empty()) continue;
        EXPECT_NEAR(steps.back().pose.z, 30 - 5.5f, 1e-3f);
        EXPECT_NEAR(steps.back().pose.x, 0, 1e-3f);
        EXPECT_GE(cost, Vec3::distance(c.from.position(), steps.back().pose.position()) - 1e-3f);
    }
}

TEST(ManoeuvrePlannerTest, TurnsRoundToALineBehindAndKeepsClearOfTheBlocks) {
    const ManoeuvrePlanner planner(TruckShape{.turnRadius = 7});
    YardObstacles obstacles = ground();
    // The block to push lies behind the truck, another one beside the way.
    obstacles.setLoose({{{{3, 0, -12}, 0.92f}, 1}, {{{-4, 0, -6}, 0.92f}, 2}});
    const PushLine line{.origin = {3, 0, -12}, .dir = {0, 0, 1}, .endAlong = -5.8f, .runIn = 3, .target = 1};
    const Manoeuvre m = planner.plan(obstacles, {0, 0, 0}, 0, line);
    expectReachesLine(planner, obstacles, m, line);
    EXPECT_GT(m.cost, 20); // round the block and back up along the far side of it
    EXPECT_LT(m.cost, 120);
}

TEST(ManoeuvrePlannerTest, BacksUpWhenTheWayAheadIsShut) {
    const ManoeuvrePlanner planner(TruckShape{.turnRadius = 7});
    // Walls ahead and on both sides of the truck, 3 m away: only backing out is open.
    const YardObstacles walled = ground({{{0, 0, 7.5f}, {1, 0, 0}, {0, 0, 1}, 8, 0.5f},
                                         {{-3.5f, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.5f, 7},
                                         {{3.5f, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.5f, 7}});
    const PushLine line{
        .origin = {20, 0, -20}, .dir = {1, 0, 0}, .endAlong = -5.8f, .runIn = 3, .target = -1};
    const Manoeuvre m = planner.plan(walled, {0, -1.9f, 0}, 0, line);
    expectReachesLine(planner, walled, m, line);
    EXPECT_TRUE(m.steps.front().reverse);
}

TEST(ManoeuvrePlannerTest, NoWayWhenTheRunInIsInsideAWall) {
    PlannerSettings settings;
    settings.maxExpansions = 4000;
    const ManoeuvrePlanner planner(TruckShape{.turnRadius = 7}, settings);
    // The block lies against a wall, the push line straight away from it.
    const YardObstacles wall = ground({{{0, 0, -1.5f}, {1, 0, 0}, {0, 0, 1}, 20, 0.5f}});
    const PushLine line{
        .origin = {0, 0, 0.7f}, .dir = {0, 0, 1}, .endAlong = -5.8f, .runIn = 3, .target = -1};
    const Manoeuvre m = planner.plan(wall, {10, 0, 20}, 0, line);
    EXPECT_FALSE(m.found);
    EXPECT_TRUE(m.steps.empty());
}

TEST(ManoeuvrePlannerTest, ARearAxlePoseAndTheCentreConvertBothWays) {
    const TruckShape shape{.rearAxle = 1.9f};
    const Vec3 forward = Vec3{1, 0, 1}.normalized();
    const PlanPose rear = shape.rearOf({10, 1.3f, 5}, forward);
    EXPECT_NEAR(rear.heading, kPi / 4, 1e-5f);
    EXPECT_NEAR(Vec3::distance(rear.position(), {10, 0, 5}), 1.9f, 1e-4f);
    const Vec3 centre = shape.centreOf(rear);
    EXPECT_NEAR(centre.x, 10, 1e-4f);
    EXPECT_NEAR(centre.z, 5, 1e-4f);
}

} // namespace
} // namespace sc
