#include "AdFrames.h"
#include "AdTestSupport.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

using test::Frames;
using test::QuietLog;
using test::Recorder;
using test::uniformSettings;

struct StateFixture : ::testing::Test {
    QuietLog log;
    AdNetworks hub{log, uniformSettings({.latencySeconds = 0.5, .showSeconds = 2.0}), 3};
    Frames frames{hub};
    Recorder rec;
    nlohmann::json state() const { return hub.stateJson(); }
};

TEST_F(StateFixture, AdMobViewsShowWhereAndHowBigAndWhetherOnScreen) {
    auto request =
        AdMobRequest::Builder().addTestDevice(AdMobRequest::simulatorId).addKeyword("pelta").build();
    auto banner = hub.adMob().createBannerView("banner-id", AdSize::banner(), AdPosition::TopLeft);
    auto smart = hub.adMob().createBannerView("smart-id", AdSize::smartBanner(), AdPosition::Top);
    auto native = hub.adMob().createNativeExpressView("native-id", AdSize{280, 80}, AdPosition::TopRight);
    native->loadAd(AdMobRequest::Builder().addExtra("color_bg", "#00FFFFFF").build());
    banner->loadAd(request);
    banner->hide();

    auto b = state()["AdMob"]["banners"][0];
    EXPECT_EQ(b["adUnitId"], "banner-id");
    EXPECT_EQ(b["width"], 320);
    EXPECT_EQ(b["height"], 50);
    EXPECT_EQ(b["position"], "topLeft");
    EXPECT_EQ(b["lastRequest"]["testDevices"], nlohmann::json::array({"SIMULATOR"}));
    EXPECT_EQ(b["lastRequest"]["keywords"], nlohmann::json::array({"pelta"}));
    EXPECT_FALSE(b["loaded"]);
    EXPECT_EQ(state()["AdMob"]["banners"][1]["width"], "full");
    auto n = state()["AdMob"]["natives"][0];
    EXPECT_EQ(n["width"], 280);
    EXPECT_EQ(n["height"], 80);
    EXPECT_EQ(n["position"], "topRight");
    EXPECT_EQ(n["lastRequest"]["extras"], nlohmann::json::parse(R"([["color_bg", "#00FFFFFF"]])"));

    frames.runUntil(1.0);
    b = state()["AdMob"]["banners"][0];
    EXPECT_TRUE(b["loaded"]);
    EXPECT_FALSE(b["visible"]);
    EXPECT_FALSE(b["onScreen"]);
    EXPECT_TRUE(state()["AdMob"]["natives"][0]["onScreen"]); // visible until hidden
    banner->show();
    EXPECT_TRUE(state()["AdMob"]["banners"][0]["onScreen"]);
    banner->hide();
    EXPECT_FALSE(state()["AdMob"]["banners"][0]["onScreen"]);
    banner->destroy();
    EXPECT_EQ(state()["AdMob"]["banners"].size(), 1u);
}

TEST_F(StateFixture, AppLovinBannerAtPositionCodesAndInterstitialsWhileShowing) {
    auto& al = hub.appLovin();
    al.setSdkKey("sdk");
    al.initializeSdk();
    al.setTestAdsEnabled("True");
    al.showAd(AppLovinClient::left, AppLovinClient::top);
    frames.runUntil(1.0);
    auto banner = state()["AppLovin"]["banner"];
    EXPECT_EQ(banner["x"], "left");
    EXPECT_EQ(banner["y"], "top");
    EXPECT_EQ(banner["width"], 320);
    EXPECT_TRUE(banner["onScreen"]);
    EXPECT_TRUE(state()["AppLovin"]["testAds"]);
    al.hideAd();
    EXPECT_FALSE(state()["AppLovin"]["banner"]["onScreen"]);
    al.hideAd(); // hiding twice is harmless
    EXPECT_FALSE(state()["AppLovin"]["banner"]["shown"]);

    auto inter = hub.adMob().createInterstitial("inter");
    inter->loadAd(AdMobRequest::Builder().build());
    hub.chartboost().create("app", "sig");
    hub.chartboost().cacheInterstitial("Default");
    hub.pelta().initialize("game", true);
    frames.runUntil(2.0);
    EXPECT_TRUE(hub.chartboost().hasInterstitial("Default"));
    inter->show();
    hub.chartboost().showInterstitial("Default");
    hub.pelta().show();
    EXPECT_TRUE(state()["AdMob"]["interstitials"][0]["showing"]);
    EXPECT_EQ(state()["Chartboost"]["showing"]["location"], "Default");
    EXPECT_EQ(state()["Pelta"]["showing"]["placement"], "video");
    EXPECT_FALSE(hub.chartboost().hasInterstitial("Default"));
    frames.runUntil(4.1);
    EXPECT_FALSE(state()["AdMob"]["interstitials"][0]["showing"]);
    EXPECT_TRUE(state()["Chartboost"]["showing"].is_null());
    EXPECT_TRUE(state()["Pelta"]["showing"].is_null());
    EXPECT_TRUE(state()["Pelta"]["testMode"]);
}

TEST_F(StateFixture, ForceEventRaisesTheNetworksOwnEventAtTheNextTick) {
    auto banner = hub.adMob().createBannerView("b", AdSize::banner(), AdPosition::TopLeft);
    banner->events().loaded.subscribe([&] { rec.add("AdMob banner loaded"); });
    auto video = hub.adMob().rewardedVideo();
    video->events().rewarded.subscribe([&](const AdMobReward&) { rec.add("AdMob rewarded"); });
    video->events().closed.subscribe([&] { rec.add("AdMob video closed"); });
    hub.chartboost().create("a", "s");
    hub.chartboost().delegate().didCacheInterstitial.subscribe(
        [&](const std::string& at) { rec.add("cached " + at); });
    hub.chartboost().delegate().didCompleteRewardedVideo.subscribe([&](const std::string& at, int reward) {
        rec.add("completed " + at + " " + std::to_string(reward));
    });
    hub.appLovin().bindReceiver("r", [&](const std::string& ev) { rec.add(ev); });
    hub.appLovin().setEventReceiver("r");

    struct Case {
        const char* network;
        const char* format;
        const char* event;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"AdMob", "banner", "loaded", {"AdMob banner loaded"}},
        {"AdMob", "rewarded", "finished", {"AdMob rewarded", "AdMob video closed"}},
        {"AdMob", "rewarded", "skipped", {"AdMob video closed"}},
        {"Chartboost", "interstitial", "loaded", {"cached Default"}},
        {"Chartboost", "rewarded", "finished", {"completed Default 1"}},
        {"AppLovin", "interstitial", "loaded", {"LOADEDINTER"}},
        {"AppLovin", "banner", "failed", {"LOADBANNERFAILED"}},
        {"Pelta", "rewarded", "loaded", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.network) + " " + c.format + " " + c.event);
        rec.clear();
        EXPECT_EQ(hub.forceEvent(c.network, c.format, c.event), "");
        EXPECT_TRUE(rec.lines().empty());
        frames.runUntil(frames.now() + 0.02);
        EXPECT_EQ(rec.lines(), c.heard);
    }
    EXPECT_TRUE(state()["AdMob"]["banners"][0]["loaded"]);
    EXPECT_TRUE(hub.chartboost().hasInterstitial("Default"));
    EXPECT_TRUE(hub.appLovin().hasPreloadedInterstitial());
    EXPECT_FALSE(hub.pelta().isReady("rewardedVideo")); // not initialised: never ready

    const Case errors[] = {
        {"Unity", "banner", "loaded", {"Unity"}},
        {"AdMob", "video", "loaded", {"video"}},
        {"AdMob", "banner", "rewarded", {"rewarded"}},
        {"AdMob", "native", "loaded", {"no native"}},
        {"Chartboost", "banner", "loaded", {"banner"}},
        {"AppLovin", "banner", "opening", {"opening"}},
        {"Pelta", "rewarded", "finished", {"no rewarded show"}},
        {"Pelta", "interstitial", "rewarded", {"rewarded"}},
    };
    for (const auto& c : errors) {
        std::string error = hub.forceEvent(c.network, c.format, c.event);
        EXPECT_NE(error.find(c.heard[0]), std::string::npos) << c.network << " " << c.format << ": " << error;
    }
}

} // namespace
} // namespace sc
