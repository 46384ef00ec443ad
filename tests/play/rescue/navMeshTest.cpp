/*
 * Drives the walker component through its pick-up, boarding and drop-off paths one frame at a time
 * and checks what each path leaves behind. A test chooses a set-up through levelScript::level(),
 * shows the medic, then runs frames until some object appears or hides, or for a fixed time. The
 * drop-off and ring stages are entered by writing levelScript::variable() directly, without
 * walking there. These values are shared rather than held by the medic, and showing him already
 * runs walker code, so the level is set first. Durations are counted in frames, sixty to the
 * second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "RescueFixture.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationService.h"
#include "platform/physics/CapsuleCollider.h"
#include "play/rescue/ikController1.h"
#include "play/rescue/navMesh.h"

namespace rescue::test {
namespace {

// A flat yard loaded as a scene (so its navigation mesh is built at load) with the
// frozen ambulance, its boarding point "Cube" 3 m to its right, an injured person
// (tag "person") 12 m out for set-ups 1 and 4, the drop-off point, the next destinations and a medic who
// walks for set-up `level()` once the test shows him, as a full bar would.
class WalkerTest : public RescueFixture {
protected:
    // The builder has to be registered before loadScene, which finds it by name. The object
    // pointers below stay null until build() has run, so nothing may use them earlier.
    WalkerTest() {
        scenes->scenes["Yard"] = [this](sc::World&) { build(); };
        sc::NavigationService::of(run); // as the app does before its first scene
        run.loadScene("Yard");
        run.frame();
    }

    void build() {
        sc::SceneObject& ground = object("Ground");
        // The box is 1 m high and centred at -0.5, which puts its top face at y = 0, the height
        // the targets and the medic stand on.
        ground.setPosition({0, -0.5f, 0});
        ground.addComponent<sc::BoxCollider>().size = {60, 1, 60};

        ambulance = &object("Ambulance");
        ambulance->setPosition({0, 1, 0});
        ambulance->addComponent<sc::Rigidbody>().setKinematic(true);
        ambulance->addComponent<sc::BoxCollider>().size = {2, 2, 4};

        cube = &object("Cube");
        cube->setPosition({3, 0.5f, 0});
        sc::BoxCollider& boarding = cube->addComponent<sc::BoxCollider>();
        boarding.isTrigger = true;
        boarding.setEnabled(false); // the walker turns it on at the pick-up

        for (int i = 0; i < 5; ++i) {
            sc::SceneObject& t = object("Target" + std::to_string(i), nullptr, i != 2);
            // Elements 0 to 4 get z = -4, 0, 4, 8 and 12. Element 2 starts hidden and is moved to
            // the other side of the yard below.
            t.setPosition({12, 0, 4.0f * static_cast<float>(i) - 4});
            targets.push_back(t.ref());
        }
        // The injured people of set-ups 1 and 4, at their pick-up points.
        for (int t : {0, 1}) {
            // Parented to its target, so it sits at the target's position: element 0 at z = -4,
            // element 1 at z = 0.
            sc::SceneObject& injured = object("Injured", targets[static_cast<size_t>(t)].get());
            injured.setTag("person");
            sc::BoxCollider& body = injured.addComponent<sc::BoxCollider>();
            body.isTrigger = true;
            body.size = {1.5f, 1, 1.5f};
            body.center = {0, 0.5f, 0};
        }
        targets[2]->setPosition({-10, 0, 6});

        for (int i = 0; i < 7; ++i) {
            sc::SceneObject& d = object("Next" + std::to_string(i), nullptr, false);
            d.addComponent<sc::RadarMarker>();
            next.push_back(d.ref());
        }
        camera = &object("CutsceneCamera");
        endPanel = &object("EndPanel", nullptr, false);
        levelComplete = &object("LevelComplete", nullptr, false);

        medic = &object("Medic", nullptr, false);
        // He starts on the boarding point itself, with the same x and z as Cube. That works
        // because Cube's trigger is off until the pick-up, so standing here does not count as
        // having come back.
        medic->setPosition({3, 0, 0});
        sc::CapsuleCollider& capsule = medic->addComponent<sc::CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        capsule.center = {0, 0.9f, 0};
        medic->addComponent<sc::NavMeshAgent>();
        medic->addComponent<sc::Animator>();
        medic->addComponent<ikController1>().ikActive = true;
        // The walker's references are filled in while the medic is still hidden, because his
        // activation already uses them, for instance to hide Cube.
        walker = &medic->addComponent<navMesh>();
        box = &object("Stretcher", medic);
        walker->person = object("Rescued", nullptr, false).ref();
        walker->cube = cube->ref();
        walker->ambulance = ambulance->ref();
        walker->box = box->ref();
        walker->camera = camera->ref();
        walker->sphere = targets[4];
        walker->sphere3 = targets[3];
        walker->Target = targets;
        walker->target2 = next;
        walker->image = &endPanel->addComponent<sc::Image>();
        walker->levlImage = &levelComplete->addComponent<sc::Image>();
    }

    bool animatorBool(const char* name) { return medic->getComponent<sc::Animator>()->GetBool(name); }
    sc::NavMeshAgent& agent() { return *medic->getComponent<sc::NavMeshAgent>(); }
    // Measured on the ground plane only, so Cube's height of 0.5 adds nothing to the distance.
    float distanceTo(sc::Vec3 p) const {
        const sc::Vec3 at = medic->position();
        return std::hypot(at.x - p.x, at.z - p.z);
    }
    // Frames until `done` holds (at most `limit` seconds of frames); the seconds taken.
    float until(const std::function<bool()>& done, float limit = 30) {
        // The condition is tested before each frame, so one that already holds gives 0 s. It is
        // evaluated once more after the loop and must therefore have no side effects. Frames count
        // even when the time scale is 0, and a timeout fails the test without ending it.
        int n = 0;
        while (!done() && n < static_cast<int>(limit * 60)) {
            run.frame();
            ++n;
        }
        EXPECT_TRUE(done()) << "not within " << limit << " s";
        return static_cast<float>(n) / 60.0f;
    }

    void seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }

    sc::SceneObject* ambulance = nullptr;
    sc::SceneObject* cube = nullptr;
    sc::SceneObject* camera = nullptr;
    sc::SceneObject* endPanel = nullptr;
    sc::SceneObject* levelComplete = nullptr;
    sc::SceneObject* medic = nullptr;
    sc::SceneObject* box = nullptr;
    navMesh* walker = nullptr;
    std::vector<sc::Ref<sc::SceneObject>> targets;
    std::vector<sc::Ref<sc::SceneObject>> next;
};

TEST_F(WalkerTest, SetUpFourWalksOutPicksUpForFiveSecondsComesBackAndBoards) {
    ASSERT_NE(sc::NavigationService::of(run).mesh(), nullptr);
    levelScript::level() = 4;
    medic->setActive(true);
    // No frame has run since setActive, so Cube must be hidden during the activation itself.
    EXPECT_FALSE(cube->activeSelf()) << "hidden until the walker comes back";

    until([&] { return animatorBool("trigger"); });
    // The person's trigger reaches 0.75 m from its centre and the capsule adds 0.3 m, so a head-on
    // contact comes at about 1.05 m; 1.5 leaves room for an approach at a corner.
    EXPECT_LT(distanceTo(targets[1]->position()), 1.5f) << "reached the injured person";
    EXPECT_FALSE(agent().enabled());
    EXPECT_FALSE(box->activeSelf());
    EXPECT_FALSE(medic->getComponent<ikController1>()->ikActive);
    EXPECT_TRUE(cube->getComponent<sc::BoxCollider>()->enabled());

    const float pickUp = until([&] { return cube->activeSelf(); });
    // Five seconds are 300 frames, and the tolerance allows three frames either way.
    EXPECT_NEAR(pickUp, 5.0f, 0.05f);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_TRUE(medic->getComponent<ikController1>()->ikActive);
    EXPECT_FALSE(animatorBool("trigger"));
    // The destination is read one frame after Cube appears, so the walker has had an update in
    // which to set it.
    run.frame();
    EXPECT_EQ(agent().destination(), cube->position()) << "heading back to the boarding point";

    until([&] { return !medic->activeSelf(); });
    EXPECT_LT(distanceTo(cube->position()), 1.5f);
    EXPECT_TRUE(imageScript::flag()) << "boarded";
    EXPECT_FALSE(camera->activeSelf());
    EXPECT_FALSE(cube->activeSelf());
    EXPECT_FALSE(ambulance->getComponent<sc::Rigidbody>()->isKinematic());
    EXPECT_TRUE(next[1]->activeSelf());
    EXPECT_TRUE(next[1]->getComponent<sc::RadarMarker>()->show) << "destination 1 on the minimap";
    EXPECT_TRUE(targets[2]->activeSelf());
    EXPECT_FALSE(medic->getComponent<sc::CapsuleCollider>()->enabled());
    EXPECT_TRUE(animatorBool("trigger"));
    EXPECT_EQ(log.capturedTexts(sc::LogLevel::Error), std::vector<std::string>{});
    EXPECT_EQ(log.capturedTexts(sc::LogLevel::Warning), std::vector<std::string>{});
}

// A person tagged "specialPerson" put where the walker is a second after setting off: it
// hides the set-up's Target element (set-up - 2) and picks the person up as Method does.
class SpecialPersonTest : public WalkerTest {
protected:
    void meetSpecialPerson(int setUp) {
        levelScript::level() = setUp;
        // Set beforehand so that a later false shows that the meeting cleared it, not that it was
        // never set.
        medic->getComponent<sc::Animator>()->SetBool("triggr", true);
        medic->setActive(true);
        seconds(1); // on its way, clear of the boarding point
        sc::SceneObject& special = object("Special");
        special.setTag("specialPerson");
        // Placed right on the medic, so the two colliders overlap however far he has walked. The
        // box spans y = -1 to 1 and the capsule 0 to 1.8.
        special.setPosition(medic->position());
        sc::BoxCollider& body = special.addComponent<sc::BoxCollider>();
        body.isTrigger = true;
        body.size = {1, 2, 1};
        frames(2); // the next physics step reports the overlap
    }
};

TEST_F(SpecialPersonTest, HidesTheSetUpsTargetAndPicksThePersonUp) {
    // Element 2 starts hidden; unless it is shown first, the check that the meeting hides it would
    // pass without proving anything.
    targets[2]->setActive(true);
    meetSpecialPerson(4);
    EXPECT_FALSE(targets[2]->activeSelf()) << "element 4 - 2";
    EXPECT_TRUE(targets[1]->activeSelf());
    EXPECT_FALSE(animatorBool("triggr"));
    EXPECT_FALSE(agent().enabled());
    EXPECT_TRUE(cube->getComponent<sc::BoxCollider>()->enabled());
    EXPECT_FALSE(cube->activeSelf());

    seconds(0.5f); // Method
    // Half a second is enough here, whereas the ordinary pick-up keeps Cube hidden for five.
    EXPECT_TRUE(walker->person->activeSelf());
    EXPECT_TRUE(cube->activeSelf());
    EXPECT_TRUE(agent().enabled());
    run.frame();
    EXPECT_EQ(agent().destination(), cube->position()) << "heading back to the boarding point";
    EXPECT_EQ(log.capturedTexts(sc::LogLevel::Error), std::vector<std::string>{});
}

// Set-up 1 names Target element -1: a scene error, logged where it happened; the run goes on.
TEST_F(SpecialPersonTest, InSetUpOneTheTargetIndexIsOutOfRangeAndOnlyLogged) {
    meetSpecialPerson(1);
    const auto errors = log.capturedTexts(sc::LogLevel::Error);
    // Fatal on purpose: the lines below read errors[0], which does not exist if nothing was
    // logged.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("index -1 outside Target"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Medic"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("navMesh"), std::string::npos) << errors[0];
    // Only element 2 is hidden, as it was at the start, so the bad index has hidden no other
    // target.
    for (const auto& t : targets) EXPECT_EQ(t->activeSelf(), t != targets[2]) << t->name();
    EXPECT_FALSE(animatorBool("triggr")) << "done before the bad index";
    seconds(1);
    EXPECT_TRUE(medic->activeSelf());
    EXPECT_EQ(log.capturedTexts(sc::LogLevel::Error).size(), 1u) << "once, at the meeting";
}

TEST_F(WalkerTest, APauseDuringThePickUpDelaysTheWayBackByItsLength) {
    levelScript::level() = 1;
    medic->setActive(true);
    until([&] { return animatorBool("trigger"); });
    seconds(2); // into the pick-up
    run.setTimeScale(0);
    // Two seconds before the pause plus three during it make five, so a timer that ignored the
    // time scale would have shown Cube by now and left a rest of 0 instead of 3.
    seconds(3);
    EXPECT_FALSE(cube->activeSelf());
    run.setTimeScale(1);
    const float rest = until([&] { return cube->activeSelf(); });
    EXPECT_NEAR(rest, 3.0f, 0.05f) << "5 s of game time, 2 of them before the pause";
}

TEST_F(WalkerTest, SetUpOneShowsTheEndPanelAtTheBoardingPointAndStaysVisible) {
    levelScript::level() = 1;
    medic->setActive(true);
    until([&] { return endPanel->activeSelf(); }, 30);
    EXPECT_TRUE(medic->activeSelf());
    EXPECT_TRUE(animatorBool("triggr"));
    EXPECT_TRUE(ambulance->getComponent<sc::Rigidbody>()->isKinematic()) << "no boarding in set-up 1";
    EXPECT_EQ(run.timeScale(), 0.0f) << "the win is final: time stops behind the end panel";
}

TEST_F(WalkerTest, DropOffStageCompletesTheLevelFourGameSecondsLaterEvenAcrossAPause) {
    levelScript::level() = 4;
    medic->setActive(true);
    levelScript::variable() = 2; // the drop-off ring's stage
    // One frame is enough for the walker to take up the stage, reset it to 0 and set off for
    // element 2.
    run.frame();
    EXPECT_EQ(levelScript::variable(), 0);
    EXPECT_EQ(agent().destination(), targets[2]->position());
    seconds(1);
    run.setTimeScale(0);
    seconds(2.5f);
    run.setTimeScale(1);
    const float rest = until([&] { return levelComplete->activeSelf(); });
    // One second before the pause and three after it make four. Had the 2.5 paused seconds
    // counted, only half a second would remain.
    EXPECT_NEAR(rest, 3.0f, 0.05f);
    EXPECT_FALSE(medic->activeSelf());
    EXPECT_EQ(run.timeScale(), 0.0f);
    EXPECT_TRUE(animatorBool("trigger"));
}

TEST_F(WalkerTest, Ring1StageEndsAfterTenSecondsWithTheEndPanel) {
    levelScript::level() = 5;
    medic->setActive(true);
    levelScript::variable() = 5;
    imageScript::flage() = true;
    run.frame();
    EXPECT_FALSE(imageScript::flage());
    // The limit of 12 s leaves a margin above the expected ten, so a slightly late panel fails on
    // the measured time and not on the timeout.
    const float waited = until([&] { return endPanel->activeSelf(); }, 12);
    EXPECT_NEAR(waited, 10.0f, 0.05f);
    EXPECT_FALSE(medic->activeSelf());
    EXPECT_EQ(levelScript::variable(), 0);
    EXPECT_EQ(run.timeScale(), 0.0f) << "the win is final";
    // The destroyed object is looked for one frame later, when the test's own reference to it must
    // have become empty. Frames still run although time has stopped.
    run.frame();
    EXPECT_FALSE(next[4]) << "destination 4 destroyed";
}

TEST_F(WalkerTest, SetUpSixStageOneHeadsForTheSphereAndKeepsTheStage) {
    levelScript::level() = 6;
    medic->setActive(true);
    levelScript::variable() = 1;
    run.frame();
    EXPECT_EQ(agent().destination(), targets[4]->position());
    const float waited = until([&] { return levelComplete->activeSelf(); }, 6);
    EXPECT_NEAR(waited, 4.0f, 0.05f);
    // Unlike stages 2 and 5, which are back at 0 once handled, stage 1 still stands after the
    // level is complete.
    EXPECT_EQ(levelScript::variable(), 1);
}

} // namespace
} // namespace rescue::test
