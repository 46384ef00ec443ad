// The components' side of the physics service: which body a collider belongs to, its
// pose and size taken from the scene, bodies writing their poses back, and ray queries.
#include <gmock/gmock.h>

#include "PhysicsSceneFixture.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"
#include "platform/core/ValueResolver.h"

namespace sc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class PhysicsComponents : public PhysicsSceneFixture {};

TEST_F(PhysicsComponents, RegisteredUnderTheirSceneNamesWithTheirFields) {
    const std::pair<const char*, std::vector<const char*>> types[] = {
        {"Rigidbody",
         {"mass", "isKinematic", "velocity", "angularVelocity", "drag", "angularDrag", "canSleep"}},
        {"BoxCollider", {"center", "size", "isTrigger"}},
        {"CapsuleCollider", {"center", "radius", "height", "isTrigger"}},
        {"SphereCollider", {"center", "radius", "isTrigger"}},
    };
    for (const auto& [name, fields] : types) {
        const TypeInfo* t = TypeRegistry::instance().find(name);
        // Stops the test here, because the loop below reads through the pointer.
        ASSERT_NE(t, nullptr) << name;
        for (const char* f : fields) EXPECT_NE(t->fields.find(f), nullptr) << name << "." << f;
    }
}

TEST_F(PhysicsComponents, SceneValuesSetBeforeActivationShapeTheBody) {
    // Setting a field needs a resolver for object references. None of the fields set here is a
    // reference, so one that finds nothing will do.
    struct NoRefs : ValueResolver {
        Ref<SceneObject> resolveObject(std::string_view) override { return {}; }
    } refs;
    SceneObject& o = make("Crate", {0, 0, 0});
    // Hidden before the Rigidbody is added, so no body is made until the fields hold their scene
    // values; activation then builds the body from them.
    o.setActive(false);
    Rigidbody& rb = o.addComponent<Rigidbody>();
    for (auto [field, json] : {std::pair{"mass", "5"}, {"isKinematic", "true"}, {"velocity", "[1, 2, 3]"}}) {
        JsonDocument doc;
        ASSERT_TRUE(doc.parse(json));
        // Goes through the registered field, not the member, and gets back an error text that is
        // empty on success.
        EXPECT_EQ(rb.type().fields.find(field)->set(rb, doc.root(), refs), "") << field;
    }
    EXPECT_FALSE(rb.hasBody());
    o.setActive(true);
    ASSERT_TRUE(rb.hasBody());
    EXPECT_FLOAT_EQ(physics.world().mass(rb.physicsId()), 5);
    EXPECT_TRUE(physics.world().isKinematic(rb.physicsId()));
    EXPECT_EQ(rb.type().fields.find("isKinematic")->get(rb), "true");
}

TEST_F(PhysicsComponents, ACollidersBodyIsTheNearestRigidbodyAboveItElseItIsStatic) {
    SceneObject& car = make("Car", {0, 0, 0});
    Rigidbody& carBody = body(car, true);
    SceneObject& door = make("Door", {1, 0, 0}, &car);
    BoxCollider& doorBox = box(door);
    SceneObject& wheel = make("Wheel", {2, 0, 0}, &door);
    // The wheel is below both the car and its own Rigidbody. The search upwards starts at the
    // collider's own object, so the nearer body wins.
    Rigidbody& wheelBody = body(wheel, false);
    BoxCollider& wheelBox = box(wheel);
    SceneObject& rock = make("Rock", {5, 0, 0});
    BoxCollider& rockBox = box(rock);

    EXPECT_EQ(doorBox.attachedRigidbody(), &carBody);
    EXPECT_EQ(doorBox.bodyObject(), car.ref());
    EXPECT_EQ(wheelBox.attachedRigidbody(), &wheelBody);
    EXPECT_EQ(rockBox.attachedRigidbody(), nullptr);
    EXPECT_EQ(physics.world().body(rockBox.physicsId()), BodyId{});

    // The car's body goes: the door becomes static, the wheel keeps its own.
    carBody.setEnabled(false);
    EXPECT_EQ(doorBox.attachedRigidbody(), nullptr);
    EXPECT_EQ(physics.world().body(doorBox.physicsId()), BodyId{});
    EXPECT_EQ(wheelBox.attachedRigidbody(), &wheelBody);
    carBody.setEnabled(true);
    // The car's id is read again here, after the body was enabled, and not compared with one kept
    // from before.
    EXPECT_EQ(physics.world().body(doorBox.physicsId()), carBody.physicsId());
}

TEST_F(PhysicsComponents, ARigidbodyAddedAfterItsColliderTakesItOver) {
    zone("Zone", {0, 0, 0});
    SceneObject& crate = make("Crate", {0, 0, 0});
    box(crate);
    listen(crate);
    EXPECT_THAT(steps(), IsEmpty()); // static meets static
    // The collider already exists as a static one. Adding the body has to take it over without the
    // collider being added again, and the next step then reports the overlap.
    body(crate, true);
    EXPECT_THAT(steps(),
                ElementsAre("Zone enter Crate", "Crate enter Zone", "Zone stay Crate", "Crate stay Zone"));
}

TEST_F(PhysicsComponents, ChildCollidersFollowTheirPoseRelativeToTheBody) {
    zone("Zone", {2, 0, 0}, {0.5f, 0.5f, 0.5f});
    SceneObject& car = mover("Car", {0, 0, 0});
    // Shrinks the car's own box so that it stays clear of the zone at x = 2. The contacts the car
    // hears below come from the arm alone, through the car's body.
    car.getComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
    SceneObject& arm = make("Arm", {2, 0, 0}, &car);
    box(arm, {0.5f, 0.5f, 0.5f});
    listen(arm);
    EXPECT_THAT(steps(), ElementsAre("Zone enter Arm", "Car enter Zone", "Arm enter Zone", "Zone stay Arm",
                                     "Car stay Zone", "Arm stay Zone"));
    car.setEulerAngles({0, 180, 0}); // the arm swings to x = -2
    EXPECT_THAT(steps(), ElementsAre("Zone exit Arm", "Car exit Zone", "Arm exit Zone"));
    // The car is turned by 180 degrees, so local x = -2 is world x = 2. The collider has to follow
    // a move of the child even though the body itself stays still.
    arm.setLocalPosition({-2, 0, 0}); // moved on the body: back to x = 2
    EXPECT_THAT(steps(), ElementsAre("Zone enter Arm", "Car enter Zone", "Arm enter Zone", "Zone stay Arm",
                                     "Car stay Zone", "Arm stay Zone"));
}

TEST_F(PhysicsComponents, BoxesTakeTheLossyScaleAndLiveFieldChanges) {
    struct Case {
        const char* name;
        // Receives both the holder and the box, since one case scales the parent and the others
        // write the box's own fields.
        void (*grow)(SceneObject& holder, BoxCollider& box);
    } cases[] = {
        {"parent scale",
         [](SceneObject& h, BoxCollider&) {
             h.setLocalScale({3, 3, 3});
         }},
        {"size",
         [](SceneObject&, BoxCollider& b) {
             b.size = {3, 3, 3};
         }},
        {"center",
         [](SceneObject&, BoxCollider& b) {
             b.center = {1.5f, 0, 0};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.world().unloadScene();
        // K's unit box reaches x = 0.5, short of the zone. Tripled by the parent's scale or by its
        // own size it reaches 1.5, and with its centre moved by 1.5 it spans 1 to 2, so each
        // change alone brings it into the zone.
        zone("Zone", {1.8f, 0, 0});
        SceneObject& holder = make("Holder", {0, 0, 0});
        SceneObject& k = make("K", {0, 0, 0}, &holder);
        body(k, true);
        BoxCollider& b = box(k);
        EXPECT_THAT(steps(), IsEmpty());
        c.grow(holder, b);
        // K has no listener, so only the zone's lines appear.
        EXPECT_THAT(steps(), ElementsAre("Zone enter K", "Zone stay K"));
    }
}

TEST_F(PhysicsComponents, TheTriggerFlagIsLive) {
    SceneObject& wall = make("Wall", {0, 0, 0});
    box(wall, {3, 3, 3});
    listen(wall);
    SceneObject& k = mover("K", {0, 0, 0});
    EXPECT_THAT(steps(), IsEmpty()); // a kinematic body against a static wall: no collision
    // A plain write to the field, with no call to announce it; the next step has to pick it up.
    // One trigger in a pair is enough for both sides to hear, although the wall itself stays
    // solid.
    k.getComponent<BoxCollider>()->isTrigger = true;
    EXPECT_THAT(steps(), ElementsAre("Wall enter K", "K enter Wall", "Wall stay K", "K stay Wall"));
}

TEST_F(PhysicsComponents, CapsuleAndSphereSizesScale) {
    zone("Zone", {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    SceneObject& ball = make("Ball", {0, 0, 1.5f});
    body(ball, true);
    SphereCollider& s = ball.addComponent<SphereCollider>();
    SceneObject& pole = make("Pole", {1.5f, 0, 0});
    body(pole, true);
    CapsuleCollider& cap = pole.addComponent<CapsuleCollider>();
    EXPECT_THAT(steps(), IsEmpty());
    ball.setLocalScale({1, 1, 4}); // the largest axis scales the radius: 2 m
    // Radius and height scale separately: the x scale of 4 takes the radius from 0.5 to 2, and the
    // y scale of 0.5 takes the height from 2 to 1. The height is then less than twice the radius,
    // so the capsule acts as a sphere.
    pole.setLocalScale({4, 0.5f, 1});
    EXPECT_THAT(steps(),
                ElementsAre("Zone enter Ball", "Zone enter Pole", "Zone stay Ball", "Zone stay Pole"));
    EXPECT_FLOAT_EQ(s.shapeFor(ball.lossyScale()).radius, 2);
    const ShapeDef capsule = cap.shapeFor(pole.lossyScale());
    EXPECT_FLOAT_EQ(capsule.radius, 2);
    EXPECT_FLOAT_EQ(capsule.height, 1);
}

// Passes gravity to the fixture. The other tests here use its default, under which dynamic bodies
// do not fall.
class FallingBodies : public PhysicsSceneFixture {
protected:
    FallingBodies() : PhysicsSceneFixture({0, -9.81f, 0}) {}
};

TEST_F(FallingBodies, DynamicBodiesWriteTheirPosesIntoTheirObjectsAndCodeMovesTeleport) {
    SceneObject& ground = make("Ground", {0, -0.5f, 0});
    box(ground, {50, 1, 50});
    SceneObject& crate = make("Crate", {0, 5, 0});
    Rigidbody& rb = body(crate, false);
    box(crate);
    // 150 steps are 3 s, while the crate's fall of 4.5 m takes just under one, which leaves time
    // to settle.
    steps(150);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
    EXPECT_TRUE(rb.velocity().length() < 0.05f);

    crate.setPosition({10, 3, 0}); // code moves a dynamic body: it jumps, then falls again
    // One step from rest drops the crate by about 4 mm, so a height between 2.9 and 3 shows both
    // that it starts from the new place and that it is falling again.
    steps();
    EXPECT_NEAR(crate.position().x, 10, 1e-3);
    EXPECT_LT(crate.position().y, 3);
    EXPECT_GT(crate.position().y, 2.9f);
}

TEST_F(FallingBodies, RaysHitSolidCollidersAndSkipTheCastersOwnBody) {
    SceneObject& ground = make("Ground", {0, -0.5f, 0});
    box(ground, {50, 1, 50});
    zone("Zone", {0, 2, 0}); // triggers are never hit
    SceneObject& car = make("Car", {0, 5, 0});
    body(car, true);
    box(car);
    // No step has run yet, so the poses set in the scene are passed to the physics world here,
    // before the rays are cast.
    physics.syncTransforms();

    // Takes a direction and a length, unlike the world's own ray query, which takes two end
    // points. The car's top is at 5.5, so the hit is 4.5 from the start.
    auto hit = physics.raycast({0, 10, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, car.ref());
    EXPECT_EQ(hit->bodyObject, car.ref());
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3);

    // With the car as caster its body is skipped, and the ray goes on through the trigger zone to
    // the ground's top at y = 0.
    hit = physics.raycast({0, 10, 0}, {0, -1, 0}, 100, &car);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, ground.ref());
    EXPECT_NEAR(hit->point.y, 0, 1e-3);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3);
    // Three metres down from y = 10 ends at 7, still above the car.
    EXPECT_FALSE(physics.raycast({0, 10, 0}, {0, -1, 0}, 3).has_value()); // too short
}

TEST_F(PhysicsComponents, ARunWithoutAServiceGetsOneFromItsFirstComponent) {
    Log other;
    other.setConsole(false);
    // A separate run, since the check needs one that has no physics service yet.
    sc::Run second{other};
    EXPECT_EQ(second.service<PhysicsService>(), nullptr);
    second.world().createObject("Wall").addComponent<BoxCollider>();
    ASSERT_NE(second.service<PhysicsService>(), nullptr);
    // The collider that caused the service to be made must also be registered in it, hence the
    // count of one.
    EXPECT_EQ(second.service<PhysicsService>()->world().colliderCount(), 1u);
}

} // namespace
} // namespace sc::test
