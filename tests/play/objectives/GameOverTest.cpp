/*
 * Runs the play scene and checks what happens when the game ends, pauses or resumes, and how
 * levels lead to that end. Game over and pause both stop the time scale and the level clock, and
 * resuming restarts both. Some tests call the game manager directly; the later ones go through the
 * level manager, which shows the stored level and turns its completion or failure into a game
 * over. Levels and stored numbers must be set up before start, because its first frame reads them.
 */
#include "PlayFixture.h"
#include "framework/GameConstants.h"

namespace {

using GameOverTest = PlayFixture;

TEST_F(GameOverTest, GameOverKeepsNoStateAndRepeatsItsSteps) {
    start();
    manager.GameOver(GameOverState::Fail);
    EXPECT_EQ(run.timeScale(), 0.0f);
    EXPECT_FALSE(clock.timeEnabled);
    EXPECT_TRUE(fail.activeSelf());
    EXPECT_FALSE(success.activeSelf());

    // Hidden by hand, so that seeing it again proves the second call went through all its steps.
    fail.setActive(false);
    manager.GameOver(GameOverState::Fail);
    EXPECT_TRUE(fail.activeSelf()) << "a second call shows the dialogue again";

    manager.GameOver(GameOverState::Success);
    EXPECT_TRUE(success.activeSelf()) << "a success after a failure is not blocked";
    EXPECT_TRUE(fail.activeSelf());

    // A number outside the states still leaves time stopped.
    manager.GameOver(static_cast<GameOverState>(7));
    EXPECT_EQ(run.timeScale(), 0.0f);
}

TEST_F(GameOverTest, ResumingAfterGameOverRestartsTimeAndClockAndKeepsTheDialogue) {
    start();
    manager.GameOver(GameOverState::Fail);
    // Resuming does not ask for an earlier pause: it was the game over that stopped time here, and
    // this call starts it all the same.
    manager.SetGameIsPased(false);
    EXPECT_FALSE(manager.GameIsPased());
    EXPECT_EQ(run.timeScale(), 1.0f);
    EXPECT_TRUE(clock.timeEnabled);
    EXPECT_TRUE(fail.activeSelf());
}

TEST_F(GameOverTest, ThePlaySceneStartsRunningWhateverTheTimeScaleWas) {
    // Stopped before the scene starts, as a game over would leave it, so the start itself has to
    // set the scale back to 1.
    run.setTimeScale(0);
    start();
    EXPECT_EQ(run.timeScale(), 1.0f);
}

TEST_F(GameOverTest, PausingFreezesTheCountAndTheDisplayAndResumingGoesOn) {
    start();
    frames(30);
    manager.SetGameIsPased(true);
    const float frozen = clock.levelTimeRemaining;
    const std::string shown = clockText.text;
    frames(30);
    EXPECT_EQ(clock.levelTimeRemaining, frozen);
    EXPECT_EQ(clockText.text, shown);

    manager.SetGameIsPased(false);
    // Six frames of 1/60 s take off 0.1 s, counted from the frozen value, so the 30 paused frames
    // cost nothing.
    frames(6);
    EXPECT_NEAR(clock.levelTimeRemaining, frozen - 0.1f, 1e-4f);
}

TEST_F(GameOverTest, TheManagerShowsOnlyTheStoredLevel) {
    Levels l = levels(3);
    start();
    EXPECT_TRUE(log.contains("start called"));
    EXPECT_TRUE(log.contains("enabled called"));
    EXPECT_TRUE(log.contains("activating level number:1")) << "no entry reads as level 1";
    EXPECT_EQ(l.manager->getCurrentLevel(), l.levels[0]->ref());
    EXPECT_TRUE(l.levels[0]->activeSelf());
    EXPECT_FALSE(l.levels[1]->activeSelf());
    EXPECT_FALSE(l.levels[2]->activeSelf());
    // A hidden level that listened as well would react to the shown level's completion.
    EXPECT_EQ(LevelObject::Objective_Complete().subscriberCount(), 1u) << "only the shown level listens";
}

// A level number outside the children has no level: a scene error, and play goes on.
struct LevelNumberTest : PlayFixture, ::testing::WithParamInterface<int> {};

TEST_P(LevelNumberTest, ALevelNumberOutsideTheChildrenIsASceneErrorAndTheFrameGoesOn) {
    const int stored = GetParam();
    prefs().setInt(Z::GameConstants::keyForLevel(), stored);
    Levels l = levels(2);
    start();
    EXPECT_TRUE(log.contains("activating level number:" + std::to_string(stored)));
    size_t managerErrors = 0;
    // Counts just the errors that name the level manager's first frame, so an error from elsewhere
    // cannot change the result.
    for (const std::string& e : log.capturedTexts(sc::LogLevel::Error))
        managerErrors += e.find("(LevelManager, first frame)") != std::string::npos;
    EXPECT_EQ(managerErrors, 1u);
    EXPECT_FALSE(l.levels[0]->activeSelf());
    EXPECT_FALSE(l.levels[1]->activeSelf());
    frames(2);
    // One frame was run by start and two here, so the error did not stop the frames from being
    // counted.
    EXPECT_EQ(run.time().frameCount, 3u);
}

// With two levels, 3 is one past the last and -1 lies below the first.
INSTANTIATE_TEST_SUITE_P(Numbers, LevelNumberTest, ::testing::Values(3, -1));

TEST_F(GameOverTest, ACompletedLevelEndsTheGameWithSuccessAndHidesTheVehicle) {
    Levels l = levels(2);
    start();
    // The goal is completed directly, and the rest follows from it: the level manager logs the
    // completion once, hides the car and has the success dialogue shown.
    l.goals[0]->ObjectiveCompleted();
    EXPECT_EQ(lines("LevelManager--> levelComplete"), 1u);
    EXPECT_TRUE(success.activeSelf());
    EXPECT_TRUE(l.levelDialogue->activeSelf());
    EXPECT_FALSE(fail.activeSelf());
    EXPECT_FALSE(l.car->object().activeSelf());
    EXPECT_EQ(run.timeScale(), 0.0f);

    // The clock stopped with time left, so it never reports a failure afterwards.
    const float left = clock.levelTimeRemaining;
    frames(10);
    // Time left above zero shows that the game over stopped the clock and not its running out.
    EXPECT_GT(left, 0.0f);
    EXPECT_EQ(clock.levelTimeRemaining, left);
    EXPECT_FALSE(fail.activeSelf());
}

TEST_F(GameOverTest, AFailedLevelEndsTheGameAndKeepsTheVehicleVisible) {
    Levels l = levels(1);
    sc::SceneObject& wall = make("Wall");
    start();
    // The object passed in is named in the log line as the cause. Unlike a completion, a failure
    // leaves the car in view.
    l.manager->levelFailed(wall.ref());
    EXPECT_TRUE(log.contains("LevelManager--> failed : by :Wall"));
    EXPECT_TRUE(fail.activeSelf());
    EXPECT_TRUE(l.levelDialogue->activeSelf());
    EXPECT_TRUE(l.car->object().activeSelf());
    EXPECT_EQ(run.timeScale(), 0.0f);
}

} // namespace
