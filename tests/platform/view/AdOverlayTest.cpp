// Test ads from the ad networks' on-screen state, and the pointer on them.
#include <gtest/gtest.h>

#include "platform/adnetworks/AdNetworks.h"
#include "platform/log/Log.h"
#include "platform/render/AdLayout.h"
#include "platform/view/AdOverlayBuilder.h"
#include "platform/view/WindowInput.h"

using namespace sc;

namespace {

struct AdOverlayTest : ::testing::Test {
    Log log;
    AdNetworkSettings settings;
    AdOverlayTest() {
        log.setConsole(false);
        log.setCapture(true);
        AdFormatSettings quick{.latencySeconds = 0.1, .showSeconds = 3.0};
        for (const auto& [network, formats] : AdNetworkSettings::layout())
            for (const auto& f : formats) settings.set(network, f, quick);
    }
};

TEST_F(AdOverlayTest, BannersNativesAndFullScreenAdsFromTheStateInDrawingOrder) {
    auto state = nlohmann::json::parse(R"({
      "AdMob": {"personalised": true, "banners": [{"id": 1, "adUnitId": "ban", "onScreen": true}, {"id": 2, "adUnitId": "off", "onScreen": false}],
                "natives": [{"id": 3, "adUnitId": "nat", "onScreen": true}],
                "interstitials": [{"id": 4, "adUnitId": "int", "showing": false}],
                "rewarded": {"id": 5, "adUnitId": "rew", "showing": true}},
      "Chartboost": {"showing": null},
      "AppLovin": {"banner": {"onScreen": true}, "interstitial": {"showing": false}},
      "Pelta": {"showing": {"placement": "rewardedVideo"}}})");
    AdOverlayBuilder builder(settings);
    auto ads = builder.build(state, 10.0);
    ASSERT_EQ(ads.size(), 5u);
    EXPECT_EQ(ads[0].kind, gfx::AdKind::Banner);
    EXPECT_EQ(ads[0].label, "AdMob banner ban - personalised");
    EXPECT_EQ(ads[1].kind, gfx::AdKind::Banner);
    EXPECT_EQ(ads[1].label, "AppLovin banner - not personalised");
    EXPECT_EQ(ads[2].kind, gfx::AdKind::Native);
    EXPECT_EQ(ads[3].kind, gfx::AdKind::RewardedVideo);
    EXPECT_EQ(ads[3].label, "AdMob rewarded video rew - personalised");
    EXPECT_EQ(ads[4].kind, gfx::AdKind::RewardedVideo);
    EXPECT_EQ(ads[4].label, "Pelta rewarded video (rewardedVideo) - not personalised");
    EXPECT_LT(ads[0].countdownSeconds, 0) << "small ads have no countdown";
    for (const auto& ad : ads) EXPECT_FALSE(AdOverlayBuilder::isCloseId(ad.id));
    EXPECT_TRUE(AdOverlayBuilder::isCloseId(ads[3].closeId));

    // Where the renderer puts them on a 1280x720 screen.
    auto banner = gfx::AdLayout::of(ads[0], 1280, 720).frame;
    EXPECT_EQ(banner.x, 0);
    EXPECT_EQ(banner.y, 0);
    EXPECT_EQ(banner.w, 320);
    EXPECT_EQ(banner.h, 50);
    auto native = gfx::AdLayout::of(ads[2], 1280, 720).frame;
    EXPECT_EQ(native.x + native.w, 1280);
    EXPECT_EQ(native.w, 280);
    EXPECT_TRUE(gfx::AdLayout::of(ads[3], 1280, 720).fullScreen);
    EXPECT_TRUE(builder.build(nlohmann::json::object(), 11.0).empty()) << "an empty state shows nothing";
}

TEST_F(AdOverlayTest, AFullScreenAdCountsItsShowTimeDownFromWhenItAppeared) {
    AdNetworks hub(log, settings, 1);
    auto& cb = hub.chartboost();
    cb.create("app", "sig");
    cb.cacheInterstitial("Default");
    hub.tick(0.5);
    cb.showInterstitial("Default");
    AdOverlayBuilder builder(settings);
    auto ads = builder.build(hub.stateJson(), 1.0);
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].kind, gfx::AdKind::Interstitial);
    EXPECT_EQ(ads[0].label, "Chartboost interstitial at Default - not personalised");
    hub.setPersonalisedAds(true); // the player's consent reaches every client
    EXPECT_EQ(AdOverlayBuilder(settings).build(hub.stateJson(), 1.0).at(0).label,
              "Chartboost interstitial at Default - personalised");
    EXPECT_FLOAT_EQ(ads[0].countdownSeconds, 3.0f);
    EXPECT_FLOAT_EQ(builder.build(hub.stateJson(), 2.25).at(0).countdownSeconds, 1.75f);
    EXPECT_FLOAT_EQ(builder.build(hub.stateJson(), 9.0).at(0).countdownSeconds, 0.0f) << "never below 0";

    // Gone for a frame, then shown again: the count starts over.
    auto gone = hub.stateJson();
    gone["Chartboost"]["showing"] = nullptr;
    EXPECT_TRUE(builder.build(gone, 9.5).empty());
    EXPECT_FLOAT_EQ(builder.build(hub.stateJson(), 10.0).at(0).countdownSeconds, 3.0f);
}

struct PointerCase {
    const char* name;
    float x, y;
    bool fullScreenAd;
    bool gameSeesPress, closes;
};

TEST_F(AdOverlayTest, ThePointerOnATestAdNeverReachesTheGameAndTheCloseButtonClosesTheAd) {
    for (PointerCase c : {PointerCase{"beside the banner", 640, 400, false, true, false},
                          PointerCase{"on the banner", 100, 20, false, false, false},
                          PointerCase{"on a full-screen ad's body", 640, 400, true, false, false},
                          PointerCase{"on the close button", -1, -1, true, false, true}}) {
        SCOPED_TRACE(c.name);
        AdNetworks hub(log, settings, 1);
        hub.chartboost().create("app", "sig");
        hub.chartboost().cacheInterstitial("Default");
        hub.tick(0.5);
        std::vector<gfx::AdOverlay> ads{{.kind = gfx::AdKind::Banner, .id = AdOverlayBuilder::kBodyIdBase}};
        if (c.fullScreenAd) {
            hub.chartboost().showInterstitial("Default");
            ads = AdOverlayBuilder(settings).build(hub.stateJson(), 1.0);
        }
        float x = c.x, y = c.y;
        if (x < 0) {
            gfx::UiRect close = gfx::AdLayout::of(ads.at(0), 1280, 720).close;
            x = close.x + close.w / 2;
            y = close.y + close.h / 2;
        }
        WindowInput feeder;
        Input in;
        gfx::InputState window;
        window.setMousePosition(x, y);
        window.setMouseButton(true);
        feeder.feed(window, ads, 1280, 720, in, &hub);
        EXPECT_EQ(in.mouseX, x);
        EXPECT_EQ(in.mouseDown, c.gameSeesPress);
        EXPECT_EQ(in.mouseHeld, c.gameSeesPress);
        in.beginFrame();
        window.beginFrame();
        window.setMouseButton(false);
        feeder.feed(window, ads, 1280, 720, in, &hub);
        EXPECT_EQ(in.mouseUp, c.gameSeesPress);
        EXPECT_FALSE(in.mouseHeld);
        hub.tick(1.1); // the close's events come at the next tick
        if (c.fullScreenAd) {
            EXPECT_EQ(hub.stateJson()["Chartboost"]["showing"].is_null(), c.closes);
        }
    }
}

} // namespace
