// Banner and small native ad, the components: readiness, views, requests and lines. The
// logic they share is their AdMobViewSlot's, tested once for both in AdMobViewSlotTest.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/AdsAdMobBanner.h"
#include "ads/AdsAdMobNativeSmall.h"

namespace {

using adtest::AdsFixture;

// What the two components add to their shared view slot (AdMobViewSlotTest): their
// readiness, their views and requests, and the lines around the slot's.
TEST(AdMobViewAdapters, ReadinessFollowsTheBannerAndIsAlwaysTrueForTheNative) {
    AdsFixture f;
    auto& banner = f.add<Z::AdsAdMobBanner>();
    auto& native = f.add<Z::AdsAdMobNativeSmall>();
    EXPECT_FALSE(banner.isAdReady());
    EXPECT_TRUE(native.isAdReady()); // before anything arrived
    banner.Configure("b", "", false);
    native.Configure("n", "", false);
    // Loads take 0.5 s in the fixture's default settings, so one second is enough for both ads to
    // arrive.
    f.runFor(1.0);
    EXPECT_TRUE(banner.isAdReady());
    // A forced failure is delivered on the next frame, hence the short run that follows before the
    // flags are read.
    f.force("AdMob", "banner", "failed");
    f.force("AdMob", "native", "failed");
    f.runFor(0.1);
    // The two components part here: the banner answers from its loaded flag, which its slot rules
    // clear on a failure, while the native ad answers true whatever its flag holds.
    EXPECT_FALSE(banner.isAdReady());
    EXPECT_TRUE(native.isAdReady());
    EXPECT_TRUE(native.AdLoaded()); // a failed native load keeps the flag
}

TEST(AdMobViewAdapters, BannerLinesAndRequest) {
    AdsFixture f;
    auto& banner = f.add<Z::AdsAdMobBanner>();
    EXPECT_FALSE(banner.isAdReady());
    banner.Configure("ca-banner", "ca-banner-ios", false);
    // The show has to come before any time has run. The load made by Configure is still in flight,
    // so the slot finds nothing loaded and asks a second time; had the ad arrived first, the
    // "creating request again" line and the second request line below would not be logged.
    banner.ShowAd();
    f.runFor(1.0);
    f.force("AdMob", "banner", "failed");
    f.runFor(0.1);
    // The list holds the lines that matter in their order; others fall between them, such as the
    // base's Init line, and are not listed. Both ids appear in the Configure line, but only the
    // first one reaches the view.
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
    // A wrong size ends the test here, so the reads by index below meet only entries that exist.
    ASSERT_EQ(devices.size(), 7u);
    EXPECT_EQ(devices[0], "SIMULATOR");
    // Starts at 1 because entry 0 is the word checked above; the others must be 32 hexadecimal
    // digits, in either case.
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
    // No frame has run since Configure, so this failure reaches a native ad that has never loaded.
    // It must still answer ready.
    f.force("AdMob", "native", "failed");
    f.runFor(0.1);
    EXPECT_TRUE(native.isAdReady());
    auto view = f.adMob()["natives"][0];
    EXPECT_EQ(view["width"], 280);
    EXPECT_EQ(view["height"], 80);
    EXPECT_EQ(view["position"], "topRight");
    EXPECT_TRUE(view["lastRequest"]["testDevices"].empty());
    // The extras are a list of key and value pairs, not an object, so the expected JSON is an
    // array that holds one two-element array.
    EXPECT_EQ(view["lastRequest"]["extras"], nlohmann::json::parse(R"([["color_bg", "#00FFFFFF"]])"));
    // The texts are spelled as the component logs them, letter for letter, the tag of the request
    // line included.
    EXPECT_TRUE(
        adtest::InOrder(f.lines(), {
                                       "[AdsAdMobNativeSmall]-> Instantiate Native Small ()-- ID:ca-native",
                                       "[AdsAdMobNativeSmalle]-> loadBannerReq ()",
                                       "[AdsAdMobNativeSmall]-> HandleAdFailedToLoad event received.NoFill",
                                   }));
}

} // namespace
