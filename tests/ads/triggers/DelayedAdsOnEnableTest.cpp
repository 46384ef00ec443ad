// DelayedAdsOnEnable asks for its three requests each time its object becomes active, each
// dispatched after its own real-time delay: also while the time scale is 0 and after the
// trigger itself has gone; a second activation within the delay has its interstitial dropped.
#include <gtest/gtest.h>

#include "../scene/AdsSceneFixture.h"
#include "ads/triggers/DelayedAdsOnEnable.h"

namespace {

using adscene::Fixture;

const std::vector<std::string> dispatchPrefixes = {
    "Showing Interstiatil Ad:", "Showing Banner Ad:", "Showing Native Ad:"};

TEST(DelayedAdsOnEnable, DefaultsAndTheirRealTimeDelays) {
    Fixture f;
    f.ads();
    f.runFor(1.0);
    f.run.setTimeScale(0.0f); // real-time waits run out all the same

    size_t from = f.mark();
    sc::SceneObject& panel = f.object("Panel");
    DelayedAdsOnEnable& trigger = panel.addComponent<DelayedAdsOnEnable>();
    EXPECT_FLOAT_EQ(trigger._InterstitalDelaydelay, 1.0f);
    EXPECT_FLOAT_EQ(trigger._BannerDelay, 0.5f);
    EXPECT_FLOAT_EQ(trigger._NativeDelay, 0.5f);
    EXPECT_EQ(f.linesFrom(from), (std::vector<std::string>{"Showing interstitial Ad with delay:Custom",
                                                           "Showing Banner Ad with delay:Admob",
                                                           "Showing Native Ad with delay:admob_small"}));
    // The trigger goes at once; the manager's waits run on.
    f.run.world().destroy(panel);

    from = f.mark();
    f.runFor(0.45);
    EXPECT_TRUE(f.linesStartingWith(from, dispatchPrefixes).empty());
    f.runFor(0.1); // 0.55 s
    EXPECT_EQ(f.linesStartingWith(from, dispatchPrefixes),
              (std::vector<std::string>{"Showing Banner Ad:Admob", "Showing Native Ad:admob_small"}));
    from = f.mark();
    f.runFor(0.4); // 0.95 s
    EXPECT_TRUE(f.linesStartingWith(from, dispatchPrefixes).empty());
    f.runFor(0.1); // 1.05 s
    EXPECT_EQ(f.linesStartingWith(from, dispatchPrefixes),
              (std::vector<std::string>{"Showing Interstiatil Ad:Custom"}));
    EXPECT_TRUE(f.ads().ShouldShowInterstitialWithDelay());
}

TEST(DelayedAdsOnEnable, SecondActivationWithinTheDelayDropsItsInterstitial) {
    Fixture f;
    f.ads();
    sc::SceneObject& panel = f.object("Panel", false);
    DelayedAdsOnEnable& trigger = panel.addComponent<DelayedAdsOnEnable>();
    trigger._InterstitialAds = Z::InterstitialAds::Pelta;
    trigger._BannerAds = Z::BannerAds::hideBanner;
    trigger._NativeAds = Z::NativeAds::admob_large;
    trigger._InterstitalDelaydelay = 2.0f;
    trigger._BannerDelay = 0.0f; // zero: dispatched during the activation
    trigger._NativeDelay = 1.0f;

    size_t from = f.mark();
    panel.setActive(true);
    f.runFor(0.5);
    panel.setActive(false);
    panel.setActive(true);
    EXPECT_EQ(f.count("Showing interstitial Ad with delay:Pelta"), 2u);
    f.runFor(3.0);
    // The hide request set nothing to show: its own delayed dispatch does nothing.
    EXPECT_EQ(f.linesStartingWith(from, dispatchPrefixes),
              (std::vector<std::string>{"Showing Native Ad:admob_large", "Showing Native Ad:admob_large",
                                        "Showing Interstiatil Ad:Pelta"}));
}

} // namespace
