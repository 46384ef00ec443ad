// Banner and small native ad: the visible state follows the game's last request, whichever
// comes first, the ad or the request; a failed banner requests again, a failed native keeps
// what it had.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdsAdMobBanner.h"
#include "ads/AdsAdMobNativeSmall.h"

namespace {

using adtest::AdsFixture;

// Latency 0.5 s: "arrive" waits past it; "fail" forces a failed load, delivered next frame.
enum class Step { Show, Hide, Arrive, Fail };

struct Expect {
    bool onScreen;
    bool visible;
    int requests;
    bool ready;
};

struct VisibilityCase {
    const char* name;
    std::vector<Step> steps;
    Expect banner;
    Expect native;
};

template <class Adapter> void RunCase(const VisibilityCase& c, const char* format, const Expect& expect) {
    AdsFixture f;
    auto& ad = f.add<Adapter>();
    ad.Configure("unit-" + std::string(format), "ios-unit", false);
    for (Step s : c.steps) {
        switch (s) {
        case Step::Show: ad.ShowAd(); break;
        case Step::Hide: ad.HideAd(); break;
        case Step::Arrive: f.runFor(1.0); break;
        case Step::Fail:
            f.force("AdMob", format, "failed");
            f.runFor(0.1);
            break;
        }
    }
    f.runFor(1.0); // anything still in flight arrives
    auto views = f.adMob()[std::string(format) == "banner" ? "banners" : "natives"];
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]["onScreen"], expect.onScreen);
    EXPECT_EQ(views[0]["visible"], expect.visible);
    EXPECT_EQ(views[0]["requests"], expect.requests);
    EXPECT_EQ(ad.isAdReady(), expect.ready);
}

TEST(AdMobViewAdapters, VisibilityFollowsTheLastRequest) {
    using S = Step;
    const std::vector<VisibilityCase> cases = {
        // name, steps, banner {onScreen, visible, requests, ready}, native {...}
        {"arrives hidden until shown", {S::Arrive}, {false, false, 1, true}, {false, false, 1, true}},
        {"show before arrival requests again and shows on arrival",
         {S::Show},
         {true, true, 2, true},
         {true, true, 2, true}},
        {"hide before arrival keeps it hidden",
         {S::Show, S::Hide},
         {false, false, 2, true},
         {false, false, 2, true}},
        {"show after arrival shows at once without a request",
         {S::Arrive, S::Show},
         {true, true, 1, true},
         {true, true, 1, true}},
        {"hide after show", {S::Arrive, S::Show, S::Hide}, {false, false, 1, true}, {false, false, 1, true}},
        // The banner's failure clears its loaded flag: the show requests again (and the new
        // banner arrives shown). The native keeps its flag: the show makes the view visible
        // at once, with no request, though the client holds no ad any more.
        {"show after a failed load",
         {S::Arrive, S::Fail, S::Show},
         {true, true, 2, true},
         {false, true, 1, true}},
        {"failed load only", {S::Arrive, S::Fail}, {false, false, 1, false}, {false, false, 1, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            SCOPED_TRACE("banner");
            RunCase<Z::AdsAdMobBanner>(c, "banner", c.banner);
        }
        {
            SCOPED_TRACE("native");
            RunCase<Z::AdsAdMobNativeSmall>(c, "native", c.native);
        }
    }
}

TEST(AdMobViewAdapters, BannerLinesAndRequest) {
    AdsFixture f;
    auto& banner = f.add<Z::AdsAdMobBanner>();
    EXPECT_FALSE(banner.isAdReady());
    banner.Configure("ca-banner", "ca-banner-ios", false);
    banner.ShowAd();
    f.runFor(1.0);
    f.force("AdMob", "banner", "failed");
    f.runFor(0.1);
    EXPECT_TRUE(adtest::InOrder(f.lines(), {
                                               "[AdmobBanner]-> InstentiateBanner ()-- ID:ca-banner",
                                               "[AdmobBanner]-> loadBannerReq ()",
                                               "[AdsAdMobBanner] Configure(ca-banner, ca-banner-ios, False) ",
                                               "[AdsBehaviour] ShowAd Called ",
                                               "[AdmobBanner]-> show ()",
                                               "[AdmobBanner]-> show () - creating request again",
                                               "[AdmobBanner]-> loadBannerReq ()",
                                               "HandleAdLoaded event received.",
                                               "HandleAdFailedToLoad event received.NoFill",
                                           }));
    auto view = f.adMob()["banners"][0];
    EXPECT_EQ(view["adUnitId"], "ca-banner");
    EXPECT_EQ(view["width"], 320);
    EXPECT_EQ(view["height"], 50);
    EXPECT_EQ(view["position"], "topLeft");
    auto devices = view["lastRequest"]["testDevices"];
    ASSERT_EQ(devices.size(), 7u);
    EXPECT_EQ(devices[0], "SIMULATOR");
    for (size_t i = 1; i < devices.size(); ++i) {
        std::string id = devices[i];
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789ABCDEFabcdef"), std::string::npos) << id;
    }
    EXPECT_TRUE(view["lastRequest"]["extras"].empty());
}

TEST(AdMobViewAdapters, NativeViewRequestAndLines) {
    AdsFixture f;
    auto& native = f.add<Z::AdsAdMobNativeSmall>();
    EXPECT_TRUE(native.isAdReady()); // ready before anything arrived
    native.Configure("ca-native", "", false);
    f.force("AdMob", "native", "failed");
    f.runFor(0.1);
    EXPECT_TRUE(native.isAdReady());
    auto view = f.adMob()["natives"][0];
    EXPECT_EQ(view["width"], 280);
    EXPECT_EQ(view["height"], 80);
    EXPECT_EQ(view["position"], "topRight");
    EXPECT_TRUE(view["lastRequest"]["testDevices"].empty());
    EXPECT_EQ(view["lastRequest"]["extras"], nlohmann::json::parse(R"([["color_bg", "#00FFFFFF"]])"));
    EXPECT_TRUE(
        adtest::InOrder(f.lines(), {
                                       "[AdsAdMobNativeSmall]-> Instantiate Native Small ()-- ID:ca-native",
                                       "[AdsAdMobNativeSmalle]-> loadBannerReq ()",
                                       "[AdsAdMobNativeSmall]-> HandleAdFailedToLoad event received.NoFill",
                                   }));
}

TEST(AdMobViewAdapters, ShowBeforeConfigureLogsAndStillWantsTheAd) {
    AdsFixture f;
    auto& banner = f.add<Z::AdsAdMobBanner>();
    auto& native = f.add<Z::AdsAdMobNativeSmall>();
    banner.ShowAd();
    native.ShowAd();
    EXPECT_EQ(f.count("[AdmobBanner]-> show () - error not instansiated"), 1u);
    EXPECT_EQ(f.count("[AdsAdMobNativeSmall]-> show () - error not instansiated"), 1u);
    EXPECT_TRUE(banner.ShouldShow());
    EXPECT_TRUE(native.ShouldShow());
    // Configured later, the wanted banner is shown when it arrives.
    banner.Configure("b", "", false);
    f.runFor(1.0);
    EXPECT_EQ(f.adMob()["banners"][0]["onScreen"], true);
}

TEST(AdMobViewAdapters, ARepeatedConfigurationReplacesTheView) {
    AdsFixture f;
    auto& banner = f.add<Z::AdsAdMobBanner>();
    banner.Configure("first", "", false);
    f.runFor(1.0);
    banner.Configure("second", "", false);
    f.runFor(1.0);
    auto banners = f.adMob()["banners"];
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0]["adUnitId"], "second");
    EXPECT_EQ(f.count("HandleAdLoaded event received."), 2u);
}

} // namespace
