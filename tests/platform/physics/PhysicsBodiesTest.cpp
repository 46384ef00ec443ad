// Bodies, shapes, handles and ray queries.
#include <gmock/gmock.h>

#include "PhysicsFixture.h"

namespace sc::test {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

struct RestCase {
    const char* name;
    ShapeDef shape;
    float restingY; // body origin once settled on the ground (top face at y 0)
};

class Resting : public PhysicsFixture, public ::testing::WithParamInterface<RestCase> {};

TEST_P(Resting, ShapeSettlesOnTheGroundAtItsSize) {
    ground();
    // Starts 0.3 above the expected height, so the shape has to fall and be stopped by its own
    // surface; 100 steps of 0.02 s give it 2 s to settle.
    const BodyId b = dynamicBody(at(0, GetParam().restingY + 0.3f, 0));
    collider(GetParam().shape, {}, b, false);
    steps(100);
    EXPECT_NEAR(world.pose(b).position.y, GetParam().restingY, 0.03f);
    EXPECT_NEAR(world.velocity(b).y, 0.0f, 0.05f);
}

// The resting height is the distance from the body's origin down to the lowest point of the shape.
// The capsule's 3.0 includes its caps, giving 1.5. A height of 0.4 is less than twice the radius,
// so no straight part is left and the radius alone counts. The offset box is centred 1 above the
// origin, so its underside is 0.5 above it and the origin comes to rest at -0.5, below the
// ground's top.
INSTANTIATE_TEST_SUITE_P(Shapes, Resting,
                         ::testing::Values(RestCase{"TallBox", ShapeDef::box({}, {1, 2, 1}), 1.0f},
                                           RestCase{"Sphere", ShapeDef::sphere({}, 0.5f), 0.5f},
                                           RestCase{"Capsule", ShapeDef::capsule({}, 0.5f, 3.0f), 1.5f},
                                           RestCase{"ShortCapsuleIsASphere",
                                                    ShapeDef::capsule({}, 0.5f, 0.4f), 0.5f},
                                           RestCase{"OffsetBox", ShapeDef::box({0, 1, 0}, {1, 1, 1}), -0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsFixture, StaleHandlesReadAsNoneAndSettersWarn) {
    const BodyId body = dynamicBody(at(0, 5, 0), 3);
    const ColliderId c = collider(ShapeDef::box({}, {1, 1, 1}), {}, body, false);
    EXPECT_EQ(world.owner(c), 1u);
    EXPECT_EQ(world.body(c), body);
    // The collider goes first, because destroying a body alone leaves its colliders alive as
    // static ones.
    world.destroyCollider(c);
    world.destroyBody(body);
    EXPECT_FALSE(world.isAlive(c));
    EXPECT_FALSE(world.isAlive(body));
    EXPECT_EQ(world.owner(c), 0u);
    EXPECT_EQ(world.mass(body), 0.0f);
    EXPECT_FALSE(world.body(c).valid());

    // The freed slots are reused; the old handles stay dead.
    const BodyId body2 = dynamicBody(at(0, 5, 0));
    const ColliderId c2 = collider(ShapeDef::box({}, {1, 1, 1}), {}, body2, false);
    // Equal indices show that the slots were reused, so the checks that follow really test that a
    // handle is told apart by more than its index.
    EXPECT_EQ(body2.index, body.index);
    EXPECT_EQ(c2.index, c.index);
    EXPECT_FALSE(world.isAlive(c));
    EXPECT_FALSE(world.isAlive(body));
    EXPECT_TRUE(world.isAlive(c2));

    world.setVelocity(body, {1, 0, 0});
    world.setEnabled(c, false);
    EXPECT_TRUE(world.isEnabled(c2)) << "a stale id never reaches the slot's new tenant";
    EXPECT_EQ(world.velocity(body2), (Vec3{}));
    // The count covers the whole test: one warning for each of the two setters just above, and
    // none for the reads through dead handles earlier.
    EXPECT_THAT(warnings, SizeIs(2));
    // A collider created with no body is static. A body id that was given but is dead must not be
    // treated the same way, or the collider would silently stay behind in the world.
    EXPECT_FALSE(world.createCollider({.body = body}).valid()) << "a stale body is refused, not made static";
    EXPECT_THAT(warnings, SizeIs(3));
    EXPECT_EQ(world.colliderCount(), 1u);
}

TEST_F(PhysicsFixture, HandlesOfAnotherPhysicsWorldNeverReachThisOne) {
    // The same first slots in both worlds: only the world's serial tells them apart.
    PhysicsWorld other{PhysicsWorldDef{.warn = [](std::string_view) {}}};
    const BodyId theirs = other.createBody({.pose = at(0, 5, 0), .mass = 1});
    const ColliderId theirCollider =
        other.createCollider({.shape = ShapeDef::box({}, {1, 1, 1}), .body = theirs});
    const BodyId mine = dynamicBody(at(0, 1, 0));
    const ColliderId myCollider = collider(ShapeDef::box({}, {1, 1, 1}), {}, mine, false);
    // A precondition for the rest: if the indices differed, the foreign handles would fail for
    // that reason alone and the test would show nothing.
    ASSERT_EQ(theirs.index, mine.index);
    ASSERT_EQ(theirCollider.index, myCollider.index);

    EXPECT_FALSE(world.isAlive(theirs));
    EXPECT_FALSE(world.isAlive(theirCollider));
    world.setVelocity(theirs, {3, 0, 0});
    world.destroyCollider(theirCollider);
    EXPECT_EQ(world.velocity(mine), (Vec3{}));
    EXPECT_TRUE(world.isAlive(myCollider));
    EXPECT_FALSE(world.createCollider({.body = theirs}).valid())
        << "a foreign body is refused, not made static";
    EXPECT_TRUE(other.isAlive(theirs));
}

TEST_F(PhysicsFixture, KinematicVelocityFollowsItsMoves) {
    const BodyId car = kinematicBody(at(0, 1, 0));
    // The velocity comes from the distance covered in the step: 0.2 m in 0.02 s is 10 m/s.
    world.moveKinematic(car, at(0.2f, 1, 0));
    world.step();
    EXPECT_NEAR(world.velocity(car).x, 10.0f, 1e-3f);
    EXPECT_NEAR(world.pose(car).position.x, 0.2f, 1e-6f);
    EXPECT_NEAR(world.pose(car).position.y, 1.0f, 1e-6f) << "no gravity on kinematic bodies";
    // Read as a move, this 49.8 m jump would come out as 2490 m/s.
    world.setPose(car, at(50, 1, 0)); // a teleport carries no velocity
    world.step();
    EXPECT_NEAR(world.velocity(car).x, 0.0f, 1e-3f);
}

TEST_F(PhysicsFixture, RaycastFindsTheClosestSolidColliderSkippingTriggers) {
    const ColliderId g = ground();
    // Spans y from 1.5 to 2.5 across the first ray, which has to pass through it to reach the
    // ground 10 m below its start.
    staticTrigger(at(0, 2, 0), {4, 1, 4});
    const BodyId crate = kinematicBody(at(5, 0, 0));
    collider(ShapeDef::box({}, {1, 1, 1}), {}, crate, false);
    // The pose is relative to the crate, so the sphere's top is at y = 2 + 0.5 = 2.5, above the
    // crate's box, whose top is at 0.5.
    const ColliderId top = collider(ShapeDef::sphere({}, 0.5f), at(0, 2, 0), crate, false);

    auto hit = world.raycast({0, 10, 0}, {0, -10, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, g);
    EXPECT_FALSE(hit->body.valid());
    EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);

    hit = world.raycast({5, 10, 0}, {5, -10, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, top) << "the child collider, not the body's first";
    EXPECT_EQ(hit->body, crate);
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);

    hit = world.raycast({5, 10, 0}, {5, -10, 0}, crate);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, g) << "the ignored body is passed through";
    // This ray ends at y = 5, above everything in the scene, so it finds nothing.
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, 5, 0}).has_value());
}

TEST_F(PhysicsFixture, DestroyedBodyLeavesItsCollidersStaticWhereTheyWere) {
    const BodyId crate = kinematicBody(at(5, 0, 0));
    // Relative to the crate this is (0, 3, 0), in the world (5, 3, 0). Once the body is gone the
    // collider must keep the world pose, so its top is found at 3.5. Left with the relative pose,
    // it would jump to x = 0 and the ray would miss it.
    const ColliderId c = collider(ShapeDef::box({}, {1, 1, 1}), at(0, 3, 0), crate, false);
    world.destroyBody(crate);
    EXPECT_TRUE(world.isAlive(c));
    EXPECT_FALSE(world.body(c).valid());
    const auto hit = world.raycast({5, 10, 0}, {5, -10, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, c);
    EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);
    EXPECT_THAT(warnings, IsEmpty());
}

TEST_F(PhysicsFixture, ColliderMovedOntoABodyFallsWithIt) {
    ground();
    const ColliderId c = staticBox(at(0, 3, 0), {1, 1, 1});
    const BodyId b = dynamicBody(at(0, 3, 0));
    // The body has no collider yet, so it falls freely although the static box is in the same
    // place.
    steps(10);
    EXPECT_LT(world.pose(b).position.y, 3.0f);
    world.setPose(b, at(0, 3, 0));
    // The empty pose puts the box exactly on the body's origin, so the body comes to rest with
    // that origin half a box height, 0.5, above the ground.
    world.setColliderBody(c, b, {});
    steps(100);
    EXPECT_NEAR(world.pose(b).position.y, 0.5f, 0.03f);
    // The ray stops at 1.5, above the settled box's top at 1.0, so it could only hit a box left
    // behind at y = 3.
    EXPECT_FALSE(world.raycast({0, 10, 0}, {0, 1.5f, 0}).has_value()) << "nothing left at the old place";
}

} // namespace
} // namespace sc::test
