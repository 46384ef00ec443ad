// The stand-alone AdMob interstitial: one surviving instance, its first request at set-up,
// show of a loaded one, the one new request after a close, and no retry after a failure.
#include <gtest/gtest.h>

#include "StandaloneFixture.h"
#include "ads/ZSettings.h"
#include "ads/networks/AdmobInterstitial.h"
#include "platform/core/SceneObject.h"

namespace {

using standalone::Fixture;

// Reads the simulated network's state afresh on each call, so a returned value doesn't follow
// later changes. Each call also checks that exactly one interstitial exists; with none, a null
// value comes back instead of indexing an empty array.
nlohmann::json Interstitial(const Fixture& f) {
    auto all = f.adMob()["interstitials"];
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? nlohmann::json() : all[0];
}
// Counts requests since the start of the run, the one made at set-up included. Without an
// interstitial the null value can't convert to int, so nlohmann throws and the test fails here.
int Requests(const Fixture& f) { return Interstitial(f)["requests"]; }

TEST(AdmobInterstitial, InstanceIsCreatedOnceAndRequestsAtOnce) {
    Fixture f;
    // Marked before the first instance() call, because the lines compared below are logged while
    // that call creates the object.
    size_t from = f.mark();
    sc::Ref<AdmobInterstitial> first = AdmobInterstitial::instance();
    ASSERT_TRUE(first);
    EXPECT_TRUE(AdmobInterstitial::instance() == first);
    EXPECT_EQ(f.objectsNamed("_admobinterstitial"), 1u);
    EXPECT_TRUE(first->object().survivesSceneLoads());
    const std::string id = Z::ZSettings::Instance().GetAdmobInterstitialId();
    EXPECT_EQ(f.linesFrom(from),
              (std::vector<std::string>{"[AdmobInterstitial]-> instantiateInterstitital ()-ID:" + id,
                                        "[AdmobInterstitial]-> requestInterstitial ()"}));
    EXPECT_TRUE(first->IsLoadingInProgress());
    nlohmann::json ad = Interstitial(f);
    EXPECT_EQ(ad["adUnitId"], id);
    EXPECT_EQ(ad["lastRequest"]["testDevices"].size(), 6u);
    EXPECT_EQ(ad["lastRequest"]["keywords"], nlohmann::json::array({"pelta"}));

    // A copy placed in a later scene goes; the first stays the instance.
    f.load("Later", [](sc::World& w) { w.createObject("Copy").addComponent<AdmobInterstitial>(); });
    EXPECT_EQ(f.objectsNamed("Copy"), 0u);
    EXPECT_TRUE(AdmobInterstitial::instance() == first);
    // Still one interstitial in the network: the copy went without setting up its own.
    EXPECT_EQ(f.adMob()["interstitials"].size(), 1u);
}

TEST(AdmobInterstitial, ShowCloseAndExactlyOneNewRequest) {
    Fixture f; // loads in 0.5 s, shows for 2 s
    AdmobInterstitial& ad = *AdmobInterstitial::instance();
    f.runFor(1.0);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_FALSE(ad.IsLoadingInProgress());
    EXPECT_EQ(f.count("[AdmobInterstitial]->HandleAdLoaded event received."), 1u);

    ad.show();
    // Long enough for the opened event to arrive, and far short of the 2 s after which the ad
    // closes.
    f.runFor(0.1);
    EXPECT_EQ(Interstitial(f)["showing"], true);
    EXPECT_EQ(f.count("[AdmobInterstitial]->HandleAdOpened event received."), 1u);

    size_t from = f.mark();
    // This ends 2.1 s after show(). The ad closes at about 2.0 s and the new request needs another
    // 0.5 s, so the next ad can't have loaded when IsLoaded() is checked below.
    f.runFor(2.0); // closes
    // The order matters: the request line falls between the two handlers' lines, so closing makes
    // the request and closed adds none. A request from both would give a fourth line and a count
    // of 3.
    EXPECT_EQ(f.linesFrom(from),
              (std::vector<std::string>{"HandleAdClosing event received.",
                                        "[AdmobInterstitial]-> requestInterstitial ()",
                                        "[AdmobInterstitial]->HandleAdClosed event received."}));
    EXPECT_EQ(Requests(f), 2);
    EXPECT_FALSE(ad.IsLoaded());
    // Now 3.1 s after show(), past the fill at about 2.5 s. The count staying at 2 shows that the
    // fill itself asks for nothing more.
    f.runFor(1.0);
    EXPECT_TRUE(ad.IsLoaded()); // the next one
    EXPECT_EQ(Requests(f), 2);
}

TEST(AdmobInterstitial, ShowOrCacheWithoutALoadedAdOnlyRequests) {
    Fixture f;
    AdmobInterstitial& ad = *AdmobInterstitial::instance();
    ad.show(); // one still outstanding: a second request all the same
    EXPECT_EQ(Requests(f), 2);
    f.runFor(0.1);
    // Checked at 0.1 s, before either request can fill at 0.5 s, so show() put nothing on screen.
    EXPECT_EQ(Interstitial(f)["showing"], false);

    f.runFor(1.0);
    ASSERT_TRUE(ad.IsLoaded());
    ad.Cache(); // loaded: nothing
    EXPECT_EQ(Requests(f), 2);
}

TEST(AdmobInterstitial, AFailedLoadClearsTheFlagsAndWaitsForTheNextCall) {
    Fixture f(adtest::Uniform(0.0)); // nothing fills
    AdmobInterstitial& ad = *AdmobInterstitial::instance();
    f.runFor(1.0);
    EXPECT_EQ(f.count("[AdmobInterstitial]->HandleAdFailedToLoad event received."), 1u);
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_FALSE(ad.IsLoadingInProgress());
    // Leaves time for a delayed retry to show up; the one request counted is the one from set-up.
    f.runFor(3.0);
    EXPECT_EQ(Requests(f), 1); // no retry of its own

    ad.Cache();
    EXPECT_EQ(Requests(f), 2);
    // Read before any more time runs, since the next failure would clear the flag again.
    EXPECT_TRUE(ad.IsLoadingInProgress());
}

TEST(AdmobInterstitial, LeavingTheApplicationClearsTheLoadedFlag) {
    Fixture f;
    AdmobInterstitial& ad = *AdmobInterstitial::instance();
    f.runFor(1.0);
    ad.show();
    f.runFor(0.1);
    // Forced about 0.1 s into the show and checked at 0.2 s, well before the close at 2 s, so the
    // closing handlers can't be what cleared the flag.
    f.force("AdMob", "interstitial", "left");
    f.runFor(0.1);
    EXPECT_EQ(f.count("[AdmobInterstitial]->HandleAdLeftApplication event received."), 1u);
    EXPECT_FALSE(ad.IsLoaded());
}

} // namespace
