// The Pelta-only watch-video button: on activation it is enabled when the placement is ready,
// otherwise an interstitial is asked for; the banner is shown either way. A finished show puts
// the time scale back to 1, raises its own event and hides the banner; skipped and failed
// shows only log.
#include <gtest/gtest.h>

#include "AdsSceneFixture.h"
#include "ads/rewarded/RewardedVideoScript.h"
#include "platform/ui/Button.h"

namespace {

using adscene::Fixture;

struct Placed {
    RewardedVideoScript* script = nullptr;
    sc::Button* button = nullptr;
};

Placed Place(Fixture& f) {
    sc::SceneObject& root = f.object("Video", false);
    sc::SceneObject& buttonObject = f.run.world().createObject("Watch", root.ref());
    Placed p;
    p.button = &buttonObject.addComponent<sc::Button>();
    p.script = &root.addComponent<RewardedVideoScript>();
    p.script->videoButton = buttonObject.ref();
    root.setActive(true);
    return p;
}

// Pelta's rewarded placement fills at `rewarded`; everything else fills.
sc::AdNetworkSettings PeltaRewarded(double rewarded) {
    sc::AdNetworkSettings s = adscene::Uniform();
    s.set("Pelta", "rewarded", {.fillRate = rewarded, .latencySeconds = 0.5, .showSeconds = 2.0});
    return s;
}

bool AdMobBannerOnScreen(const Fixture& f) { return f.state("AdMob")["banners"][0]["onScreen"]; }

TEST(RewardedVideoScript, NoReadyVideoAsksForAnInterstitialAndShowsTheBanner) {
    Fixture f(PeltaRewarded(0.0));
    f.ads();
    f.runFor(1.0);
    f.ads().ShowBanner(false);
    ASSERT_FALSE(AdMobBannerOnScreen(f));
    Placed p = Place(f);
    EXPECT_FALSE(p.button->interactable);
    // The alternating interstitial, first order: Pelta's interstitial video.
    f.runFor(0.1);
    EXPECT_EQ(f.state("Pelta")["showing"]["placement"], "video");
    EXPECT_TRUE(AdMobBannerOnScreen(f));
}

TEST(RewardedVideoScript, AReadyVideoEnablesTheButtonEachActivation) {
    Fixture f(PeltaRewarded(1.0));
    f.ads();
    f.runFor(1.0);
    Placed p = Place(f);
    EXPECT_TRUE(p.button->interactable);
    f.runFor(0.1);
    EXPECT_TRUE(f.state("Pelta")["showing"].is_null()); // no interstitial

    f.force("Pelta", "rewarded", "unready");
    f.runFor(0.1);
    p.script->object().setActive(false);
    p.script->object().setActive(true);
    EXPECT_FALSE(p.button->interactable);
}

TEST(RewardedVideoScript, AFinishedShowResetsTheTimeScaleRaisesItsEventAndHidesTheBanner) {
    Fixture f(PeltaRewarded(1.0));
    f.ads();
    f.runFor(1.0);
    Placed p = Place(f);
    ASSERT_TRUE(AdMobBannerOnScreen(f));
    int completed = 0;
    p.script->RewardedVideoCompleted.subscribe([&completed] { ++completed; });
    f.run.setTimeScale(0.0f); // paused by the game

    adscene::CallByName(*p.script, "ShowRewardedAd");
    EXPECT_EQ(f.state("Pelta")["showing"]["placement"], "rewardedVideo");
    f.runFor(2.1);
    EXPECT_EQ(f.count("The ad was successfully shown."), 1u);
    EXPECT_FLOAT_EQ(f.run.timeScale(), 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(AdMobBannerOnScreen(f));
    EXPECT_TRUE(f.log.capturedTexts(sc::LogLevel::Error).empty());
}

TEST(RewardedVideoScript, SkippedAndFailedShowsOnlyLog) {
    Fixture f(PeltaRewarded(1.0));
    f.ads();
    f.runFor(1.0);
    Placed p = Place(f);
    int completed = 0;
    p.script->RewardedVideoCompleted.subscribe([&completed] { ++completed; });
    f.run.setTimeScale(0.0f);

    p.script->ShowRewardedAd();
    f.runFor(0.5);
    ASSERT_TRUE(f.hub.pressClose());
    f.runFor(0.1);
    EXPECT_EQ(f.count("The ad was skipped before reaching the end."), 1u);

    // Not ready (the next video is still loading): the client reports failed.
    p.script->ShowRewardedAd();
    f.runFor(0.1);
    EXPECT_EQ(f.log.capturedTexts(sc::LogLevel::Error),
              std::vector<std::string>{"The ad failed to be shown."});

    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(f.run.timeScale(), 0.0f);
    EXPECT_TRUE(AdMobBannerOnScreen(f));
}

} // namespace
