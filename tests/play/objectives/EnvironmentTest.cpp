/*
 * Checks how the environment switches sun, sky dome and fog together, announces each change, and
 * picks a look from the stored level. The current state and the change event are reached through
 * the class, while the look is applied to the objects handed to one component. Tests therefore run
 * the first frames, which apply the starting look, before they change anything. A second fixture
 * covers the back key, which brings up a hidden object.
 */
#include <vector>

#include "ObjectivesFixture.h"
#include "platform/graphics/RenderSettings.h"
#include "play/objectives/Environment.h"
#include "play/objectives/EscapeKeyHandler.h"

namespace {

using State = Environment::EnvironmentStates;

struct EnvironmentTest : ObjectivesFixture {
    sc::SceneObject& sun = make("Sun");
    sc::SceneObject& sky = make("SkyDome");
    Environment& env = make("Environment").addComponent<Environment>();
    std::vector<State> announced;

    EnvironmentTest() {
        env.mainLight = sun.ref();
        env.skydome = sky.ref();
        show(env.object());
        // Subscribed before the tests run their first frames, so the announcement of the starting
        // state is recorded too.
        Environment::EnvoirnmentStateChangeEvent().subscribe([this](State s) { announced.push_back(s); });
    }
    bool fog() { return sc::RenderSettings::of(run).fog; }
};

TEST_F(EnvironmentTest, TheSceneStartsInDaylightWithFog) {
    EXPECT_EQ(Environment::CurrentEnvironment(), State::sunnyFoggy) << "the class-wide default";
    frames();
    EXPECT_TRUE(sun.activeSelf());
    EXPECT_TRUE(sky.activeSelf());
    EXPECT_TRUE(fog());
    EXPECT_EQ(announced, std::vector<State>{State::sunnyFoggy});
}

TEST_F(EnvironmentTest, EachStateAppliesItsLookAndIsAnnouncedOnce) {
    frames();
    // Sun and sky dome share one flag because they switch together; fog is independent of it,
    // which gives the four combinations below.
    struct Look {
        State state;
        bool day;
        bool fog;
    };
    for (Look l : {Look{State::night, false, false}, Look{State::sunny, true, false},
                   Look{State::nightFoggy, false, true}, Look{State::sunnyFoggy, true, true}}) {
        // Emptied each round, so comparing with a one-element list proves that a change is
        // announced exactly once.
        announced.clear();
        env.ChangeEnvironment(l.state);
        EXPECT_EQ(sun.activeSelf(), l.day);
        EXPECT_EQ(sky.activeSelf(), l.day);
        EXPECT_EQ(fog(), l.fog);
        EXPECT_EQ(Environment::CurrentEnvironment(), l.state);
        EXPECT_EQ(announced, std::vector<State>{l.state});
    }
}

TEST_F(EnvironmentTest, ANumberOutsideTheStatesIsStoredAndAnnouncedWithoutALook) {
    frames();
    // Night without fog is the known look before the odd number arrives, so sun and fog still
    // being off afterwards shows that 7 changed neither.
    env.ChangeEnvironment(State::night);
    announced.clear();
    env.ChangeEnvironment(static_cast<State>(7));
    EXPECT_FALSE(sun.activeSelf());
    EXPECT_FALSE(fog());
    EXPECT_EQ(static_cast<int>(Environment::CurrentEnvironment()), 7);
    EXPECT_EQ(announced, std::vector<State>{static_cast<State>(7)});
}

TEST_F(EnvironmentTest, TheLevelEntryPicksTheLook) {
    frames();
    struct Case {
        int level; // 0: no entry
        State expected;
    };
    // Levels 5, 6 and 10 give the foggy night; the missing entry, -3, 4, 7 and 21 give the foggy
    // day. 21 lies just past the range 11 to 20, which the next test covers.
    for (Case c : {Case{0, State::sunnyFoggy}, Case{-3, State::sunnyFoggy}, Case{4, State::sunnyFoggy},
                   Case{5, State::nightFoggy}, Case{6, State::nightFoggy}, Case{7, State::sunnyFoggy},
                   Case{10, State::nightFoggy}, Case{21, State::sunnyFoggy}}) {
        // Clear daylight is not the expected result of any case and has no fog, so a call that did
        // nothing would fail both checks.
        env.ChangeEnvironment(State::sunny);
        if (c.level == 0)
            prefs().deleteKey("level");
        else
            prefs().setInt("level", c.level);
        env.SetEnvoinmentAccordingToLevel();
        EXPECT_EQ(Environment::CurrentEnvironment(), c.expected) << "level " << c.level;
        EXPECT_TRUE(fog());
    }
}

TEST_F(EnvironmentTest, LevelsElevenToTwentyKeepTheLookWithoutAnEvent) {
    frames();
    // Night without fog is not a look the level entry picks in the cases above, so still finding
    // it shows that the state was left alone.
    env.ChangeEnvironment(State::night);
    for (int level : {11, 15, 20}) {
        announced.clear();
        prefs().setInt("level", level);
        env.SetEnvoinmentAccordingToLevel();
        EXPECT_EQ(Environment::CurrentEnvironment(), State::night);
        EXPECT_TRUE(announced.empty()) << level;
    }
}

// The panel is made but not shown, so it starts inactive and its state tells whether the handler
// has acted.
struct EscapeKeyTest : ObjectivesFixture {
    sc::SceneObject& panel = make("QuitPanel");
    EscapeKeyHandler& handler = make("Back").addComponent<EscapeKeyHandler>();
    EscapeKeyTest() {
        handler.objectToEnable = panel.ref();
        show(handler.object());
        frames();
    }
    void pressBack() {
        run.input().press(sc::Key::Escape);
        frames();
        // Released after the frame has seen the press, so that the next call counts as a new press
        // and not as a key still held.
        run.input().release(sc::Key::Escape);
    }
};

TEST_F(EscapeKeyTest, TheBackKeyShowsTheObjectAndNeverHidesIt) {
    run.input().press(sc::Key::A);
    frames();
    EXPECT_FALSE(panel.activeSelf());
    pressBack();
    EXPECT_TRUE(panel.activeSelf());
    frames(3);
    EXPECT_TRUE(panel.activeSelf()) << "held, not pressed again";
    pressBack();
    EXPECT_TRUE(panel.activeSelf());
    // Hidden from outside: if the handler reacted to anything but a fresh press, the next frame
    // would bring the panel back.
    panel.setActive(false);
    frames();
    EXPECT_FALSE(panel.activeSelf()) << "only a key that goes down shows it";
    pressBack();
    EXPECT_TRUE(panel.activeSelf());
}

TEST_F(EscapeKeyTest, WithoutAnObjectTheKeyDoesNothing) {
    // The reference is emptied after the first frame has run, so the press itself meets the
    // missing object and must pass without a scene error.
    handler.objectToEnable = {};
    pressBack();
    EXPECT_EQ(sceneErrors(), 0u);
}

} // namespace
