// The AdMob interstitial cycle: first request at configuration, show when loaded, the two
// handlers of the one closed event (the closing one requests the next), leaving the
// application, and no retry after a failed load.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdsAdMobInterstitial.h"

namespace {

using adtest::AdsFixture;
using adtest::InOrder;

int Requests(const AdsFixture& f) { return f.adMob()["interstitials"][0]["requests"]; }
bool Showing(const AdsFixture& f) { return f.adMob()["interstitials"][0]["showing"]; }

TEST(AdMobInterstitial, ShowCloseAndTheNextRequest) {
    AdsFixture f; // loads in 0.5 s, shows for 2 s
    auto& ad = f.add<Z::AdsAdMobInterstitial>();
    ad.Configure("ca-inter", "", false);
    EXPECT_TRUE(ad.IsLoadingInProgress());
    EXPECT_FALSE(ad.isAdReady());
    f.runFor(1.0);
    EXPECT_TRUE(ad.isAdReady());
    EXPECT_FALSE(ad.IsLoadingInProgress());

    ad.ShowAd();
    f.runFor(0.1);
    EXPECT_TRUE(Showing(f));
    size_t beforeClose = f.mark();
    f.runFor(2.0); // closes
    EXPECT_FALSE(Showing(f));
    EXPECT_FALSE(ad.isAdReady()); // until the next one has loaded
    EXPECT_EQ(Requests(f), 2);
    // Both handlers of the one closed event ran, the closing one first; it made the request.
    EXPECT_EQ(f.linesFrom(beforeClose),
              (std::vector<std::string>{"[AdsAdMobInterstitial]->HandleAdClosing event received.",
                                        "[AdsAdMobInterstitial]-> requestInterstitial ()",
                                        "[AdsAdMobInterstitial]->HandleAdClosed event received."}));
    f.runFor(1.0);
    EXPECT_TRUE(ad.isAdReady());
    EXPECT_TRUE(InOrder(f.lines(), {"[AdsAdMobInterstitial]-> instantiateInterstitital ()-ID:ca-inter",
                                    "[AdsAdMobInterstitial]-> requestInterstitial ()",
                                    "[AdsAdMobInterstitial] Configure(ca-inter, , False) ",
                                    "[AdsAdMobInterstitial]->HandleAdLoaded event received.",
                                    "[AdsAdMobInterstitial]->HandleAdOpened event received."}));
    auto devices = f.adMob()["interstitials"][0]["lastRequest"]["testDevices"];
    EXPECT_EQ(devices.size(), 7u);
}

TEST(AdMobInterstitial, ShowWhileNothingIsLoadedRequestsEachTime) {
    AdsFixture f;
    auto& ad = f.add<Z::AdsAdMobInterstitial>();
    ad.Configure("ca-inter", "", false);
    ad.ShowAd();
    ad.ShowAd();
    EXPECT_EQ(Requests(f), 3); // the first one and one per show
    f.runFor(1.0);
    EXPECT_FALSE(Showing(f));
    EXPECT_TRUE(ad.isAdReady());
    // A load already made spares the request.
    ad.LoadAd();
    EXPECT_EQ(Requests(f), 3);
}

TEST(AdMobInterstitial, LeavingTheApplicationUsesItUpAndTheCloseRequestsTheNext) {
    AdsFixture f;
    auto& ad = f.add<Z::AdsAdMobInterstitial>();
    ad.Configure("ca-inter", "", false);
    f.runFor(1.0);
    ad.ShowAd();
    f.runFor(0.1);
    f.force("AdMob", "interstitial", "left");
    f.runFor(0.1);
    EXPECT_EQ(f.count("[AdsAdMobInterstitial]->HandleAdLeftApplication event received."), 1u);
    EXPECT_FALSE(ad.isAdReady());
    f.runFor(2.0); // the show ends
    EXPECT_EQ(Requests(f), 2);
}

TEST(AdMobInterstitial, AFailedLoadIsNotRetriedUntilAsked) {
    AdsFixture f(adtest::Uniform(0.0)); // nothing fills
    auto& ad = f.add<Z::AdsAdMobInterstitial>();
    ad.Configure("ca-inter", "", false);
    f.runFor(5.0);
    EXPECT_EQ(f.count("[AdsAdMobInterstitial]->HandleAdFailedToLoad event received."), 1u);
    EXPECT_EQ(Requests(f), 1);
    EXPECT_FALSE(ad.IsLoadingInProgress());
    ad.ShowAd(); // requests, shows nothing
    EXPECT_EQ(Requests(f), 2);
    f.runFor(1.0);
    EXPECT_FALSE(Showing(f));
}

TEST(AdMobInterstitial, RequestBeforeConfigureLogsTheError) {
    AdsFixture f;
    auto& ad = f.add<Z::AdsAdMobInterstitial>();
    ad.requestInterstitial();
    ad.LoadAd(); // no object yet: nothing beyond the base line
    ad.ShowAd();
    EXPECT_EQ(f.count("[AdsAdMobInterstitial]-> requestInterstitial () - error not instansiated"), 2u);
    EXPECT_TRUE(f.adMob()["interstitials"].empty());
}

} // namespace
