#include "PlayFixture.h"
#include "framework/GameConstants.h"

namespace {

struct ClockCase {
    float remaining;
    const char* text;
};

// Total hours and minutes only above 1; seconds within the minute; the "#.##"
// fraction as an integer, 0 when the time rounds to a whole second.
TEST(GameTimeText, ShowsTheRemainingTimeField) {
    for (ClockCase c :
         {ClockCase{90.5f, "1:30:5"}, ClockCase{59.25f, "59:25"}, ClockCase{12.30f, "12:3"},
          ClockCase{12.03f, "12:3"}, ClockCase{60.0f, "0:0"}, ClockCase{120.0f, "2:0:0"},
          ClockCase{3700.5f, "1:61:40:5"}, ClockCase{0.004f, "0:0"}, ClockCase{59.999f, "59:0"}})
        EXPECT_EQ(GameTime::displayText(c.remaining), c.text) << c.remaining << " s";
}

using GameTimeTest = PlayFixture;

TEST_F(GameTimeTest, AFreshInstallPlaysLevelOneWithTheFirstEntry) {
    start();
    EXPECT_EQ(prefs().getInt(Z::GameConstants::keyForLevel(), -1), 1);
    EXPECT_EQ(clock.levelTime, 120.0f);
    EXPECT_EQ(prefs().getInt("Time", -1), 120);
    EXPECT_EQ(clock.timeText, sc::Ref<sc::Text>(&clockText)) << "the text on the clock's own object";
    EXPECT_NEAR(clock.levelTimeRemaining, 120.0f - 1.0f / 60, 1e-4f);
    EXPECT_EQ(clockText.text, "1:59:98");
}

TEST_F(GameTimeTest, ALevelBeyondTheTableKeepsTheEditorTime) {
    prefs().setInt(Z::GameConstants::keyForLevel(), 12);
    clock.levelTime = 95.7f;
    start();
    EXPECT_EQ(clock.levelTime, 95.7f);
    EXPECT_EQ(prefs().getInt("Time", -1), 95);
}

TEST_F(GameTimeTest, AnExpiredClockFailsOnThatFrameAndEveryFrameAfter) {
    clock.secondsPerLevel = {0.04f};
    start();
    EXPECT_FALSE(fail.activeSelf());
    frames(2); // 0.04 - 3/60 < 0
    EXPECT_TRUE(fail.activeSelf());
    EXPECT_FALSE(clock.timeEnabled);
    const float left = clock.levelTimeRemaining;
    EXPECT_LT(left, 0.0f);
    EXPECT_GT(left, -1.0f / 60);
    EXPECT_LT(barObject.localScale().x, 0.0f) << "no clamping";

    for (int i = 0; i < 3; ++i) {
        fail.setActive(false);
        frames();
        EXPECT_TRUE(fail.activeSelf()) << "game over again on frame " << i;
        EXPECT_EQ(clock.levelTimeRemaining, left);
    }
}

TEST_F(GameTimeTest, AddedTimeDoesNotRestartAnExpiredClock) {
    clock.secondsPerLevel = {3.5f + 1.0f / 60};
    start();
    clock.AddTime(15);
    EXPECT_NEAR(clock.levelTimeRemaining, 18.5f, 1e-4f);

    clock.levelTimeRemaining = 0.01f;
    frames();
    EXPECT_FALSE(clock.timeEnabled);
    manager.SetGameIsPased(false); // undo the game over's time scale, not the clock's own stop
    clock.timeEnabled = false;
    clock.AddTime(15);
    const float after = clock.levelTimeRemaining;
    frames(3);
    EXPECT_EQ(clock.levelTimeRemaining, after);
}

// The clock counts game time: with the time scale at 0 and the clock still enabled (a
// time scale set by anything but the manager's pause), nothing is taken off.
TEST_F(GameTimeTest, ATimeScaleOfZeroHoldsTheClockWhileItStaysEnabled) {
    start();
    const float left = clock.levelTimeRemaining;
    const std::string shown = clockText.text;
    run.setTimeScale(0);
    frames(120);
    EXPECT_TRUE(clock.timeEnabled);
    EXPECT_EQ(clock.levelTimeRemaining, left);
    EXPECT_EQ(clockText.text, shown);
    run.setTimeScale(0.5f);
    frames(60);
    EXPECT_NEAR(clock.levelTimeRemaining, left - 0.5f, 1e-3f) << "half a second in one real second";
}

TEST_F(GameTimeTest, TheBarShrinksWithTheRemainingShare) {
    barObject.setLocalScale({1, 2, 3});
    clock.secondsPerLevel = {1.0f};
    start();
    frames(29); // 30 frames of 1/60 s: half the time
    EXPECT_NEAR(barObject.localScale().x, 0.5f, 1e-4f);
    EXPECT_EQ(barObject.localScale().y, 2.0f);
    EXPECT_EQ(barObject.localScale().z, 3.0f);
}

} // namespace
