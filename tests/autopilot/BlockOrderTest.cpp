// Choosing the next block: how far a push goes before the block touches an area,
// where it leaves the truck, and the order over a chain of areas that costs least
// in all, not just the nearest block first.
#include <gtest/gtest.h>

#include <cmath>

#include "app/autopilot/BlockOrder.h"
#include "app/autopilot/YardObstacles.h"

namespace sc {
namespace {

const TruckShape kShape{.halfWidth = 1.2f, .halfLength = 3, .rearAxle = 1.9f, .turnRadius = 7.3f};
constexpr float kEndAlong = -(3 + 0.65f + 1.9f + 0.3f);

BlockOrder::Area area(Vec3 centre, int wanted, float aside = 0) {
    BlockOrder::Area a;
    a.centre = centre;
    a.wanted = wanted;
    a.aimAside = aside;
    return a;
}

TEST(BlockOrderTest, PushLengthUpToTheAreasEdge) {
    const BlockOrder order(kShape, 0.65f, kEndAlong, 3);
    const BlockOrder::Area a = area({0, 0, 0}, 1); // 9 x 9 m
    struct Case {
        Vec3 from, dir;
        float length; // negative: misses
    };
    const Vec3 diagonal = Vec3{1, 0, 1}.normalized();
    const Case cases[] = {
        {{-20, 0, 0}, {1, 0, 0}, 20 - 5.15f},                      // square on
        {{-20, 0, -20}, diagonal, (20 - 5.15f) * std::sqrt(2.0f)}, // to a corner
        {{-20, 0, 6}, {1, 0, 0}, -1},                              // passes beside it
        {{-20, 0, 0}, {-1, 0, 0}, -1},                             // away from it
        {{1, 0, 1}, {0, 0, 1}, 0},                                 // already in it
    };
    for (const Case& c : cases) {
        const float got = order.pushLength(a, c.from, c.dir);
        if (c.length < 0)
            EXPECT_LT(got, 0) << c.from.x << ", " << c.from.z;
        else
            EXPECT_NEAR(got, c.length, 1e-3f) << c.from.x << ", " << c.from.z;
    }
    // After the push the truck stands behind the block at the edge, facing the area.
    const PlanPose after = order.afterPush(a, {-20, 0, 0}, {1, 0, 0});
    EXPECT_NEAR(after.x, -5.15f + kEndAlong, 1e-3f);
    EXPECT_NEAR(after.z, 0, 1e-3f);
    EXPECT_NEAR(after.heading, 3.14159265f / 2, 1e-4f);
}

TEST(BlockOrderTest, EachAreaGetsTheBlockThatSuitsTheWholeChain) {
    const BlockOrder order(kShape, 0.65f, kEndAlong, 3);
    // Area 1 to the west, area 2 to the east; the truck stands nearer the eastern
    // block, but that one belongs in area 2: the western one goes first.
    const std::vector<BlockOrder::Area> areas{area({-30, 0, 0}, 1), area({30, 0, 0}, 1)};
    const std::vector<BlockOrder::Block> blocks{{{15, 0, 0}, 7}, {{-15, 0, 0}, 3}};
    const BlockOrder::Choice c = order.choose({5, -20, 0}, blocks, areas);
    ASSERT_TRUE(c.found);
    EXPECT_EQ(c.block, 3);
    EXPECT_NEAR(c.aim.x, -30, 1e-4f);
    // Alone in the chain, area 2 takes the block beside it.
    const BlockOrder::Choice only = order.choose({5, -20, 0}, blocks, {area({30, 0, 0}, 1)});
    ASSERT_TRUE(only.found);
    EXPECT_EQ(only.block, 7);
    EXPECT_LT(only.cost, c.cost);
}

TEST(BlockOrderTest, TwoBlocksForOneAreaTheCheaperOrderFirst) {
    const BlockOrder order(kShape, 0.65f, kEndAlong, 3);
    // Both blocks lie north of the truck on the way to the area: the near one first,
    // then round for the far one, costs less than the far one first and then the
    // way back round for the near one, with the longer push after it.
    const std::vector<BlockOrder::Block> blocks{{{0, 0, 25}, 1}, {{0, 0, 12}, 2}};
    const BlockOrder::Choice c = order.choose({0, -10, 0}, blocks, {area({0, 0, 60}, 2, 2.5f)});
    ASSERT_TRUE(c.found);
    EXPECT_EQ(c.block, 2);
    // More blocks than wanted: the spare one is left.
    const std::vector<BlockOrder::Block> three{{{40, 0, -40}, 9}, {{0, 0, 25}, 1}, {{0, 0, 12}, 2}};
    EXPECT_EQ(order.choose({0, -10, 0}, three, {area({0, 0, 60}, 2, 2.5f)}).block, 2);
    EXPECT_FALSE(order.choose({0, 0, 0}, {}, {area({0, 0, 60}, 1)}).found);
}

TEST(BlockOrderTest, AimsLieAcrossTheWayFromTheBlock) {
    const std::vector<Vec3> aims = BlockOrder::aimsFor(area({10, 0, 0}, 1, 2.5f), {10, 0, -20});
    ASSERT_EQ(aims.size(), 3u);
    EXPECT_EQ(aims[0].x, 10);
    EXPECT_NEAR(std::fabs(aims[1].x - 10), 2.5f, 1e-4f);
    EXPECT_NEAR(aims[1].z, 0, 1e-4f);
    EXPECT_NEAR(aims[1].x + aims[2].x, 20, 1e-4f);
    EXPECT_EQ(BlockOrder::aimsFor(area({10, 0, 0}, 1, 0), {0, 0, 0}).size(), 1u);
}

TEST(YardObstaclesTest, ClearanceFromFootprintsAndLooseThings) {
    YardObstacles o({{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 2, 1}}, {{{10, 0, 0}, 1}}, {-20, 0, -20}, {20, 0, 20});
    EXPECT_EQ(o.staticClearance({0, 0, 0}), 0);                               // inside the box
    EXPECT_NEAR(o.staticClearance({0, 0, 4}), 3, 0.4f);                       // beside it
    EXPECT_NEAR(o.staticClearance({6, 0, 0}), 3, 0.4f);                       // between box and post
    EXPECT_EQ(o.staticClearance({30, 0, 0}), 0);                              // off the grid
    EXPECT_EQ(o.staticClearance({-15, 0, 15}), YardObstacles::kMaxClearance); // far from all
    EXPECT_TRUE(o.circleFree({0, 0, 6}, 1, 0.5f, 0.5f, -1));
    EXPECT_FALSE(o.circleFree({0, 0, 2.5f}, 1, 0.5f, 0.5f, -1));
    o.setLoose({{{{0, 0, 7}, 1}, 4}});
    EXPECT_FALSE(o.circleFree({0, 0, 6}, 1, 0.5f, 0.5f, -1));
    EXPECT_TRUE(o.circleFree({0, 0, 6}, 1, 0.5f, 0.5f, 4)); // that one ignored
    EXPECT_NEAR(YardObstacles::distanceTo({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 2, 1}, {5, 0, 5}), 5, 1e-4f);
}

} // namespace
} // namespace sc
