// Ray queries meet shapes exactly: a long road anywhere along it, round and rotated
// shapes at their true surfaces, and never a shape the ray starts inside.
#include <gmock/gmock.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace sc::test {
namespace {

TEST_F(PhysicsFixture, RaysMeetALongRoadAtItsTopEverywhere) {
    // Bullet's own convex ray cast lands centimetres off on a box this size, or misses it.
    staticBox(at(0, -0.5f, 0), {200, 1, 2000});
    // Every point lies inside the box, which reaches 100 m either way in x and 1000 m in z, so no
    // ray may miss.
    for (float x : {-90.0f, -33.0f, 0.0f, 1.0f, 57.0f})
        for (float z : {-950.0f, -120.0f, -60.0f, 0.0f, 10.0f, 300.0f, 700.0f, 950.0f}) {
            // The top face is at -0.5 + 0.5 = 0, so a ray starting at 1.3 meets it after 1.3 m of
            // its 3.3 m length.
            const auto hit = world.raycast({x, 1.3f, z}, {x, -2, z});
            ASSERT_TRUE(hit.has_value()) << x << ", " << z;
            EXPECT_NEAR(hit->point.y, 0, 1e-4f) << x << ", " << z;
            EXPECT_NEAR(hit->distance, 1.3f, 1e-4f);
            EXPECT_NEAR(hit->normal.y, 1, 1e-5f);
        }
}

// One ray against one shape. The ray's ends and the expected point and normal are all in world
// space, after the pose has been applied to the shape.
struct RayCase {
    const char* name;
    ShapeDef shape;
    PhysicsPose pose;
    Vec3 from, to;
    Vec3 point, normal;
};

class ExactRays : public PhysicsFixture, public ::testing::WithParamInterface<RayCase> {};

TEST_P(ExactRays, HitTheTrueSurface) {
    const RayCase& c = GetParam();
    // The empty body id makes the collider static, and the last argument makes it solid rather
    // than a trigger, which rays would skip.
    collider(c.shape, c.pose, {}, false);
    const auto hit = world.raycast(c.from, c.to);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, c.point.x, 1e-4f);
    EXPECT_NEAR(hit->point.y, c.point.y, 1e-4f);
    EXPECT_NEAR(hit->point.z, c.point.z, 1e-4f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
    EXPECT_NEAR(hit->normal.z, c.normal.z, 1e-4f);
}

// At height 0.5 a unit sphere's surface is at x = -sqrt(1 - 0.25), minus half the root of three.
// On a unit sphere at the origin the normal equals the hit point, so that case lists the same
// numbers twice. The initialisers run left to right, so kRoot2 is ready when kHalfRoot2 uses it.
const float kHalfRoot3 = std::sqrt(3.0f) / 2, kRoot2 = std::sqrt(2.0f), kHalfRoot2 = kRoot2 / 2;
// A quaternion holds half the turn: 0.3927 rad is 22.5 degrees, which gives a turn of 45 degrees
// about y.
const PhysicsPose kYaw45{.position = {}, .rotation = {0, std::sin(0.3927f), 0, std::cos(0.3927f)}};

// Capsule height includes both caps: height 3 with radius 0.5 puts the cap centres at y = 1 and -1
// and the top at 1.5. The ray at y = 1.3 passes 0.3 above a cap centre, so it meets the cap at x =
// -sqrt(0.25 - 0.09) = -0.4, with normal (-0.4, 0.3) / 0.5 = (-0.8, 0.6). The turned box has its
// corner at x = -kRoot2, and 0.2 off it a face at 45 degrees lies 0.2 further in. The offset box
// has its top at 2 + 0.5 = 2.5.
INSTANTIATE_TEST_SUITE_P(Shapes, ExactRays,
                         ::testing::Values(RayCase{"SphereOffCentre",
                                                   ShapeDef::sphere({}, 1),
                                                   {},
                                                   {-5, 0.5f, 0},
                                                   {5, 0.5f, 0},
                                                   {-kHalfRoot3, 0.5f, 0},
                                                   {-kHalfRoot3, 0.5f, 0}},
                                           RayCase{"CapsuleSide",
                                                   ShapeDef::capsule({}, 0.5f, 3),
                                                   {},
                                                   {-5, 0.8f, 0},
                                                   {5, 0.8f, 0},
                                                   {-0.5f, 0.8f, 0},
                                                   {-1, 0, 0}},
                                           RayCase{"CapsuleCapFromAbove",
                                                   ShapeDef::capsule({}, 0.5f, 3),
                                                   {},
                                                   {0, 5, 0},
                                                   {0, -5, 0},
                                                   {0, 1.5f, 0},
                                                   {0, 1, 0}},
                                           RayCase{"CapsuleCapEdge",
                                                   ShapeDef::capsule({}, 0.5f, 3),
                                                   {},
                                                   {-5, 1.3f, 0},
                                                   {5, 1.3f, 0},
                                                   {-0.4f, 1.3f, 0},
                                                   {-0.8f, 0.6f, 0}},
                                           // Turned 45 degrees about y: the ray 0.2 m off the corner meets
                                           // the face whose normal is the box's -x.
                                           RayCase{"TurnedBox",
                                                   ShapeDef::box({}, {2, 2, 2}),
                                                   kYaw45,
                                                   {-5, 0, 0.2f},
                                                   {5, 0, 0.2f},
                                                   {-kRoot2 + 0.2f, 0, 0.2f},
                                                   {-kHalfRoot2, 0, kHalfRoot2}},
                                           RayCase{"BoxOffItsCentre",
                                                   ShapeDef::box({0, 2, 0}, {1, 1, 1}),
                                                   PhysicsPose{.position = {3, 0, 0}},
                                                   {3, 10, 0},
                                                   {3, -10, 0},
                                                   {3, 2.5f, 0},
                                                   {0, 1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, ARayStartingInsideAShapePassesThroughIt) {
    const ColliderId g = ground();
    staticBox(at(0, 1, 0), {2, 2, 2});
    collider(ShapeDef::sphere({}, 1), at(5, 1, 0), {}, false);
    collider(ShapeDef::capsule({}, 0.5f, 3), at(-5, 1.5f, 0), {}, false);
    // One ray each for the box, the sphere and the capsule. All start at y = 1.2, inside their
    // shape, and leave through its underside at y = 0, where it touches the ground. Neither the
    // start nor that way out may count as a hit, so the ground is the answer.
    for (float x : {0.0f, 5.0f, -5.0f}) {
        const auto hit = world.raycast({x, 1.2f, 0}, {x, -5, 0});
        ASSERT_TRUE(hit.has_value()) << x;
        EXPECT_EQ(hit->collider, g) << x;
    }
}

} // namespace
} // namespace sc::test
