#include "ObjectivesFixture.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/RenderSettings.h"
#include "play/objectives/RemoveShadowsInLowFps.h"

namespace {

// The headless clock advances real time by RunConfig::frameDt per frame, so a
// frame rate is a frame delta.
struct FrameGuardTest : ObjectivesFixture, ::testing::WithParamInterface<int> {
    sc::Light* sun = nullptr;
    RemoveShadowsInLowFps* guard = nullptr;

    FrameGuardTest() : ObjectivesFixture(sc::RunConfig{.frameDt = 1.0f / float(GetParam())}) {}

    void build() {
        sc::SceneObject& sunObject = make("Sun");
        sun = &sunObject.addComponent<sc::Light>();
        sun->shadows = sc::LightShadows::Soft;
        guard = &make("FpsGuard").addComponent<RemoveShadowsInLowFps>();
        guard->MainDirectionalLight = sun;
        show(sunObject);
        show(guard->object());
    }
    // Frames until real time reaches `seconds`.
    void runUntil(double seconds) {
        while (run.time().realtimeSinceStartup + 1e-9 < seconds) frames();
    }
    int quality() { return sc::RenderSettings::of(run).qualityLevel(); }
};

struct Outcome {
    int fps;
    bool shadows;
    int quality;
    bool enabled;
};

TEST_P(FrameGuardTest, DecidesOnceAfterFourAndAHalfSeconds) {
    const int fps = GetParam();
    build();
    runUntil(4.45);
    EXPECT_TRUE(guard->enabled());
    EXPECT_EQ(sun->shadows, sc::LightShadows::Soft) << "no decision before the window ending at 5 s";
    EXPECT_EQ(quality(), 5);

    runUntil(8);
    const Outcome expected = fps >= 60   ? Outcome{fps, true, 5, true}
                             : fps >= 30 ? Outcome{fps, false, 2, false}
                                         : Outcome{fps, false, 0, false};
    EXPECT_EQ(sun->shadows != sc::LightShadows::None, expected.shadows);
    EXPECT_EQ(quality(), expected.quality);
    EXPECT_EQ(guard->enabled(), expected.enabled);
    EXPECT_NEAR(guard->m_CurrentFps, fps, 1) << "frames of the last window, times two";

    // Decided for good: a later quality change is not undone.
    sc::RenderSettings::of(run).setQualityLevel(4);
    runUntil(12);
    EXPECT_EQ(quality(), 4);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FrameGuardTest, ::testing::Values(25, 45, 60, 90));

// The guard measures real time: with the game paused from the start (time scale 0) it
// still decides at the 5 s window end, on the frames the device really drew.
using PausedFrameGuardTest = FrameGuardTest;

TEST_P(PausedFrameGuardTest, MeasuresRealTimeWhileTheGameIsPaused) {
    run.setTimeScale(0);
    build();
    runUntil(4.45);
    EXPECT_TRUE(guard->enabled());
    runUntil(6);
    EXPECT_EQ(run.time().time, 0.0) << "no game time has passed";
    EXPECT_NEAR(guard->m_CurrentFps, GetParam(), 1);
    EXPECT_EQ(sun->shadows, sc::LightShadows::None);
    EXPECT_EQ(quality(), 2);
    EXPECT_FALSE(guard->enabled());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, PausedFrameGuardTest, ::testing::Values(45));

using LateFrameGuardTest = FrameGuardTest;

TEST_P(LateFrameGuardTest, StartingLateDecidesAtOnceWithNothingMeasured) {
    runUntil(4.6);
    build();
    frames();
    EXPECT_EQ(guard->m_CurrentFps, 0);
    EXPECT_EQ(sun->shadows, sc::LightShadows::None);
    EXPECT_EQ(quality(), 0);
    EXPECT_FALSE(guard->enabled());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, LateFrameGuardTest, ::testing::Values(60));

} // namespace
