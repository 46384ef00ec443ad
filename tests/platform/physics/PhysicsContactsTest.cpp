// Contact reports: which pairs report, in which order, and what ends a contact.
#include <gmock/gmock.h>

#include <cmath>

#include "PhysicsFixture.h"

namespace sc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test builds a small world, advances it with step() and compares the whole list of reports
// as text, so a missing, extra or misplaced report fails it. The numbers in a text are the
// colliders' orders: they count up from 1 as colliders are created unless a test passes its own,
// and a body alone takes none. Creation lines therefore can't be swapped without changing the
// expected texts. Contacts runs with normal gravity, while ZeroG and other fixtures built on {0,
// 0, 0} keep bodies where they are put.
class Contacts : public PhysicsFixture {};
class ZeroG : public PhysicsFixture {
public:
    ZeroG() : PhysicsFixture({0, 0, 0}) {}
};

TEST_F(Contacts, KinematicBodyThroughTriggerEntersStaysEveryStepThenExits) {
    staticTrigger(at(0, 0, 0), {2, 2, 2});                       // 1
    const BodyId car = boxBody(at(5, 0, 0), /*kinematic=*/true); // 2
    EXPECT_THAT(step(), IsEmpty());
    // The trigger spans x -1..1. The 1 m box now covers 0..1 and at -0.5 it covers -1..0, so both
    // poses count as inside; at -5 it is clear.
    world.moveKinematic(car, at(0.5f, 0, 0));
    EXPECT_THAT(step(), ElementsAre("enter 1-2", "stay 1-2"));
    // No move was asked for here: a body at rest inside still reports a stay.
    EXPECT_THAT(step(), ElementsAre("stay 1-2"));
    world.moveKinematic(car, at(-0.5f, 0, 0));
    EXPECT_THAT(step(), ElementsAre("stay 1-2"));
    world.moveKinematic(car, at(-5, 0, 0));
    EXPECT_THAT(step(), ElementsAre("exit 1-2"));
    EXPECT_THAT(step(), IsEmpty());
}

// Explicit orders differ from creation order on purpose, so a list sorted by creation would fail.
TEST_F(ZeroG, OneStepListsEntersStaysExitsThenCollisionsEachSortedByOrder) {
    ground(7);
    staticTrigger(at(-10, 0, 0), {2, 2, 2}, 5);
    staticTrigger(at(10, 0, 0), {2, 2, 2}, 2);
    const BodyId a = boxBody(at(-10, 5, 0), true, false, 3);
    const BodyId b = boxBody(at(-10, 0, 0), true, false, 4); // already inside trigger 5
    const BodyId c = boxBody(at(0, 5, 0), false, false, 1);
    EXPECT_THAT(steps(1), ElementsAre("enter 4-5", "stay 4-5"));

    world.moveKinematic(a, at(-10, 0.3f, 0)); // joins trigger 5
    world.moveKinematic(b, at(10, 0, 0));     // leaves 5 for 2
    // The ground's top is y 0 and the box's lower face is at 0.45 - 0.5 = -0.05, so the pair
    // already overlaps in the next step.
    world.setPose(c, at(0, 0.45f, 0));        // lands on the ground, falling
    world.setVelocity(c, {0, -3, 0});
    // Within a pair the lower order comes first, whichever side is the trigger or the ground: body
    // 4 is second against trigger 2 but first against trigger 5. The hit closes the list although
    // its order 1 is the lowest of all.
    EXPECT_THAT(step(), ElementsAre("enter 2-4", "enter 3-5", "stay 2-4", "stay 3-5", "exit 4-5", "hit 1-7"));
}

TEST_F(Contacts, StaticCollidersNeverReportToEachOther) {
    ground();
    staticTrigger(at(0, 0, 0), {4, 4, 4}); // overlaps the ground
    staticBox(at(0, 0, 0), {1, 1, 1});     // inside the trigger and the ground
    EXPECT_THAT(steps(5), IsEmpty());
}

// One row of the rule table; name becomes the test's suffix through the lambda at the end of the
// instantiation.
struct PairCase {
    const char* name;
    bool bodyKinematic, bodyTrigger, otherTrigger;
    Reports expected; // first step with the body resting in the other collider
};

class PairKinds : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {
public:
    PairKinds() : PhysicsFixture({0, 0, 0}) {}
};

TEST_P(PairKinds, ReportOnlyWhatTheRulesAllow) {
    const PairCase& c = GetParam();
    // Created before the body's collider so that it takes order 1 and the expected texts read
    // "1-2".
    collider(ShapeDef::box({}, {2, 2, 2}), at(0, 0, 0), {}, c.otherTrigger); // 1, static
    ColliderId mine;
    boxBody(at(0.5f, 0, 0), c.bodyKinematic, c.bodyTrigger, 0, &mine); // 2
    // The full list is compared, so the row with an empty list demands silence.
    EXPECT_EQ(step(), c.expected);
}

// A trigger on either side, or on both, gives enter and stay. Two solid colliders give a hit if
// the body is dynamic and nothing if it is kinematic.
INSTANTIATE_TEST_SUITE_P(
    Rules, PairKinds,
    ::testing::Values(PairCase{"DynamicInStaticTrigger", false, false, true, {"enter 1-2", "stay 1-2"}},
                      PairCase{"KinematicInStaticTrigger", true, false, true, {"enter 1-2", "stay 1-2"}},
                      PairCase{"KinematicTriggerOnStaticWall", true, true, false, {"enter 1-2", "stay 1-2"}},
                      PairCase{"TriggerMeetsTrigger", true, true, true, {"enter 1-2", "stay 1-2"}},
                      PairCase{"DynamicHitsStaticWall", false, false, false, {"hit 1-2"}},
                      PairCase{"KinematicAgainstStaticWallIsSilent", true, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZeroG, KinematicAgainstDynamicIsACollisionWithTheKinematicVelocity) {
    const BodyId car = boxBody(at(-3, 0, 0), true); // 1
    boxBody(at(0, 0, 0), false);                    // 2
    world.moveKinematic(car, at(-2.1f, 0, 0));
    // Brings the car to x -2.1, its front face 1.1 m short of the other box. This move is 0.9 m,
    // or 45 m/s, so the 60 m/s expected below can only come from the second move.
    step();
    world.moveKinematic(car, at(-0.9f, 0, 0)); // 1.2 m in 0.02 s: 60 m/s
    // Stops the test here if there is no report, since the next line reads element 0.
    ASSERT_EQ(step(), Reports{"hit 1-2"});
    const ContactReport& r = world.contacts()[0];
    // The velocity is A's minus B's: the car has the lower order and so is A, and the other box is
    // at rest.
    EXPECT_NEAR(r.relativeVelocity.x, 60.0f, 0.5f);
    EXPECT_EQ(r.bodyA, car);
}

class Drop : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

TEST_P(Drop, BlockFromRestHitsTheGroundOnceAtFreeFallSpeed) {
    const float h = GetParam();
    const ColliderId g = ground();
    ColliderId boxCollider;
    boxBody(at(0, h + 0.5f, 0), false, false, 0, &boxCollider); // bottom face h above the ground
    // Reports are copied out because contacts() covers just the latest step.
    std::vector<ContactReport> hits;
    // 150 steps are 3 s, while the longest fall, from 5 m, takes about 1 s. Reports of every kind
    // are collected, so a bounce that hit again or an exit would break the count of one.
    for (int i = 0; i < 150; ++i) { // falls, lands, settles: one enter only
        world.step();
        for (const ContactReport& r : world.contacts()) hits.push_back(r);
    }
    ASSERT_EQ(hits.size(), 1u);
    const ContactReport& r = hits[0];
    EXPECT_EQ(r.kind, ContactKind::CollisionEnter);
    EXPECT_EQ(r.a, g);
    EXPECT_EQ(r.b, boxCollider);
    const Vec3 v = r.relativeVelocity;
    // From h = 2 the speed is sqrt(2 x 9.81 x 2) = 6.26 m/s. The tolerance is what gravity adds in
    // one step, about 0.2 m/s, because the contact is found at a step and not at the exact moment
    // of touching.
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), std::sqrt(2 * 9.81f * h),
                9.81f * PhysicsWorld::kFixedStep);
    EXPECT_GT(v.y, 0) << "ground minus falling block points up";
}

INSTANTIATE_TEST_SUITE_P(Heights, Drop, ::testing::Values(0.5f, 2.0f, 5.0f));

// Ways to end a contact from outside; none gives an exit, none leaves a stale id.
enum class Ending { DisableTrigger, DisableBodyCollider, DestroyTrigger, DestroyBodyCollider, DestroyBody };

// The enum value is the index into names, so both lists must keep the same order.
std::string endingName(const ::testing::TestParamInfo<Ending>& info) {
    static const char* names[] = {"DisableTrigger", "DisableBodyCollider", "DestroyTrigger",
                                  "DestroyBodyCollider", "DestroyBody"};
    return names[int(info.param)];
}

class EndingContacts : public PhysicsFixture, public ::testing::WithParamInterface<Ending> {
public:
    EndingContacts() : PhysicsFixture({0, 0, 0}) {}
};

// Each ending is applied between two steps while the pair is touching; the following steps must
// then say nothing about it.
TEST_P(EndingContacts, EndsWithoutExitAndWithoutStaleIds) {
    const ColliderId trigger = staticTrigger(at(0, 0, 0), {2, 2, 2}); // 1
    ColliderId mine;
    // Dynamic but without gravity, so it is still inside the trigger when a disabled collider is
    // enabled again.
    const BodyId body = boxBody(at(0, 0, 0), false, false, 0, &mine); // 2
    staticTrigger(at(20, 0, 0), {2, 2, 2});                           // 3, elsewhere
    ASSERT_THAT(step(), ElementsAre("enter 1-2", "stay 1-2"));

    switch (GetParam()) {
    case Ending::DisableTrigger: world.setEnabled(trigger, false); break;
    case Ending::DisableBodyCollider: world.setEnabled(mine, false); break;
    case Ending::DestroyTrigger: world.destroyCollider(trigger); break;
    case Ending::DestroyBodyCollider: world.destroyCollider(mine); break;
    case Ending::DestroyBody: world.destroyBody(body); break;
    }
    // A new collider may take a freed slot: it must not inherit the old contact.
    ColliderId newcomer;
    boxBody(at(40, 0, 0), true, false, 0, &newcomer); // 4
    // Covers a late exit as well as anything reported for the newcomer, which is far from both
    // triggers.
    EXPECT_THAT(steps(3), IsEmpty());
    EXPECT_TRUE(world.isAlive(newcomer));

    if (GetParam() == Ending::DisableTrigger) world.setEnabled(trigger, true);
    if (GetParam() == Ending::DisableBodyCollider) world.setEnabled(mine, true);
    // Only the two disabled colliders can come back; after the three destroying cases there is no
    // pair left to enter.
    if (GetParam() == Ending::DisableTrigger || GetParam() == Ending::DisableBodyCollider) {
        EXPECT_THAT(step(), ElementsAre("enter 1-2", "stay 1-2")) << "enabling again enters again";
    }
    // The fixture gathers what the world passes to its warn callback.
    EXPECT_THAT(warnings, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingContacts,
                         ::testing::Values(Ending::DisableTrigger, Ending::DisableBodyCollider,
                                           Ending::DestroyTrigger, Ending::DestroyBodyCollider,
                                           Ending::DestroyBody),
                         endingName);

TEST_F(Contacts, SwitchingKinematicWhileOverlappingNeitherExitsNorEnters) {
    ground();                                          // 1
    staticTrigger(at(0, 1, 0), {3, 3, 3});             // 2
    const BodyId box = boxBody(at(0, 0.5f, 0), false); // 3, resting on the ground inside the trigger
    EXPECT_THAT(step(), ElementsAre("enter 2-3", "stay 2-3", "hit 1-3"));
    // Lets the box settle; these reports are dropped.
    steps(20);
    for (const bool kinematic : {true, false, true, false}) {
        world.setKinematic(box, kinematic);
        EXPECT_EQ(world.isKinematic(box), kinematic);
        // Exactly three stays also rule out a second "hit 1-3" when the box turns dynamic again on
        // the ground.
        EXPECT_THAT(steps(3), ElementsAre("stay 2-3", "stay 2-3", "stay 2-3")) << "kinematic " << kinematic;
    }
    EXPECT_NEAR(world.pose(box).position.y, 0.5f, 0.05f) << "still resting, falls again when dynamic";
}

TEST_F(Contacts, SleepingBodyStaysInItsTrigger) {
    ground();                                          // 1
    staticTrigger(at(0, 1, 0), {3, 3, 3});             // 2
    const BodyId box = boxBody(at(0, 0.5f, 0), false); // 3
    steps(300);
    // Without this check the stay below could come from a body that is still awake.
    ASSERT_FALSE(world.isAwake(box));
    EXPECT_THAT(step(), ElementsAre("stay 2-3"));
}

TEST_F(Contacts, TriggerOnAFallingBodyFollowsItThroughTheGround) {
    ground();                                             // 1
    const BodyId body = dynamicBody(at(0, 3, 0));         // no solid collider: falls through everything
    collider(ShapeDef::sphere({}, 0.5f), {}, body, true); // 2
    // Equal neighbours are folded into one, since the number of stays depends on the falling
    // speed. A second enter would still show up as an extra entry.
    Reports seen;
    for (int i = 0; i < 120; ++i)
        for (const std::string& r : step())
            if (seen.empty() || seen.back() != r) seen.push_back(r);
    EXPECT_THAT(seen, ElementsAre("enter 1-2", "stay 1-2", "exit 1-2"));
    EXPECT_LT(world.pose(body).position.y, -2.0f);
}

TEST_F(ZeroG, MovingAStaticColliderAwayFromABodyExits) {
    const ColliderId trigger = staticTrigger(at(0, 0, 0), {2, 2, 2}); // 1
    boxBody(at(0, 0, 0), true);                                       // 2
    EXPECT_THAT(step(), ElementsAre("enter 1-2", "stay 1-2"));
    // The body stays put here: moving the static side alone must end the contact.
    world.setColliderPose(trigger, at(0, 10, 0));
    EXPECT_THAT(step(), ElementsAre("exit 1-2"));
    // The pose still has y 10, so a shape centre of -10 puts the box back at y 0.
    world.setShape(trigger, ShapeDef::box({0, -10, 0}, {2, 2, 2})); // back over the body through its center
    EXPECT_THAT(step(), ElementsAre("enter 1-2", "stay 1-2"));
}

TEST_F(ZeroG, TeleportMovesThePhysicsStateIntoAndOutOfATrigger) {
    staticTrigger(at(0, 0, 0), {2, 2, 2});           // 1
    const BodyId box = boxBody(at(10, 0, 0), false); // 2
    const BodyId car = boxBody(at(-10, 0, 0), true); // 3
    EXPECT_THAT(step(), IsEmpty());
    world.setPose(box, at(0, 0, 0));
    world.setPose(car, at(0.2f, 0, 0));
    // The new pose can be read at once, before a step.
    EXPECT_EQ(world.pose(box).position, (Vec3{0, 0, 0}));
    EXPECT_THAT(step(), ElementsAre("enter 1-2", "enter 1-3", "stay 1-2", "stay 1-3", "hit 2-3"));
    world.setPose(box, at(0, 10, 0));
    // Stays come before exits, so 1-3 precedes 1-2.
    EXPECT_THAT(step(), ElementsAre("stay 1-3", "exit 1-2"));
    EXPECT_NEAR(world.pose(box).position.y, 10.0f, 0.5f);
}

TEST_F(ZeroG, CompoundBodyReportsTheChildColliderThatTouches) {
    staticTrigger(at(3, 0, 0), {1, 1, 1}); // 1
    const BodyId body = kinematicBody(at(0, 0, 0));
    collider(ShapeDef::box({}, {1, 1, 1}), {}, body, false);                  // 2, at the origin
    // The sphere spans x 2..3 and the static trigger 2.5..3.5, so of the three children it alone
    // touches.
    collider(ShapeDef::sphere({0.5f, 0, 0}, 0.5f), at(2, 0, 0), body, false); // 3, centre at x 2.5
    collider(ShapeDef::box({}, {1, 1, 1}), at(0, 0, 3), body, true); // 4, own trigger: not its own body
    EXPECT_THAT(step(), ElementsAre("enter 1-3", "stay 1-3"));
    ASSERT_FALSE(world.contacts().empty());
    EXPECT_EQ(world.contacts()[0].bodyB, body);
    // Child 4 lands at (3, 0, 0), while the sphere moves to x 5.5, z -3 and leaves.
    world.moveKinematic(body, at(3, 0, -3)); // now the child trigger sits in the static trigger
    EXPECT_THAT(step(), ElementsAre("enter 1-4", "stay 1-4", "exit 1-3"));
}

TEST_F(Contacts, ReportsOfADisabledColliderAreNoLongerCurrent) {
    const ColliderId trigger = staticTrigger(at(0, 0, 0), {2, 2, 2});
    kinematicBody(at(0, 0, 0));
    boxBody(at(0, 0, 0), true);
    step();
    ASSERT_FALSE(world.contacts().empty());
    // A copy, so that it can be asked about after the world has changed.
    const ContactReport r = world.contacts()[0];
    EXPECT_TRUE(world.isCurrent(r));
    world.setEnabled(trigger, false); // a callback closing its own volume
    // No step lies between: the report stops being current as soon as its collider is disabled.
    EXPECT_FALSE(world.isCurrent(r));
}

TEST_F(Contacts, NoStepNoContacts) {
    staticTrigger(at(0, 0, 0), {2, 2, 2});
    boxBody(at(0, 0, 0), true);
    EXPECT_EQ(step().size(), 2u);
    // A step of zero time empties the list but keeps the touching pair, so the next step gives a
    // stay and no new enter.
    world.step(0);
    EXPECT_THAT(world.contacts(), IsEmpty());
    EXPECT_THAT(step(), ElementsAre("stay 1-2")) << "the pause was no exit";
}

// More touching pairs than the world keeps ready-made (256): the rest are made on demand
// and report like the first ones, in order, and end with an exit each.
TEST_F(ZeroG, MoreTouchingPairsThanThePoolsHoldAllReport) {
    constexpr int kPairs = 300;
    std::vector<BodyId> cars;
    for (int i = 0; i < kPairs; ++i) {
        // 4 m apart, each 2 m trigger reaches only its own box.
        const float x = static_cast<float>(i) * 4;
        // Pair i takes orders 2i + 1 and 2i + 2, so the last one is 599-600.
        staticTrigger(at(x, 0, 0), {2, 2, 2}, 2 * i + 1);
        cars.push_back(boxBody(at(x, 0, 0), true, false, 2 * i + 2));
    }
    Reports first = step();
    // 300 enters, then 300 stays: index 299 is the last enter.
    ASSERT_EQ(first.size(), 2u * kPairs);
    EXPECT_EQ(first.front(), "enter 1-2");
    EXPECT_EQ(first[kPairs - 1],
              "enter " + std::to_string(2 * kPairs - 1) + "-" + std::to_string(2 * kPairs));
    EXPECT_EQ(first.back(), "stay " + std::to_string(2 * kPairs - 1) + "-" + std::to_string(2 * kPairs));
    for (int i = 0; i < kPairs; ++i) world.moveKinematic(cars[i], at(static_cast<float>(i) * 4, 10, 0));
    Reports last = step();
    ASSERT_EQ(last.size(), static_cast<size_t>(kPairs));
    EXPECT_EQ(last.back(), "exit " + std::to_string(2 * kPairs - 1) + "-" + std::to_string(2 * kPairs));
}

} // namespace
} // namespace sc::test
