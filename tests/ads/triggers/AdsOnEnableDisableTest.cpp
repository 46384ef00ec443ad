// AdsOnEnable asks on every activation and AdsOnDisable on every deactivation, each with its
// own order of the three requests; unset fields ask for the alternating interstitial, the
// banner and the small native ad.
#include <gtest/gtest.h>

#include "../scene/AdsSceneFixture.h"
#include "ads/triggers/AdsOnDisable.h"
#include "ads/triggers/AdsOnEnable.h"

namespace {

using adscene::Fixture;

// Beginnings of the lines logged for the three requests. Filtering by them keeps the logged order
// and drops what the networks log in between. The spelling has to match the logged text exactly.
const std::vector<std::string> dispatchPrefixes = {
    "Showing Interstiatil Ad:", "Showing Banner Ad:", "Showing Native Ad:"};

// Looks at the first native ad only, so it needs one to exist; the tests call it after f.ads() and
// a second of running.
bool NativeVisible(const Fixture& f) { return f.state("AdMob")["natives"][0]["visible"]; }

TEST(AdsOnEnable, UnsetFieldsAskOnEveryActivation) {
    Fixture f;
    f.ads();
    f.runFor(1.0);
    // Hidden first, so that the native ad being visible further down can only come from the
    // trigger.
    f.ads().ShowNativeSmall(false);
    ASSERT_FALSE(NativeVisible(f));

    size_t from = f.mark();
    sc::SceneObject& panel = f.object("Panel");
    // The panel is already active, so adding the component counts as its first activation and asks
    // at once, before any field could be set.
    panel.addComponent<AdsOnEnable>();
    const std::vector<std::string> asked = {"Showing Interstiatil Ad:Custom", "Showing Banner Ad:Admob",
                                            "Showing Native Ad:admob_small"};
    EXPECT_EQ(f.linesStartingWith(from, dispatchPrefixes), asked);
    EXPECT_TRUE(NativeVisible(f));
    EXPECT_EQ(f.state("AdMob")["banners"][0]["onScreen"], true);

    // A fresh mark, so the lines of the first activation aren't counted again. Deactivating must
    // add none, and reactivating must give the same three in the same order.
    from = f.mark();
    panel.setActive(false);
    EXPECT_TRUE(f.linesStartingWith(from, dispatchPrefixes).empty());
    panel.setActive(true);
    EXPECT_EQ(f.linesStartingWith(from, dispatchPrefixes), asked);
}

TEST(AdsOnEnable, NothingBannerUnchangedAndNativeHidden) {
    Fixture f;
    f.ads();
    f.runFor(1.0);
    f.ads().ShowNativeSmall(true);
    // Taken after the native ad is shown and before the panel exists; no time is run until the
    // second snapshot, so differences come from the trigger and not from ads loading or closing.
    nlohmann::json before = f.hub.stateJson();

    size_t from = f.mark();
    // Created inactive so the fields can be set before the first activation. On an active object
    // the component would ask with its unset values as soon as it was added.
    sc::SceneObject& panel = f.object("Panel", false);
    AdsOnEnable& trigger = panel.addComponent<AdsOnEnable>();
    trigger._InterstitialAds = Z::InterstitialAds::nil;
    trigger._BannerAds = Z::BannerAds::Startapp;
    trigger._NativeAds = Z::NativeAds::hide;
    panel.setActive(true);
    EXPECT_EQ(f.linesStartingWith(from, dispatchPrefixes),
              (std::vector<std::string>{"Showing Interstiatil Ad:nil", "Showing Banner Ad:Startapp",
                                        "Showing Native Ad:hide"}));
    EXPECT_FALSE(NativeVisible(f));
    // Only the native ad changed: no interstitial, the banners as they were.
    nlohmann::json after = f.hub.stateJson();
    // The native ad is meant to change from visible to hidden, so it is taken out of both
    // snapshots; everything left, for every network, must be equal.
    before["AdMob"].erase("natives");
    after["AdMob"].erase("natives");
    EXPECT_EQ(after, before);
}

TEST(AdsOnDisable, AsksOnEveryDeactivationNativeBeforeBanner) {
    Fixture f;
    f.ads();
    f.runFor(1.0);

    size_t from = f.mark();
    sc::SceneObject& panel = f.object("Panel");
    // Here the panel can be active while the fields are set, because this component asks only when
    // deactivated.
    AdsOnDisable& trigger = panel.addComponent<AdsOnDisable>();
    trigger._InterstitialAds = Z::InterstitialAds::Admob;
    trigger._BannerAds = Z::BannerAds::hideBanner;
    trigger._NativeAds = Z::NativeAds::hide;
    EXPECT_TRUE(f.linesStartingWith(from, dispatchPrefixes).empty()); // activation asks nothing

    // Native comes before banner here, whereas AdsOnEnable asks for the banner first.
    const std::vector<std::string> asked = {"Showing Interstiatil Ad:Admob", "Showing Native Ad:hide",
                                            "Showing Banner Ad:hideBanner"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        from = f.mark();
        panel.setActive(false);
        EXPECT_EQ(f.linesStartingWith(from, dispatchPrefixes), asked);
        // count() covers the whole run, not just the lines since the mark, so it expects 1 in the
        // first round and 2 in the second.
        EXPECT_EQ(f.count("Advertisment Showing Admbob Interstitial..."), size_t(i + 1));
        // Needed for the next round, and after the last one it leaves the panel active, so that
        // the scene load below has something to deactivate.
        panel.setActive(true);
    }
    EXPECT_FALSE(NativeVisible(f));
    EXPECT_FALSE(f.ads().ShouldShowBannerWithDelay()); // the hide cancels delayed banner shows

    // Its scene going away deactivates it too.
    from = f.mark();
    f.load("Next");
    EXPECT_EQ(f.linesStartingWith(from, dispatchPrefixes), asked);
}

TEST(AdsOnDisable, QuittingAsksNothing) {
    Fixture f;
    f.ads();
    f.object("Panel").addComponent<AdsOnDisable>();
    // Marked after the component is added, so that only lines logged while quitting are looked at.
    size_t from = f.mark();
    f.run.quit();
    EXPECT_TRUE(f.linesStartingWith(from, dispatchPrefixes).empty());
    EXPECT_TRUE(f.log.capturedTexts(sc::LogLevel::Error).empty());
    // This warning would mean that the manager was asked for after its destruction; none may
    // appear in the whole run.
    EXPECT_EQ(
        f.count("** WARNNING ** [Singleton] Instance 'Z.AdsManager' already destroyed on application quit. "
                "Won't create again - returning null."),
        0u);
}

} // namespace
