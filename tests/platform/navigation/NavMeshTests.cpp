#include "platform/navigation/NavBuildBound.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"

#include <gtest/gtest.h>

#include <ostream>

#include "NavTestScenes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace sc {
namespace {

using test::addGround;
using test::addWall;
using test::buildOrFail;

// Horizontal distance from p to the wall's footprint (x in [-0.5, 0.5], z in [-10, 10]).
float distanceToWall(Vec3 p) {
    const float dx = std::max(0.0f, std::abs(p.x) - 0.5f);
    const float dz = std::max(0.0f, std::abs(p.z) - 10.0f);
    return std::hypot(dx, dz);
}

struct WallCase {
    const char* name;
    NavAgentSettings settings;
};
void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class WallDetour : public ::testing::TestWithParam<WallCase> {};

TEST_P(WallDetour, PathGoesAroundTheWallKeepingTheAgentRadius) {
    const NavAgentSettings& s = GetParam().settings;
    NavMeshBuilder b;
    addGround(b);
    addWall(b);
    auto mesh = buildOrFail(b, s);
    ASSERT_TRUE(mesh);

    const Vec3 start{-5.0f, 0.0f, 0.0f}, goal{5.0f, 0.0f, 0.0f};
    NavPath path = mesh->findPath(start, goal);
    ASSERT_EQ(path.status, NavPathStatus::Found);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(test::horizontal(path.corners.front(), start), 0.05f);
    EXPECT_LT(test::horizontal(path.corners.back(), goal), 0.05f);
    // Around an end of the wall, never through it.
    EXPECT_GT(path.length(), 2.0f * std::hypot(5.0f, 10.0f));
    for (size_t i = 1; i < path.corners.size(); ++i) {
        for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
            const Vec3 p = path.corners[i - 1] + (path.corners[i] - path.corners[i - 1]) * t;
            ASSERT_GT(distanceToWall(p), s.radius - s.cellSize) << "segment " << i << " t " << t;
        }
    }
    // The corners at the wall's end hug it at about the agent's radius.
    float closest = 1e9f;
    for (const Vec3& c : path.corners) closest = std::min(closest, distanceToWall(c));
    EXPECT_LT(closest, s.radius + 2.0f * s.cellSize);
}

INSTANTIATE_TEST_SUITE_P(Agents, WallDetour,
                         ::testing::Values(WallCase{"person", {}},
                                           WallCase{"vehicle",
                                                    {.radius = 1.2f, .height = 2.0f, .cellSize = 0.4f}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClimbCase {
    const char* name;
    float stepHeight;  // a platform reached by a plain step, when > 0
    float rampDegrees; // a ramp up to a 2 m platform, when > 0
    bool reachable;
};
void PrintTo(const ClimbCase& c, std::ostream* os) { *os << c.name; }

class Climb : public ::testing::TestWithParam<ClimbCase> {};

TEST_P(Climb, PlatformReachableOnlyWithinClimbAndSlope) {
    const ClimbCase& c = GetParam();
    NavMeshBuilder b;
    addGround(b);
    float top = c.stepHeight;
    float platformStart = 5.0f;
    if (c.rampDegrees > 0.0f) {
        top = 2.0f;
        const float a = c.rampDegrees * test::kPi / 180.0f;
        const float run = top / std::tan(a);
        // Ramp top face from (0, 0) up to (run, top), overlapping both ends by 0.2 m.
        const float length = top / std::sin(a) + 0.4f;
        const Vec3 faceCenter{run / 2.0f, top / 2.0f, 0.0f};
        const Vec3 up{-std::sin(a), std::cos(a), 0.0f};
        b.addBox(faceCenter - up * 0.25f, {length / 2.0f, 0.25f, 3.0f}, test::aboutZ(a));
        platformStart = run;
    }
    b.addBox({platformStart + 5.0f, top / 2.0f, 0.0f}, {5.0f, top / 2.0f, 5.0f});
    auto mesh = buildOrFail(b);
    ASSERT_TRUE(mesh);

    const Vec3 onTop{platformStart + 5.0f, top, 0.0f};
    // The platform top is walkable either way; only the way up differs.
    auto nearest = mesh->nearestPoint(onTop);
    ASSERT_TRUE(nearest);
    EXPECT_NEAR(nearest->y, top, 0.05f);

    NavPath path = mesh->findPath({-5.0f, 0.0f, 0.0f}, onTop);
    EXPECT_EQ(path.status, c.reachable ? NavPathStatus::Found : NavPathStatus::Unreachable);
}

INSTANTIATE_TEST_SUITE_P(Person, Climb,
                         ::testing::Values(ClimbCase{"step30cm", 0.3f, 0.0f, true},
                                           ClimbCase{"step60cm", 0.6f, 0.0f, false},
                                           ClimbCase{"ramp30deg", 0.0f, 30.0f, true},
                                           ClimbCase{"ramp60deg", 0.0f, 60.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavMeshQueries, ReportsOffMeshAndUnreachableApart) {
    NavMeshBuilder b;
    addGround(b);
    b.addBox({40.0f, -0.5f, 0.0f}, {5.0f, 0.5f, 5.0f}); // an island 10 m across the gap
    auto mesh = buildOrFail(b);
    ASSERT_TRUE(mesh);
    const Vec3 here{0.0f, 0.0f, 0.0f};
    EXPECT_EQ(mesh->findPath(here, {100.0f, 0.0f, 100.0f}).status, NavPathStatus::EndOffMesh);
    EXPECT_EQ(mesh->findPath({100.0f, 0.0f, 100.0f}, here).status, NavPathStatus::StartOffMesh);
    EXPECT_EQ(mesh->findPath(here, {40.0f, 0.0f, 0.0f}).status, NavPathStatus::Unreachable);
    EXPECT_EQ(mesh->findPath(here, {40.0f, 0.0f, 0.0f}).corners.size(), 0u);
    // Within the search extents counts as on the mesh: 1.5 m above the ground.
    EXPECT_EQ(mesh->findPath(here, {10.0f, 1.5f, 3.0f}).status, NavPathStatus::Found);
    EXPECT_FALSE(mesh->nearestPoint({0.0f, 20.0f, 0.0f}));
}

class SolidBox : public ::testing::TestWithParam<float> {};

TEST_P(SolidBox, InsideIsNotFloor) {
    // A 3 x 3 m kiosk, upright or leaning: hollow faces alone would leave a walkable
    // floor island inside it, and a destination inside would snap there and be
    // unreachable.
    NavMeshBuilder b;
    addGround(b);
    b.addBox({5.0f, 1.5f, 0.0f}, {1.5f, 1.5f, 1.5f}, test::aboutZ(GetParam() * test::kPi / 180.0f));
    auto mesh = buildOrFail(b);
    ASSERT_TRUE(mesh);
    NavPath path = mesh->findPath({-5.0f, 0.0f, 0.0f}, {5.8f, 0.0f, 0.0f});
    ASSERT_EQ(path.status, NavPathStatus::Found);
    const Vec3 end = path.corners.back();
    EXPECT_GE(std::max(std::abs(end.x - 5.0f), std::abs(end.z)), 1.5f + 0.2f);
    EXPECT_NEAR(end.y, 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Kiosk, SolidBox, ::testing::Values(0.0f, 90.0f, 10.0f));

TEST(NavMeshBuilderInput, RejectsBadInputWithReasons) {
    NavMeshBuilder b;
    EXPECT_EQ(b.build().mesh, nullptr);
    EXPECT_NE(b.build().error.find("no geometry"), std::string::npos);

    const Vec3 verts[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    const int outOfRange[] = {0, 1, 3};
    const int notTriples[] = {0, 1};
    EXPECT_FALSE(b.addTriangles(verts, outOfRange));
    EXPECT_FALSE(b.addTriangles(verts, notTriples));
    EXPECT_EQ(b.triangleCount(), 0u);

    addGround(b);
    NavMeshBuilder::Result r = b.build({.cellSize = 0.0f});
    EXPECT_EQ(r.mesh, nullptr);
    EXPECT_NE(r.error.find("cell size"), std::string::npos);
}

// The build is bounded before it starts: geometry kilometres wide, or not finite,
// is refused at once (a 10^5 m box once took minutes, 10^6 m twelve gigabytes).
TEST(NavMeshBuilderInput, RefusesGeometryBeyondTheBoundBeforeBuilding) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        Vec3 center, half;
        const char* expected;
    } cases[] = {
        {"10^5 m slab", {0, -0.5f, 0}, {5e4f, 0.5f, 5e4f}, "spans 100000 x 100000 m"},
        {"10^6 m slab", {0, -0.5f, 0}, {5e5f, 0.5f, 5e5f}, "spans 1e+06 x 1e+06 m"},
        {"a NaN corner", {nan, 0, 0}, {1, 1, 1}, "not all finite"},
        {"an infinite one", {0, 0, 0}, {std::numeric_limits<float>::infinity(), 1, 1}, "not all finite"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshBuilder b;
        addGround(b);
        b.addBox(c.center, c.half);
        const NavMeshBuilder::Result r = b.build();
        EXPECT_EQ(r.mesh, nullptr);
        EXPECT_NE(r.error.find("too large to build"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
    // A scene of about 750 m still builds (the bound is several times the largest
    // shipped scene); the figure grows with the tiles it needs.
    NavMeshBuilder ok;
    ok.addBox({0, -0.5f, 0}, {350, 0.5f, 350});
    EXPECT_LE(ok.cells(), NavBuildBound::kMaxCells);
    EXPECT_GT(ok.cells(), NavBuildBound::kMaxCells / 2);
}

TEST(NavMeshBuilderInput, TriangleSoupWindingDecidesFloorOrCeiling) {
    // (b - a) x (c - a) pointing up is a floor; the same triangles wound the other
    // way face down and give no floor at all.
    const Vec3 verts[] = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    const int up[] = {0, 1, 2, 0, 2, 3};
    const int down[] = {0, 2, 1, 0, 3, 2};
    for (bool faceUp : {true, false}) {
        NavMeshBuilder b;
        ASSERT_TRUE(b.addTriangles(verts, faceUp ? std::span<const int>(up) : std::span<const int>(down)));
        NavMeshBuilder::Result r = b.build();
        ASSERT_TRUE(r.mesh) << r.error;
        EXPECT_EQ(r.mesh->nearestPoint({0, 0, 0}).has_value(), faceUp);
    }
}

} // namespace
} // namespace sc
