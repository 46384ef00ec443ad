// The play-time hook: scaled game time in the run and in the scene, the line at each
// active-scene change, and nothing while time stands still.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AnalyticsFireBase.h"

namespace {

using adtest::AdsFixture;

TEST(AnalyticsFireBase, CountsScaledTimeAndRestartsTheSceneTimeAtASceneChange) {
    AdsFixture f;
    auto& analytics = f.add<Z::AnalyticsFireBase>();
    f.runFor(1.0);
    EXPECT_NEAR(analytics.GameSessionTime(), 1.0f, 1e-3f);
    EXPECT_NEAR(analytics.SceneSessionTime(), 1.0f, 1e-3f);

    // Frames keep running for a second of real time at scale 0, so a total that stays at 1.0 shows
    // it is summed from scaled time.
    f.run.setTimeScale(0.0f);
    f.runFor(1.0);
    EXPECT_NEAR(analytics.GameSessionTime(), 1.0f, 1e-3f);

    f.run.setTimeScale(0.5f);
    f.run.activeSceneChanged().raise("MainMenu", "GamePlay");
    EXPECT_EQ(f.count("Scene1 MainMenu , Scene2 GamePlay"), 1u);
    EXPECT_EQ(analytics.SceneSessionTime(), 0.0f);
    f.runFor(1.0);
    // The run total is 1.0 + 0 + 1.0 * 0.5 = 1.5, while the scene time was reset by the change and
    // holds just the last 0.5.
    EXPECT_NEAR(analytics.GameSessionTime(), 1.5f, 1e-3f);
    EXPECT_NEAR(analytics.SceneSessionTime(), 0.5f, 1e-3f);
}

TEST(AnalyticsFireBase, ListensOnlyWhileActive) {
    AdsFixture f;
    auto& analytics = f.add<Z::AnalyticsFireBase>();
    analytics.setEnabled(false);
    f.run.activeSceneChanged().raise("A", "B");
    EXPECT_EQ(f.count("Scene1 A , Scene2 B"), 0u);
    analytics.setEnabled(true);
    f.run.activeSceneChanged().raise("B", "C");
    EXPECT_EQ(f.count("Scene1 B , Scene2 C"), 1u);
    // One subscriber after the off and on again: enabling neither loses the subscription nor adds
    // a second one, which would double the line.
    EXPECT_EQ(f.run.activeSceneChanged().subscriberCount(), 1u);
}

} // namespace
