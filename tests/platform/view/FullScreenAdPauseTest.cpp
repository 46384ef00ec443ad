// The window loop's game side around a full-screen ad (WindowRunner::advance): the game's
// frames stop under the ad, its sound holds and its time scale is left alone; the ad
// clients go on, and the game goes on once the ad has closed.
#include <gtest/gtest.h>

#include <memory>

#include "platform/adnetworks/AdNetworksService.h"
#include "platform/audio/AudioService.h"
#include "platform/core/Component.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/view/SceneRenderer.h"
#include "platform/view/WindowRunner.h"

namespace {

struct FrameCounter : sc::Component {
    int frames = 0;
    void onFrame() override { ++frames; }
};

struct PauseFixture : ::testing::Test {
    sc::Log log;
    sc::Run run{log};
    sc::AdNetworkSettings settings = [] {
        sc::AdNetworkSettings s;
        s.set("Chartboost", "interstitial", {.fillRate = 1.0, .latencySeconds = 0.1, .showSeconds = 1.0});
        return s;
    }();
    sc::AdNetworks& ads = run.addService(std::make_unique<sc::AdNetworksService>(run, settings)).networks();
    sc::SceneRenderer& scene = run.addService(std::make_unique<sc::SceneRenderer>(run, settings));
    sc::AudioService& audio = sc::AudioService::of(run);
    FrameCounter& game = run.world().createObject("Game").addComponent<FrameCounter>();

    PauseFixture() { log.setConsole(false); }
    void turns(int n) {
        for (int i = 0; i < n; ++i) sc::WindowRunner::advance(run, scene, 1.0f / 60.0f);
    }
};

TEST_F(PauseFixture, TheGameStopsUnderAFullScreenAdAndGoesOnWhenItCloses) {
    ads.chartboost().create("app", "signature");
    ads.chartboost().cacheInterstitial("Default");
    turns(30);
    ASSERT_TRUE(ads.chartboost().hasInterstitial("Default"));
    run.setTimeScale(0.0f); // a pause panel under the ad stays paused
    ads.chartboost().showInterstitial("Default");
    turns(1); // the frame in which the ad is shown still runs, and draws it
    ASSERT_TRUE(sc::WindowRunner::coversScreen(scene.lastFrame().ads));
    const int framesBefore = game.frames;
    const auto frameCount = run.time().frameCount;
    const double unscaled = run.time().unscaledTime, real = run.time().realtimeSinceStartup;

    turns(30); // half a second under the ad
    EXPECT_TRUE(run.pausedFor(sc::Run::PauseReason::FullScreenAd));
    EXPECT_EQ(game.frames, framesBefore);
    EXPECT_EQ(run.time().frameCount, frameCount);
    EXPECT_DOUBLE_EQ(run.time().unscaledTime, unscaled);
    EXPECT_NEAR(run.time().realtimeSinceStartup, real + 0.5, 1e-6); // real time goes on
    EXPECT_TRUE(audio.device().suspended());
    EXPECT_EQ(run.timeScale(), 0.0f);
    EXPECT_TRUE(sc::WindowRunner::coversScreen(scene.lastFrame().ads)); // still drawn

    turns(60); // the ad's second is over: it closed during a paused frame
    EXPECT_FALSE(run.paused());
    EXPECT_GT(game.frames, framesBefore);
    EXPECT_FALSE(audio.device().suspended());
    EXPECT_EQ(run.timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(run.time().unscaledDeltaTime, 1.0f / 60.0f); // not the time under the ad
}

TEST_F(PauseFixture, PauseReasonsStackAndPausingSavesThePreferences) {
    struct Hooks : sc::RunService {
        std::vector<bool> calls;
        void onApplicationPause(bool paused) override { calls.push_back(paused); }
    };
    auto& hooks = run.addService(std::make_unique<Hooks>());
    run.setPreferences(sc::PreferenceStore::openTemporary(log));
    run.prefs().setInt("key_coins", 7);
    run.setPaused(sc::Run::PauseReason::FullScreenAd, true);
    EXPECT_FALSE(run.prefs().hasUnsavedChanges());
    run.setPaused(sc::Run::PauseReason::Background, true);
    run.setPaused(sc::Run::PauseReason::FullScreenAd, false);
    EXPECT_TRUE(run.paused());
    run.setPaused(sc::Run::PauseReason::Background, false);
    EXPECT_FALSE(run.paused());
    EXPECT_EQ(hooks.calls, (std::vector<bool>{true, false}));
}

} // namespace
