// Contact delivery through scene objects: who hears what, in which order, and what
// happens when callbacks change the scene under the delivery.
#include <gmock/gmock.h>

#include "PhysicsSceneFixture.h"
#include "platform/core/SceneError.h"

namespace sc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ContactDispatch : public PhysicsSceneFixture {};

TEST_F(ContactDispatch, TriggerContactsReachTheColliderObjectAndItsBodyObject) {
    SceneObject& zoneObj = zone("Zone", {0, 0, 0}, {2, 2, 2});
    SceneObject& car = make("Car", {10, 0, 0});
    body(car, true);
    listen(car);
    // The position is in world space even with a parent, so the bumper sits on the car. The car
    // has the body but no collider of its own, and hears contacts only through this child.
    SceneObject& bumper = make("Bumper", {10, 0, 0}, &car);
    box(bumper);
    listen(bumper);
    EXPECT_THAT(steps(), IsEmpty());

    car.setPosition({0.5f, 0, 0});
    // Receivers in creation order: Zone, Car, Bumper. Zone hears the collider's object.
    EXPECT_THAT(steps(), ElementsAre("Zone enter Bumper", "Car enter Zone", "Bumper enter Zone",
                                     "Zone stay Bumper", "Car stay Zone", "Bumper stay Zone"));
    EXPECT_THAT(steps(), ElementsAre("Zone stay Bumper", "Car stay Zone", "Bumper stay Zone"));
    car.setPosition({10, 0, 0});
    // The step that ends an overlap delivers the exit alone, with no last stay before it.
    EXPECT_THAT(steps(), ElementsAre("Zone exit Bumper", "Car exit Zone", "Bumper exit Zone"));
    EXPECT_THAT(steps(3), IsEmpty());

    // The first record is the enter. Its other side is the object holding the collider (Bumper),
    // not the one holding the body (Car).
    const Contact& c = zoneObj.getComponent<ContactRecorder>()->contacts.front();
    EXPECT_EQ(c.other, bumper.ref());
    EXPECT_EQ(c.otherCollider, Ref<Component>(bumper.getComponent<BoxCollider>()));
    EXPECT_EQ(c.otherTag, "Untagged");
}

TEST_F(ContactDispatch, GroupsGoEntersStaysExitsAndEachIsSortedByReceiverThenOther) {
    zone("Z1", {0, 0, 0});
    // K is younger than Z1 but older than Z2 and Z3. So Z1 hears before K, while K hears before
    // the other two, and the expected lists below depend on this creation order.
    SceneObject& k = mover("K", {0, 0, 0});
    zone("Z2", {5, 0, 0});
    zone("Z3", {5.5f, 0, 0});
    EXPECT_THAT(steps(), ElementsAre("Z1 enter K", "K enter Z1", "Z1 stay K", "K stay Z1"));

    // Into Z2 and Z3, out of Z1, in one step. K hears Z2 before Z3 (older first).
    k.setPosition({5.25f, 0, 0});
    EXPECT_THAT(steps(), ElementsAre("K enter Z2", "K enter Z3", "Z2 enter K", "Z3 enter K", //
                                     "K stay Z2", "K stay Z3", "Z2 stay K", "Z3 stay K",     //
                                     "Z1 exit K", "K exit Z1"));
}

TEST_F(ContactDispatch, CollisionEnterCarriesTheImpactVelocityAndTheOthersNameAndTag) {
    SceneObject& wall = make("Wall", {0, 0, 0});
    wall.setTag("wall");
    box(wall, {1, 4, 4});
    listen(wall);
    SceneObject& ball = make("Ball", {3, 0, 0});
    // A step is 0.02 s, so the ball covers 0.24 m per step. From x = 3 to rest against the wall
    // near x = 1 takes about nine of the 20 steps below, which leaves the remaining steps to show
    // that resting contact adds no further hits.
    body(ball, false).setVelocity({-12, 0, 0});
    box(ball);
    ContactRecorder& ballEars = listen(ball);

    Lines all = steps(20);
    EXPECT_THAT(all, ElementsAre("Wall hit Ball", "Ball hit Wall")); // once, though it rests there after

    ASSERT_EQ(ballEars.contacts.size(), 1u);
    const Contact& hit = ballEars.contacts[0];
    EXPECT_EQ(hit.otherName, "Wall");
    EXPECT_EQ(hit.otherTag, "wall");
    // The velocity is the receiver's minus the other's, as it was before the collision stopped the
    // ball: -12 - 0 for the ball, 0 - (-12) for the wall.
    EXPECT_NEAR(hit.relativeVelocity.x, -12, 1e-3);
    EXPECT_NEAR(hit.relativeVelocity.length(), 12, 1e-3);
    const Contact& seen = wall.getComponent<ContactRecorder>()->contacts.at(0);
    EXPECT_NEAR(seen.relativeVelocity.x, 12, 1e-3); // the wall's side: its velocity minus the ball's
    EXPECT_LT(ball.position().x, 1.1f);             // the pose came back from the world
}

// Ending a contact from outside any callback, while overlapping: no exit, ever, and
// nothing stale afterwards.
TEST_F(ContactDispatch, DisablingHidingOrDestroyingEndsContactsWithoutExit) {
    struct Case {
        const char* name;
        // A plain function pointer, which works because the lambdas capture nothing; whatever a
        // case acts on has to be reached through k.
        void (*act)(SceneObject& k);
    } cases[] = {
        {"disable collider", [](SceneObject& k) { k.getComponent<BoxCollider>()->setEnabled(false); }},
        {"hide object", [](SceneObject& k) { k.setActive(false); }},
        {"hide parent", [](SceneObject& k) { k.parent()->setActive(false); }},
        {"destroy object", [](SceneObject& k) { k.world().destroy(k); }},
        {"destroy parent", [](SceneObject& k) { k.world().destroy(*k.parent()); }},
        {"destroy collider", [](SceneObject& k) { k.world().destroy(*k.getComponent<BoxCollider>()); }},
        {"destroy body", [](SceneObject& k) { k.world().destroy(*k.getComponent<Rigidbody>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one run, so the previous case's objects must go first or they would
        // overlap the new ones and add lines of their own.
        run.world().unloadScene();
        SceneObject& zoneObj = zone("Zone", {0, 0, 0});
        // The parent exists for the two cases that hide or destroy K through it.
        SceneObject& holder = make("Holder", {0, 0, 0});
        SceneObject& k = make("K", {0, 0, 0}, &holder);
        body(k, true);
        box(k);
        listen(k);
        steps();
        // Confirms the overlap is established and past its enter. Without this, the silence
        // expected after the act would prove nothing.
        ASSERT_THAT(steps(), ElementsAre("Zone stay K", "K stay Zone"));
        c.act(k);
        Lines after = steps(3);
        // A body removed alone leaves a static collider: static meets static, so silence too.
        EXPECT_THAT(after, IsEmpty());
        EXPECT_EQ(zoneObj.getComponent<ContactRecorder>()->contacts.size(), 3u); // enter, stay, stay
        EXPECT_THAT(errors(), IsEmpty());
    }
}

TEST_F(ContactDispatch, ReenablingWhileOverlappingEntersAgain) {
    zone("Zone", {0, 0, 0});
    SceneObject& k = mover("K", {0, 0, 0});
    steps();
    // Disabling drops the pair silently, so enabling counts as a new contact with its own enter,
    // although nothing has moved.
    k.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_THAT(steps(), IsEmpty());
    k.getComponent<BoxCollider>()->setEnabled(true);
    EXPECT_THAT(steps(), ElementsAre("Zone enter K", "K enter Zone", "Zone stay K", "K stay Zone"));
}

// Callbacks that change the scene during the delivery: later deliveries of the same
// step that involve what they hid or destroyed are skipped, and nothing crashes.
TEST_F(ContactDispatch, ACallbackThatRemovesTheOtherSideStopsItsLaterDeliveries) {
    struct Case {
        const char* name;
        // Receives the collider's object, here Cube. Two of the cases climb to its root, Block,
        // and so take away the body and both listeners; the third switches off only the collider.
        void (*act)(SceneObject& other);
    } cases[] = {
        {"destroy", [](SceneObject& o) { o.world().destroy(*o.root()); }},
        {"hide", [](SceneObject& o) { o.root()->setActive(false); }},
        {"disable collider", [](SceneObject& o) { o.getComponent<BoxCollider>()->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        run.world().unloadScene();
        // Zone is created first, so it hears first and its hook runs before Block and Cube get
        // their enters. That is why a single line is expected: the remaining enters and the stays
        // of the same step are dropped, and so are exits in later steps.
        SceneObject& zoneObj = zone("Zone", {0, 0, 0});
        // Like an objective that removes a block as it comes in.
        zoneObj.getComponent<ContactRecorder>()->hook =
            [act = c.act](ContactRecorder&, const std::string& kind, const Contact& contact) {
                if (kind == "enter") act(*contact.other);
            };
        SceneObject& block = make("Block", {5, 0, 0});
        body(block, true);
        listen(block);
        SceneObject& cube = make("Cube", {5, 0, 0}, &block);
        box(cube);
        listen(cube);
        block.setPosition({0, 0, 0});
        EXPECT_THAT(steps(3), ElementsAre("Zone enter Cube"));
        EXPECT_THAT(errors(), IsEmpty());
    }
}

TEST_F(ContactDispatch, MakingABodyKinematicWhileOverlappingNeitherExitsNorEnters) {
    zone("Zone", {0, 0, 0}, {4, 4, 4});
    SceneObject& k = make("K", {0, 0, 0});
    Rigidbody& rb = body(k, false);
    box(k);
    listen(k);
    EXPECT_THAT(steps(), ElementsAre("Zone enter K", "K enter Zone", "Zone stay K", "K stay Zone"));
    // The overlap survives the change of body kind in both directions. If the switch rebuilt the
    // contact, an enter would show up next to the stays.
    rb.setKinematic(true);
    EXPECT_THAT(steps(), ElementsAre("Zone stay K", "K stay Zone"));
    rb.setKinematic(false);
    EXPECT_THAT(steps(), ElementsAre("Zone stay K", "K stay Zone"));
}

TEST_F(ContactDispatch, AnAgentsObjectMeetsStaticTriggersThroughItsKinematicBody) {
    zone("Cube", {0, 0, 0});
    SceneObject& walker = make("Walker", {5, 0, 0});
    // A collider without a Rigidbody is static, and two static colliders make no contacts even
    // when they overlap.
    walker.addComponent<CapsuleCollider>();
    listen(walker);
    walker.setPosition({0, 0, 0});
    EXPECT_THAT(steps(), IsEmpty()); // static meets static

    // Gives the walker a kinematic body without a Rigidbody component. Its collider then counts as
    // moving, and the existing overlap is reported as an enter.
    physics.registerAgentBody(walker);
    EXPECT_THAT(steps(), ElementsAre("Cube enter Walker", "Walker enter Cube", "Cube stay Walker",
                                     "Walker stay Cube"));
    walker.setPosition({5, 0, 0}); // the agent moves its object; the body follows
    EXPECT_THAT(steps(), ElementsAre("Cube exit Walker", "Walker exit Cube"));

    // The collider falls back to static, so moving into the cube again stays silent.
    physics.unregisterAgentBody(walker);
    walker.setPosition({0, 0, 0});
    EXPECT_THAT(steps(2), IsEmpty());
}

TEST_F(ContactDispatch, TimeScaleZeroMakesNoStepsSoNoContacts) {
    zone("Zone", {0, 0, 0});
    SceneObject& k = mover("K", {5, 0, 0});
    run.setTimeScale(0);
    // The move is made while no steps run. It is not lost: the first step after time resumes finds
    // the overlap and reports it as an ordinary enter.
    k.setPosition({0, 0, 0});
    EXPECT_THAT(steps(10), IsEmpty());
    run.setTimeScale(1);
    EXPECT_THAT(steps(), ElementsAre("Zone enter K", "K enter Zone", "Zone stay K", "K stay Zone"));
}

TEST_F(ContactDispatch, AScriptedMoveIsATeleportAndEntersOnTheNextStep) {
    zone("Zone", {0, 0, 0});
    SceneObject& k = mover("K", {20, 0, 0});
    steps();
    k.setPosition({0, 0, 0});
    // Marks the move as a jump. Taken as a plain kinematic move, 20 m in one 0.02 s step would
    // give the body 1000 m/s.
    scriptedMoves(run).raise(k.ref());
    EXPECT_THAT(steps(), ElementsAre("Zone enter K", "K enter Zone", "Zone stay K", "K stay Zone"));
    // A jump gives the body no velocity; a plain move of a kinematic body does.
    EXPECT_NEAR(k.getComponent<Rigidbody>()->velocity().length(), 0, 1e-4);
    k.setPosition({0.2f, 0, 0});
    steps();
    // 0.2 m in one 0.02 s step is 10 m/s.
    EXPECT_NEAR(k.getComponent<Rigidbody>()->velocity().x, 10, 1e-2);
}

TEST_F(ContactDispatch, AThrowingCallbackIsLoggedAndTheOthersStillHear) {
    SceneObject& zoneObj = zone("Zone", {0, 0, 0});
    zoneObj.getComponent<ContactRecorder>()->hook = [](ContactRecorder&, const std::string& kind,
                                                       const Contact&) {
        if (kind == "enter") throw SceneError("the reference is unset or its target was destroyed");
    };
    // Both recorders write "Zone enter K". The first writes its line before its hook throws, and
    // the throw stops neither its neighbour on the same object nor K.
    listen(zoneObj); // a second listener on the same object
    mover("K", {0, 0, 0});
    EXPECT_THAT(steps(), ElementsAre("Zone enter K", "Zone enter K", "K enter Zone", "Zone stay K",
                                     "Zone stay K", "K stay Zone"));
    // The hook throws on the enter only, so the stay adds no second error. The message has to name
    // the receiving object so that the failing callback can be found.
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("Zone"), std::string::npos);
}

TEST_F(ContactDispatch, DisabledComponentsDoNotHear) {
    SceneObject& zoneObj = zone("Zone", {0, 0, 0});
    // Only the listener is off. The zone's collider still takes part, so K hears both of its
    // contacts.
    zoneObj.getComponent<ContactRecorder>()->setEnabled(false);
    mover("K", {0, 0, 0});
    EXPECT_THAT(steps(), ElementsAre("K enter Zone", "K stay Zone"));
}

} // namespace
} // namespace sc::test
