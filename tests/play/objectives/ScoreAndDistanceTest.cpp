/*
 * Covers two small displays: an odometer that adds up how far a car moves from frame to frame, and
 * a score with a stored best value. The odometer tests move the car, run a frame and then read the
 * total and the text. The score tests call AddScore() and read the text and the preference store
 * at once, with no frame between.
 */
#include "ObjectivesFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"
#include "play/objectives/DistanceTraved.h"
#include "play/objectives/DistanceUpdater.h"
#include "play/objectives/ScoreManager.h"

namespace {

struct OdometerTest : ObjectivesFixture {
    sc::SceneObject& car = make("Car");
    sc::SceneObject& display = make("Odometer");
    DistanceTraved& odometer = display.addComponent<DistanceTraved>();
    sc::TextMesh& text = display.addComponent<sc::TextMesh>();
    DistanceUpdater& updater = display.addComponent<DistanceUpdater>();

    OdometerTest() {
        // Starts away from the origin, so a total of 0 after standing still shows that the
        // starting position is not counted as distance.
        car.setPosition({1, 2, 3});
        odometer.carController = car.ref();
        updater.distanceScript = &odometer;
        show(car);
        show(display);
        frames();
    }
};

TEST_F(OdometerTest, SumsStraightLineMovesAndShowsWholeUnits) {
    frames(5);
    EXPECT_EQ(odometer.distanceCovered, 0.0f) << "standing still adds nothing";
    struct Move {
        sc::Vec3 by;
        float total;
        const char* shown;
    };
    // Moves add up by length whatever their direction: 0.4, then 5 for (3, 4, 0), then 7.59,
    // giving 12.99. That shows as 12, so the text is cut down, not rounded. A move downwards adds
    // 0.01 as well.
    for (Move m : {Move{{0, 0.4f, 0}, 0.4f, "0"}, Move{{3, 4, 0}, 5.4f, "5"},
                   Move{{0, 0, 7.59f}, 12.99f, "12"}, Move{{0, -0.01f, 0}, 13.0f, "13"}}) {
        car.setPosition(car.position() + m.by);
        frames();
        EXPECT_NEAR(odometer.distanceCovered, m.total, 1e-4f);
        EXPECT_EQ(text.text, m.shown);
    }
}

struct ScoreTest : ObjectivesFixture {
    ScoreManager& score = make("Score").addComponent<ScoreManager>();
    sc::Text& text = score.object().addComponent<sc::Text>();
    ScoreTest() { score.scoreText = &text; }
};

TEST_F(ScoreTest, TheBestScoreMovesOnlyWhenStrictlyBeaten) {
    // The stored best must exist before the score is first shown; the starting 20 is below it and
    // leaves it at 25.
    prefs().setFloat("maxscore", 25);
    score.currentScore = 20;
    show(score.object());
    frames();
    EXPECT_EQ(score.MaxScore, 25.0f);
    EXPECT_EQ(text.text, "20");

    score.AddScore(10);
    EXPECT_EQ(text.text, "30");
    EXPECT_EQ(score.MaxScore, 30.0f);
    EXPECT_EQ(prefs().getFloat("maxscore", 0), 30.0f);

    score.AddScore(-5);
    EXPECT_EQ(text.text, "25");
    EXPECT_EQ(prefs().getFloat("maxscore", 0), 30.0f);

    // Removing the key makes any write visible. 25 + 5 only equals the best of 30 still held in
    // memory, so the key must stay absent.
    prefs().deleteKey("maxscore");
    score.AddScore(5);
    EXPECT_EQ(score.currentScore, 30.0f);
    EXPECT_FALSE(prefs().hasKey("maxscore")) << "equal to the best: not written";
    score.AddScore(0.5f);
    EXPECT_EQ(text.text, "30.5");
}

} // namespace
