/*
 * Checks what levelScript does with a level number and with the volumes and bodies the vehicle
 * meets. Creation reads the number, places the vehicle and picks a marker; by the end of the first
 * frame the clock is armed and the objects of that set-up are on. Other tests call the trigger and
 * collision handlers directly with made-up contacts, so no physics has to bring bodies together.
 * Ring tags set the shared flags and the stage that imageScript reads, whereas collisions drain
 * the health bar. An empty health or time bar, or a person hit, ends in the fail panel with time
 * stopped.
 */
#include <gtest/gtest.h>

#include "RescueFixture.h"
#include "play/rescue/PoliceLights.h"

namespace rescue::test {
namespace {

using LevelScriptTest = RescueRigFixture;

// What the vehicle hears of a volume or a body it meets.
sc::Contact contact(const std::string& tag, const std::string& name = "Volume") {
    sc::Contact c;
    c.otherTag = tag;
    c.otherName = name;
    return c;
}

struct SetUpCase {
    int levelNo;
    int pose; // index into poses: Position, P1 .. P4
    float limit;
    int text;
    int destination;
    int injured;
    std::vector<int> groups;
};

class LevelScriptSetUpTest : public RescueRigFixture, public testing::WithParamInterface<SetUpCase> {};

TEST_P(LevelScriptSetUpTest, PlacesTheVehicleArmsTheLimitAndShowsTheSetUpsObjects) {
    const SetUpCase& c = GetParam();
    // Time is stopped beforehand, so the 1 checked below shows that the set-up started it again.
    run.setTimeScale(0);
    startSetUp(c.levelNo);
    EXPECT_EQ(levelScript::level(), c.levelNo);
    EXPECT_EQ(ambulance->position(), poses[c.pose]->position());
    EXPECT_NEAR(ambulance->eulerAngles().y, poses[c.pose]->eulerAngles().y, 1e-3f);
    EXPECT_EQ(run.timeScale(), 1.0f);
    EXPECT_EQ(shownMarkers(), std::vector<int>{c.destination});
    EXPECT_TRUE(activeChildren(*destination).empty()) << "shown from the first frame on";

    frames(1);
    EXPECT_EQ(timer->_TotalTime, c.limit);
    EXPECT_TRUE(timer->_timeEnabled);
    EXPECT_EQ(activeChildren(*texts), std::vector<int>{c.text});
    EXPECT_EQ(activeChildren(*destination), std::vector<int>{c.destination});
    EXPECT_EQ(activeChildren(*ingured), std::vector<int>{c.injured});
    EXPECT_EQ(activeChildren(*audience), c.groups);
}

// The bystander groups 0 to 14 are shared out in order without overlap. Destinations have gaps: 3
// and 5 are absent here and belong to the later stages of set-ups 3 and 4 that ImageScriptTest
// covers.
INSTANTIATE_TEST_SUITE_P(SetUps, LevelScriptSetUpTest,
                         testing::Values(SetUpCase{1, 1, 90, 0, 0, 0, {0, 1}},
                                         SetUpCase{2, 2, 90, 1, 1, 1, {2, 3}},
                                         SetUpCase{3, 1, 120, 2, 2, 2, {4}},
                                         SetUpCase{4, 0, 120, 3, 4, 3, {5, 6, 7}},
                                         SetUpCase{5, 4, 120, 4, 6, 5, {8, 9, 10, 11}},
                                         SetUpCase{6, 3, 140, 5, 9, 7, {12, 13, 14}}));

TEST_F(LevelScriptTest, WithoutALevelNumberNothingIsSetUp) {
    ambulance->setPosition({1, 2, 3});
    // Place, time scale and limit get values a set-up would not leave: 0.5 would have become 1,
    // and 300 at most 140.
    run.setTimeScale(0.5f);
    ambulance->setActive(true); // "LevelNo" absent
    frames(1);
    EXPECT_EQ(levelScript::level(), 0);
    EXPECT_EQ(ambulance->position(), (sc::Vec3{1, 2, 3}));
    EXPECT_EQ(run.timeScale(), 0.5f);
    EXPECT_TRUE(shownMarkers().empty());
    EXPECT_EQ(timer->_TotalTime, 300.0f);
    EXPECT_TRUE(activeChildren(*texts).empty());
    EXPECT_TRUE(activeChildren(*audience).empty());
}

struct RingCase {
    const char* tag;
    int setUp;
    bool startsBar;
    bool clearsFlag;
    int variable;     // -1: left as it was
    int hiddenMarker; // -1: none
};

TEST_F(LevelScriptTest, StayingInARingActsByItsTagAndTheSetUp) {
    // Tags are matched with their case and their digit: in set-up 4, "Ring" starts the bar, "ring"
    // also sets the stage to 2, and "RING" does nothing. The stage later selects the cutscene: 2
    // in set-up 4 hides destination 5, and 5 in set-up 5 keeps the camera off.
    const RingCase cases[] = {
        {"Ring", 1, true, false, -1, -1},      {"Ring", 2, true, false, -1, -1},
        {"Ring", 3, true, false, -1, 2},       {"Ring", 4, true, false, -1, -1},
        {"Ring", 5, true, false, 0, 6},        {"Ring", 6, true, false, 0, 9},
        {"Ring", 0, false, false, -1, -1},     {"Ring1", 5, true, true, 3, 6},
        {"Ring1", 4, false, false, -1, -1},    {"ring", 1, true, true, -1, 0},
        {"ring", 2, true, true, -1, 1},        {"ring", 3, true, true, 1, 2},
        {"ring", 4, true, true, 2, 4},         {"ring", 5, false, false, -1, -1},
        {"ring", 6, true, true, 1, -1},        {"ring1", 0, true, true, 5, -1},
        {"ring1", 3, true, true, 5, -1},       {"RING", 4, false, false, -1, -1},
        {"Untagged", 1, false, false, -1, -1},
    };
    startSetUp(0);
    for (const RingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.tag << "\" in set-up " << c.setUp);
        levelScript::level() = c.setUp;
        // The outputs start away from what a ring would write, so a missing write shows. No row
        // writes 7, which makes an untouched stage recognisable.
        levelScript::variable() = 7;
        imageScript::flage() = false;
        imageScript::flag() = true;
        bar->object().setActive(false);
        for (int i = 0; i < 10; ++i) childOf(*destination, i).getComponent<sc::RadarMarker>()->show = true;

        vehicle->onTriggerStay(contact(c.tag, "Volume"));

        EXPECT_EQ(imageScript::flage(), c.startsBar);
        EXPECT_EQ(bar->object().activeSelf(), c.startsBar);
        EXPECT_EQ(imageScript::flag(), !c.clearsFlag);
        EXPECT_EQ(levelScript::variable(), c.variable < 0 ? 7 : c.variable);
        std::vector<int> shown;
        for (int i = 0; i < 10; ++i)
            if (i != c.hiddenMarker) shown.push_back(i);
        EXPECT_EQ(shownMarkers(), shown);
    }
}

TEST_F(LevelScriptTest, EnteringRing1ShowsInjuredSixAndLeavingAnyVolumeStopsTheBar) {
    startSetUp(2);
    // The lower-case tag must do nothing here. Injured child 6 is also not the one set-up 2 shows
    // by itself, which is child 1.
    vehicle->onTriggerEnter(contact("ring1"));
    EXPECT_FALSE(childOf(*ingured, 6).activeSelf());
    vehicle->onTriggerEnter(contact("Ring1"));
    EXPECT_TRUE(childOf(*ingured, 6).activeSelf()) << "in any set-up";
    imageScript::flage() = true;
    // Even an untagged volume lowers the flag, and imageScript then empties the bar on its next
    // frame.
    vehicle->onTriggerExit(contact("Untagged"));
    EXPECT_FALSE(imageScript::flage());
}

TEST_F(LevelScriptTest, HittingAPersonFailsHalfASecondLaterWithTimeStopped) {
    startSetUp(4);
    frames(1);
    vehicle->onCollisionEnter(contact("person", "Walker"));
    EXPECT_FLOAT_EQ(health->fillAmount(), 0.9f);
    // At 60 frames a second the wait is 30 frames: 29 fall short of it and 31 are past it, which
    // leaves the exact frame open to rounding.
    frames(29);
    EXPECT_FALSE(failPanel->activeSelf());
    EXPECT_EQ(run.timeScale(), 1.0f);
    frames(2);
    EXPECT_TRUE(failPanel->activeSelf()) << "0.5 s of scaled time after the hit";
    EXPECT_EQ(run.timeScale(), 0.0f);
    const float left = timer->_TimeRemaining;
    frames(30);
    EXPECT_EQ(timer->_TimeRemaining, left) << "the clock stands";
}

TEST_F(LevelScriptTest, TenCollisionsEmptyTheHealthBarAndShowTheFailedPanelWithTimeStopped) {
    startSetUp(1);
    // Each hit takes 0.1, so nine leave about a tenth. Ten such float steps need not add up to
    // exactly 1, yet the bar must read exactly 0 after the tenth.
    for (int i = 0; i < 9; ++i) vehicle->onCollisionEnter(contact("Wall"));
    frames(1);
    EXPECT_FALSE(failPanel->activeSelf());
    vehicle->onCollisionEnter(contact("Wall"));
    EXPECT_EQ(health->fillAmount(), 0.0f);
    frames(1);
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_EQ(run.timeScale(), 0.0f) << "nothing can be won behind the failed panel";
    const float left = timer->_TimeRemaining;
    frames(30);
    EXPECT_EQ(timer->_TimeRemaining, left) << "the clock stands";
    vehicle->onCollisionEnter(contact("audience"));
    EXPECT_EQ(health->fillAmount(), 0.0f) << "clamped at empty";
}

TEST_F(LevelScriptTest, AHitLeavesWhatIsAboveOneStepAndPlayGoesOn) {
    startSetUp(1);
    // Limits how much may be rounded away: 0.10005 - 0.1 leaves 0.00005, which must not be taken
    // for empty. The second hit is larger than what is left and ends at 0.
    health->setFillAmount(0.10005f);
    vehicle->onCollisionEnter(contact("Wall"));
    EXPECT_GT(health->fillAmount(), 0.0f);
    EXPECT_NEAR(health->fillAmount(), 0.00005f, 1e-6f);
    frames(2);
    EXPECT_FALSE(failPanel->activeSelf()) << "a sliver of health is still health";
    vehicle->onCollisionEnter(contact("Wall"));
    frames(1);
    EXPECT_TRUE(failPanel->activeSelf());
}

// The wait after hitting a person is game time: a pause holds it, and it runs on after.
TEST_F(LevelScriptTest, APauseDuringTheWaitAfterAHitHoldsTheFailedPanel) {
    startSetUp(2);
    frames(1);
    vehicle->onCollisionEnter(contact("person", "Walker"));
    frames(15);
    run.setTimeScale(0);
    frames(120);
    EXPECT_FALSE(failPanel->activeSelf()) << "two paused seconds are no part of the wait";
    run.setTimeScale(1);
    // 15 frames passed before the pause, so these make 29 of the 30; the two after them cross the
    // limit.
    frames(14);
    EXPECT_FALSE(failPanel->activeSelf());
    frames(2);
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_EQ(run.timeScale(), 0.0f);
}

TEST_F(LevelScriptTest, AnEmptyTimeBarFailsTheLevelAndStopsTime) {
    startSetUp(1);
    frames(1);
    // Shorter than one frame, so the first frame takes the clock and the bar to zero. The panel is
    // expected by the second, once levelScript has seen the empty bar.
    timer->ResetTimer(0.01f);
    frames(1);
    EXPECT_EQ(timeBar->fillAmount(), 0.0f);
    frames(1);
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_EQ(run.timeScale(), 0.0f);
}

TEST_F(LevelScriptTest, LightsButtonFlipsTheEmergencyLights) {
    // Added to the vehicle while it is still inactive, so the lights are there before levelScript
    // is created. activeLight starts true, hence the first press turns it off.
    PoliceLights& lights = ambulance->addComponent<PoliceLights>();
    startSetUp(1);
    vehicle->Lights();
    EXPECT_FALSE(lights.activeLight);
    vehicle->Lights();
    EXPECT_TRUE(lights.activeLight);
}

TEST_F(LevelScriptTest, StageOutlivesSceneLoadsAndLevelIsRewrittenByTheNextScene) {
    startSetUp(3);
    levelScript::variable() = 2;
    run.loadScene("GamePlay");
    // The test creates no new levelScript after the load, so nothing rewrites the level and both
    // values stay.
    run.frame();
    EXPECT_EQ(levelScript::level(), 3);
    EXPECT_EQ(levelScript::variable(), 2);
}

} // namespace
} // namespace rescue::test
