// Test ads from the ad networks' on-screen state, and the pointer on them.
#include <gtest/gtest.h>

#include "platform/adnetworks/AdNetworks.h"
#include "platform/log/Log.h"
#include "platform/render/AdLayout.h"
#include "platform/view/AdOverlayBuilder.h"
#include "platform/view/WindowInput.h"

using namespace sc;

namespace {

// Gives every network and format the same short timings, so the tests can work out load and
// countdown times by hand.
struct AdOverlayTest : ::testing::Test {
    Log log;
    AdNetworkSettings settings;
    AdOverlayTest() {
        log.setConsole(false);
        log.setCapture(true);
        // Loading takes 0.1 s, so one tick to 0.5 is enough to have an ad ready; 3.0 is where the
        // countdowns below start.
        AdFormatSettings quick{.latencySeconds = 0.1, .showSeconds = 3.0};
        for (const auto& [network, formats] : AdNetworkSettings::layout())
            for (const auto& f : formats) settings.set(network, f, quick);
    }
};

// Feeds a handwritten state, so no clients or clock are involved. Banner 2 and both idle
// interstitials are left out, which leaves five ads, grouped by kind across the networks: banners,
// natives, then full-screen ads.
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
    // AppLovin has no "personalised" key in the state, and a missing key reads as not
    // personalised.
    EXPECT_EQ(ads[1].label, "AppLovin banner - not personalised");
    EXPECT_EQ(ads[2].kind, gfx::AdKind::Native);
    EXPECT_EQ(ads[3].kind, gfx::AdKind::RewardedVideo);
    EXPECT_EQ(ads[3].label, "AdMob rewarded video rew - personalised");
    EXPECT_EQ(ads[4].kind, gfx::AdKind::RewardedVideo);
    EXPECT_EQ(ads[4].label, "Pelta rewarded video (rewardedVideo) - not personalised");
    EXPECT_LT(ads[0].countdownSeconds, 0) << "small ads have no countdown";
    // Body and close button have separate ids, so a hit can be told apart by its id alone.
    for (const auto& ad : ads) EXPECT_FALSE(AdOverlayBuilder::isCloseId(ad.id));
    EXPECT_TRUE(AdOverlayBuilder::isCloseId(ads[3].closeId));

    // Where the renderer puts them on a 1280x720 screen.
    auto banner = gfx::AdLayout::of(ads[0], 1280, 720).frame;
    EXPECT_EQ(banner.x, 0);
    EXPECT_EQ(banner.y, 0);
    EXPECT_EQ(banner.w, 320);
    EXPECT_EQ(banner.h, 50);
    auto native = gfx::AdLayout::of(ads[2], 1280, 720).frame;
    // The native ad touches the right edge: 280 wide on a 1280 screen, it starts at 1000.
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
    // The interstitial has to finish loading before it can be shown, and loading advances with the
    // hub's ticks.
    hub.tick(0.5);
    cb.showInterstitial("Default");
    AdOverlayBuilder builder(settings);
    // The builder remembers when it first saw the ad, here at 1.0, and later builds count from
    // there. The same builder therefore has to be used for the whole countdown.
    auto ads = builder.build(hub.stateJson(), 1.0);
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0].kind, gfx::AdKind::Interstitial);
    EXPECT_EQ(ads[0].label, "Chartboost interstitial at Default - not personalised");
    hub.setPersonalisedAds(true); // the player's consent reaches every client
    // A separate builder reads the label, leaving the first one's countdown state alone.
    EXPECT_EQ(AdOverlayBuilder(settings).build(hub.stateJson(), 1.0).at(0).label,
              "Chartboost interstitial at Default - personalised");
    EXPECT_FLOAT_EQ(ads[0].countdownSeconds, 3.0f);
    // 1.25 s after the ad appeared, 3.0 - 1.25 leaves 1.75; at 9.0 the sum would be -5 and is held
    // at 0.
    EXPECT_FLOAT_EQ(builder.build(hub.stateJson(), 2.25).at(0).countdownSeconds, 1.75f);
    EXPECT_FLOAT_EQ(builder.build(hub.stateJson(), 9.0).at(0).countdownSeconds, 0.0f) << "never below 0";

    // Gone for a frame, then shown again: the count starts over.
    auto gone = hub.stateJson();
    // Only the copied state is edited. The hub still shows the ad, so the next build from its own
    // state sees it as newly appeared.
    gone["Chartboost"]["showing"] = nullptr;
    EXPECT_TRUE(builder.build(gone, 9.5).empty());
    EXPECT_FLOAT_EQ(builder.build(hub.stateJson(), 10.0).at(0).countdownSeconds, 3.0f);
}

// update() against build() from the whole state in every frame (what each frame did
// before): the same overlays, built again only in the frames whose on-screen state changed.
TEST_F(AdOverlayTest, TheFrameFormBuildsOnlyWhenWhatIsOnScreenChangesAndGivesWhatABuildWould) {
    AdNetworks hub(log, settings, 1);
    AdOverlayBuilder framed(settings), everyFrame(settings);
    double now = 0;
    int builds = 0;
    // Runs one frame of 0.25 s and compares both builders. The reference builder has to run in
    // each frame as well, so that both see an ad appear at the same time and their countdowns
    // agree. The changes flag says whether this frame may add to the build count.
    const auto frame = [&](bool changes, const std::string& what) {
        now += 0.25;
        hub.tick(now);
        const std::vector<gfx::AdOverlay>& ads = framed.update(hub, now);
        const std::vector<gfx::AdOverlay> expected = everyFrame.build(hub.stateJson(), now);
        // Guards the indexing below. A failure leaves only this lambda, before the build count is
        // raised, so later frames may then report wrong counts too.
        ASSERT_EQ(ads.size(), expected.size()) << what;
        for (std::size_t i = 0; i < ads.size(); ++i) {
            EXPECT_EQ(ads[i].kind, expected[i].kind) << what;
            EXPECT_EQ(ads[i].label, expected[i].label) << what;
            EXPECT_EQ(ads[i].id, expected[i].id) << what;
            EXPECT_EQ(ads[i].closeId, expected[i].closeId) << what;
            EXPECT_EQ(ads[i].closable, expected[i].closable) << what;
            EXPECT_FLOAT_EQ(ads[i].countdownSeconds, expected[i].countdownSeconds) << what;
        }
        builds += changes ? 1 : 0;
        EXPECT_EQ(framed.builds(), builds) << what;
    };
    // The first update counts as a build even though there is nothing to show.
    frame(true, "the first frame builds");
    frame(false, "nothing shown, nothing changed");

    auto banner = hub.adMob().createBannerView("ban", AdSize::banner(), AdPosition::TopLeft);
    // The 0.1 s latency fits into one 0.25 s frame, so loading and appearing fall into the same
    // frame and cost one build.
    banner->loadAd(AdMobRequest::Builder().build());
    frame(true, "a banner loads and shows");
    frame(false, "the banner stays");
    banner->hide();
    frame(true, "hidden");
    banner->show();
    frame(true, "shown again");

    auto& cb = hub.chartboost();
    cb.create("app", "sig");
    cb.cacheInterstitial("Default");
    frame(false, "an interstitial cached is not on screen");
    cb.showInterstitial("Default");
    frame(true, "the interstitial shows");
    // Four frames take one second, well within the 3 s show time. The countdown must move on in
    // the overlays without a new build.
    for (int i = 0; i < 4; ++i) frame(false, "it counts down, " + std::to_string(i));
    hub.pressClose();
    frame(true, "closed by its button");
    cb.cacheInterstitial("Default");
    frame(false, "cached again");
    cb.showInterstitial("Default");
    // No frame falls between showing and closing, so the screen state at both frames is the same
    // and nothing is built.
    hub.pressClose();
    frame(false, "shown and closed between two frames");

    // Consent is part of each label, so changing it needs a build although the same ads stay on
    // screen.
    hub.setPersonalisedAds(true);
    frame(true, "the player's consent changes every label");
    auto& al = hub.appLovin();
    al.setSdkKey("sdk");
    al.initializeSdk();
    al.showAd(AppLovinClient::left, AppLovinClient::top);
    frame(true, "AppLovin's banner loads and shows");
    auto inter = hub.adMob().createInterstitial("inter");
    inter->loadAd(AdMobRequest::Builder().build());
    // Pelta is initialised here but shown only after the next frame, which gives its video time to
    // load.
    hub.pelta().initialize("game", true);
    frame(false, "loaded and ready, nothing more on screen");
    inter->show();
    // Both ads appear before the same frame, so they cost one build together.
    hub.pelta().show();
    frame(true, "two full-screen ads at once");
    frame(false, "both count down");
    banner->destroy();
    frame(true, "the AdMob banner goes");
}

// One pointer position with its expected outcome. A negative x stands for the centre of the close
// button, which is known only once the ad is laid out.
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
        // A new hub per case keeps an ad left open by one case out of the next.
        AdNetworks hub(log, settings, 1);
        hub.chartboost().create("app", "sig");
        hub.chartboost().cacheInterstitial("Default");
        hub.tick(0.5);
        // Cases without a full-screen ad use this handmade banner. Its frame is 320x50 at the top
        // left, so (100, 20) lies on it and (640, 400) does not.
        std::vector<gfx::AdOverlay> ads{{.kind = gfx::AdKind::Banner, .id = AdOverlayBuilder::kBodyIdBase}};
        if (c.fullScreenAd) {
            hub.chartboost().showInterstitial("Default");
            ads = AdOverlayBuilder(settings).build(hub.stateJson(), 1.0);
        }
        float x = c.x, y = c.y;
        if (x < 0) {
            // Laid out for the same 1280x720 that is passed to feed; another size could put the
            // button elsewhere.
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
        // The pointer's position reaches the game even over an ad; only the button is withheld.
        EXPECT_EQ(in.mouseX, x);
        EXPECT_EQ(in.mouseDown, c.gameSeesPress);
        EXPECT_EQ(in.mouseHeld, c.gameSeesPress);
        // Both sides start a new frame, so the release below is an edge of its own and the earlier
        // press is no longer reported.
        in.beginFrame();
        window.beginFrame();
        window.setMouseButton(false);
        feeder.feed(window, ads, 1280, 720, in, &hub);
        // A release is passed on only if its press was, so the game does not see an up without a
        // down.
        EXPECT_EQ(in.mouseUp, c.gameSeesPress);
        EXPECT_FALSE(in.mouseHeld);
        hub.tick(1.1); // the close's events come at the next tick
        if (c.fullScreenAd) {
            // At 1.1 the ad has been up for about 0.6 s of its 3 s, so a null here comes from the
            // button and not from the time running out.
            EXPECT_EQ(hub.stateJson()["Chartboost"]["showing"].is_null(), c.closes);
        }
    }
}

// A finger is gated by the ads as the mouse is, each on its own: one on an ad stays
// out of the game while another beside it reaches it.
TEST_F(AdOverlayTest, ATouchOnATestAdNeverReachesTheGameAndTheCloseButtonClosesTheAd) {
    AdNetworks hub(log, settings, 1);
    hub.chartboost().create("app", "sig");
    hub.chartboost().cacheInterstitial("Default");
    hub.tick(0.5);
    hub.chartboost().showInterstitial("Default");
    const std::vector<gfx::AdOverlay> ads = AdOverlayBuilder(settings).build(hub.stateJson(), 1.0);
    const gfx::UiRect close = gfx::AdLayout::of(ads.at(0), 1280, 720).close;
    const float cx = close.x + close.w / 2, cy = close.y + close.h / 2;
    WindowInput feeder;
    Input in;
    gfx::InputState window;
    using gfx::TouchPhase;
    // Finger 1 is on the close button and finger 2 on the same ad's body; neither may show up in
    // the game's touches.
    window.addTouch({.id = 1, .phase = TouchPhase::Down, .x = cx, .y = cy});
    window.addTouch({.id = 2, .phase = TouchPhase::Down, .x = 640, .y = 400}); // the ad's body
    feeder.feed(window, ads, 1280, 720, in, &hub);
    EXPECT_TRUE(in.touches().empty());
    in.beginFrame();
    window.beginFrame();
    // The releases are withheld too, and finger 2 lifting first must not keep finger 1's release
    // from closing the ad.
    window.addTouch({.id = 2, .phase = TouchPhase::Up, .x = 640, .y = 400});
    window.addTouch({.id = 1, .phase = TouchPhase::Up, .x = cx, .y = cy});
    feeder.feed(window, ads, 1280, 720, in, &hub);
    EXPECT_TRUE(in.touches().empty());
    hub.tick(1.1); // the close's events come at the next tick
    EXPECT_TRUE(hub.stateJson()["Chartboost"]["showing"].is_null());

    // Without an ad the same fingers reach the game, each with its own id and edges.
    in.beginFrame();
    window.beginFrame();
    // Ids 1 and 2 are used again, so nothing from their time on the ad may still hold them back.
    window.addTouch({.id = 1, .phase = TouchPhase::Down, .x = cx, .y = cy});
    window.addTouch({.id = 2, .phase = TouchPhase::Down, .x = 640, .y = 400});
    // A down and a move in one frame merge into one touch: the count stays at two, and x is the
    // later 650.
    window.addTouch({.id = 2, .phase = TouchPhase::Move, .x = 650, .y = 410});
    feeder.feed(window, {}, 1280, 720, in, &hub);
    ASSERT_EQ(in.touches().size(), 2u);
    EXPECT_TRUE(in.touch(1)->down && in.touch(1)->held);
    EXPECT_EQ(in.touch(2)->x, 650);
    in.beginFrame();
    window.beginFrame();
    window.addTouch({.id = 1, .phase = TouchPhase::Up, .x = cx, .y = cy});
    feeder.feed(window, {}, 1280, 720, in, &hub);
    // A lifted finger is still listed in the frame of its release, with up set and held cleared.
    // Finger 2 sent no event and stays held, without a new down edge.
    EXPECT_TRUE(in.touch(1)->up && !in.touch(1)->held);
    EXPECT_TRUE(in.touchHeld(2) && !in.touch(2)->down);
}

} // namespace
