/*
 * Checks the JSON that the hub reports about its ads, and the events that can be forced by name.
 * Tests drive the clients, advance the clock and then read a snapshot: stateJson lists each
 * network's objects in detail, while adStateJson has one entry per network and format. A snapshot
 * does not follow later changes, so it is fetched again after each step. forceEvent answers with
 * an empty text when it accepts an event, and handlers hear that event at the next tick, not
 * inside the call.
 */
#include "AdFrames.h"
#include "AdTestSupport.h"

#include "platform/adnetworks/AdForcedEvents.h"

#include <gtest/gtest.h>

namespace sc {
namespace {

using test::Frames;
using test::QuietLog;
using test::Recorder;
using test::uniformSettings;

// Each test gets its own hub at time zero. A load takes 0.5 s and a show 2 s, which the times
// passed to runUntil build on. The hub uses the log and the frames use the hub, so the order of
// the members matters.
struct StateFixture : ::testing::Test {
    QuietLog log;
    AdNetworks hub{log, uniformSettings({.latencySeconds = 0.5, .showSeconds = 2.0}), 3};
    Frames frames{hub};
    Recorder rec;
    // Takes a new snapshot on each call; a value kept from an earlier call goes stale.
    nlohmann::json state() const { return hub.stateJson(); }
};

TEST_F(StateFixture, AdMobViewsShowWhereAndHowBigAndWhetherOnScreen) {
    auto request =
        AdMobRequest::Builder().addTestDevice(AdMobRequest::simulatorId).addKeyword("pelta").build();
    // The order of creation sets the index in the state: this banner is 0 and the smart one 1,
    // while the native view goes into a list of its own.
    auto banner = hub.adMob().createBannerView("banner-id", AdSize::banner(), AdPosition::TopLeft);
    auto smart = hub.adMob().createBannerView("smart-id", AdSize::smartBanner(), AdPosition::Top);
    auto native = hub.adMob().createNativeExpressView("native-id", AdSize{280, 80}, AdPosition::TopRight);
    native->loadAd(AdMobRequest::Builder().addExtra("color_bg", "#00FFFFFF").build());
    banner->loadAd(request);
    // Hidden while its load is still under way: the load must complete all the same and must not
    // bring the banner on screen.
    banner->hide();

    auto b = state()["AdMob"]["banners"][0];
    EXPECT_EQ(b["adUnitId"], "banner-id");
    EXPECT_EQ(b["width"], 320);
    EXPECT_EQ(b["height"], 50);
    EXPECT_EQ(b["position"], "topLeft");
    EXPECT_EQ(b["lastRequest"]["testDevices"], nlohmann::json::array({"SIMULATOR"}));
    EXPECT_EQ(b["lastRequest"]["keywords"], nlohmann::json::array({"pelta"}));
    // No frame has run yet, so the load cannot have been answered.
    EXPECT_FALSE(b["loaded"]);
    // A smart banner has no fixed width, so the state carries a word where other banners have a
    // number.
    EXPECT_EQ(state()["AdMob"]["banners"][1]["width"], "full");
    auto n = state()["AdMob"]["natives"][0];
    EXPECT_EQ(n["width"], 280);
    EXPECT_EQ(n["height"], 80);
    EXPECT_EQ(n["position"], "topRight");
    // Extras are reported as a list of key and value pairs, not as an object.
    EXPECT_EQ(n["lastRequest"]["extras"], nlohmann::json::parse(R"([["color_bg", "#00FFFFFF"]])"));

    frames.runUntil(1.0);
    b = state()["AdMob"]["banners"][0];
    EXPECT_TRUE(b["loaded"]);
    EXPECT_FALSE(b["visible"]);
    // On screen takes both a finished load and visibility. This banner is loaded but hidden, and
    // show and hide below flip the value at once, without a frame in between.
    EXPECT_FALSE(b["onScreen"]);
    EXPECT_TRUE(state()["AdMob"]["natives"][0]["onScreen"]); // visible until hidden
    banner->show();
    EXPECT_TRUE(state()["AdMob"]["banners"][0]["onScreen"]);
    banner->hide();
    EXPECT_FALSE(state()["AdMob"]["banners"][0]["onScreen"]);
    banner->destroy();
    // A destroyed view leaves the list, so only the smart banner remains.
    EXPECT_EQ(state()["AdMob"]["banners"].size(), 1u);
}

TEST_F(StateFixture, AppLovinBannerAtPositionCodesAndInterstitialsWhileShowing) {
    auto& al = hub.appLovin();
    al.setSdkKey("sdk");
    al.initializeSdk();
    // The switch is given as text but comes back in the state as a boolean.
    al.setTestAdsEnabled("True");
    // One call both loads the banner and places it. The position codes are reported back as words,
    // left and top.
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
    // The three full-screen ads are requested at 1.0 s and loaded by 1.5 s, so all can be shown at
    // 2.0 s.
    inter->loadAd(AdMobRequest::Builder().build());
    hub.chartboost().create("app", "sig");
    hub.chartboost().cacheInterstitial("Default");
    hub.pelta().initialize("game", true);
    frames.runUntil(2.0);
    EXPECT_TRUE(hub.chartboost().hasInterstitial("Default"));
    inter->show();
    hub.chartboost().showInterstitial("Default");
    // Without an argument Pelta shows its video placement, as the state confirms below.
    hub.pelta().show();
    // The state says showing as soon as show returns, although the opening event needs a frame.
    EXPECT_TRUE(state()["AdMob"]["interstitials"][0]["showing"]);
    EXPECT_EQ(state()["Chartboost"]["showing"]["location"], "Default");
    EXPECT_EQ(state()["Pelta"]["showing"]["placement"], "video");
    // The running show has taken the cached ad, so the location is empty again.
    EXPECT_FALSE(hub.chartboost().hasInterstitial("Default"));
    // The shows started at 2.0 s and last 2 s, so at 4.1 s they are over.
    frames.runUntil(4.1);
    EXPECT_FALSE(state()["AdMob"]["interstitials"][0]["showing"]);
    // Chartboost and Pelta have null where no show runs, whereas an AdMob interstitial stays
    // listed with showing set to false.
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
    // The AppLovin SDK is not initialised in this test; forced events reach the bound receiver all
    // the same.
    hub.appLovin().bindReceiver("r", [&](const std::string& ev) { rec.add(ev); });
    hub.appLovin().setEventReceiver("r");

    struct Case {
        const char* network;
        const char* format;
        const char* event;
        // For accepted events, the lines that the handlers must record. In the error table below,
        // its first entry is a piece of the error text instead.
        std::vector<std::string> heard;
    };
    // A common event name is turned into what the network itself would send: loaded becomes
    // LOADEDINTER at AppLovin, and finished on an AdMob video becomes rewarded followed by closed,
    // while skipped gives closed alone. Pelta has no event for a load, so nothing is heard.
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
        // Clearing first ties the lines to this case. They must still be empty after forceEvent,
        // and 0.02 s is enough for one tick to deliver them.
        rec.clear();
        EXPECT_EQ(hub.forceEvent(c.network, c.format, c.event), "");
        EXPECT_TRUE(rec.lines().empty());
        frames.runUntil(frames.now() + 0.02);
        EXPECT_EQ(rec.lines(), c.heard);
    }
    // No load was requested in this test, so these checks show that a forced event changes the
    // client's state as well as calling the handlers.
    EXPECT_TRUE(state()["AdMob"]["banners"][0]["loaded"]);
    EXPECT_TRUE(hub.chartboost().hasInterstitial("Default"));
    EXPECT_TRUE(hub.appLovin().hasPreloadedInterstitial());
    EXPECT_FALSE(hub.pelta().isReady("rewardedVideo")); // not initialised: never ready

    // Refusals come from unknown names, from events that a format does not have, and from missing
    // objects: a native view that was not created, or a Pelta show that is not running. The error
    // has to name the part at fault.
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

// Every event the script table lists is one its client takes, and is the client's last event
// of that format once delivered; what the table refuses, the client refuses too.
TEST(ForcedEvents, TheTableAndTheClientsAgree) {
    for (const AdForcedEvents& entry : adForcedEvents()) {
        for (const std::string& event : entry.events) {
            SCOPED_TRACE(entry.network + " " + entry.format + " " + event);
            // A new hub for each event, so lastEvent cannot be left over from the one before.
            QuietLog log;
            AdNetworks hub{log, uniformSettings({.latencySeconds = 0.1, .showSeconds = 5.0}), 1};
            Frames frames{hub};
            // An AdMob event needs an object to happen to, and is refused without one, so one of
            // each kind is created.
            auto banner = hub.adMob().createBannerView("b", AdSize::banner(), AdPosition::Top);
            auto native = hub.adMob().createNativeExpressView("n", AdSize{280, 80}, AdPosition::Top);
            auto inter = hub.adMob().createInterstitial("i");
            hub.pelta().initialize("game", true);
            // Gives Pelta time to load, so that the show below has an ad to use.
            frames.runUntil(0.5);
            // These names can end a show. Pelta refuses to finish a show that is not running, so
            // for Pelta one is started first.
            bool showEnd =
                event == "finished" || event == "skipped" || event == "closed" || event == "failed";
            if (entry.network == "Pelta" && showEnd)
                hub.pelta().show(entry.format == "rewarded" ? PeltaClient::rewardedPlacement : "");
            // checkForcedEvent looks only at the names, without a hub, while forceEvent acts on
            // the clients; both must accept what the table lists.
            EXPECT_EQ(checkForcedEvent(entry.network, entry.format, event), "");
            EXPECT_EQ(hub.forceEvent(entry.network, entry.format, event), "");
            // Shows run for 5 s here, so by 0.6 s none has ended by itself and put its own event
            // last.
            frames.runUntil(0.6);
            EXPECT_EQ(hub.adStateJson()[entry.network][entry.format]["lastEvent"], event);
        }
    }
    QuietLog log;
    AdNetworks hub{log, AdNetworkSettings{}, 1};
    hub.adMob().createBannerView("b", AdSize::banner(), AdPosition::Top);
    // Each row breaks one rule: an event of another format, a format the network does not offer,
    // an unknown network, or a network's own event name used where it does not belong, such as
    // HIDDENINTER on a banner.
    const char* refused[][3] = {
        {"AdMob", "banner", "rewarded"},    {"AdMob", "interstitial", "started"},
        {"Chartboost", "banner", "loaded"}, {"Chartboost", "native", "loaded"},
        {"AppLovin", "native", "loaded"},   {"AppLovin", "banner", "HIDDENINTER"},
        {"Pelta", "banner", "loaded"},      {"Pelta", "rewarded", "rewarded"},
        {"Unity", "rewarded", "loaded"},    {"Chartboost", "interstitial", "didCacheInPlay"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r[0]) + " " + r[1] + " " + r[2]);
        // Asking both keeps the name check and the clients from drifting apart.
        EXPECT_NE(checkForcedEvent(r[0], r[1], r[2]), "");
        EXPECT_NE(hub.forceEvent(r[0], r[1], r[2]), "");
    }
}

// The driver's "adstate": per client and format, from the clients themselves.
TEST_F(StateFixture, AdStateSaysWhatIsLoadedOnScreenRequestedAndLastHeard) {
    auto banner = hub.adMob().createBannerView("banner-id", AdSize::smartBanner(), AdPosition::BottomLeft);
    banner->loadAd(AdMobRequest::Builder().build());
    auto inter = hub.adMob().createInterstitial("inter-id");
    inter->loadAd(AdMobRequest::Builder().build());
    // A second load before the first is answered: both count as requests, giving 2 below, while
    // loaded remains a plain yes or no.
    inter->loadAd(AdMobRequest::Builder().build());
    auto& al = hub.appLovin();
    al.setSdkKey("sdk");
    al.initializeSdk();
    al.showAd(AppLovinClient::center, AppLovinClient::bottom);
    hub.chartboost().create("app", "sig");
    hub.chartboost().cacheInterstitial("Default");
    frames.runUntil(1.0);
    hub.chartboost().showInterstitial("Default");
    // A tenth of a second is enough for the display event to arrive, and the show is far from its
    // end.
    frames.runUntil(1.1);

    auto state = hub.adStateJson();
    // All four formats are present for each network, so a reader need not test for missing keys; a
    // format that the network lacks is null.
    for (const char* network : {"AdMob", "Chartboost", "AppLovin", "Pelta"})
        for (const char* format : {"banner", "interstitial", "native", "rewarded"})
            EXPECT_TRUE(state[network].contains(format)) << network << " " << format;
    EXPECT_TRUE(state["Chartboost"]["banner"].is_null());
    EXPECT_TRUE(state["AppLovin"]["rewarded"].is_null());

    auto admobBanner = state["AdMob"]["banner"];
    EXPECT_EQ(admobBanner["requests"], 1);
    EXPECT_EQ(admobBanner["lastEvent"], "loaded");
    // A list of what is on screen, each item with its kind, place and size. AdMob gives its
    // position as one word, AppLovin as separate x and y.
    EXPECT_EQ(admobBanner["onScreen"],
              nlohmann::json::parse(R"([{"kind": "smartBanner", "position": "bottomLeft",
        "size": {"width": "full", "height": 50}, "adUnitId": "banner-id"}])"));
    EXPECT_EQ(state["AdMob"]["interstitial"]["requests"], 2);
    EXPECT_TRUE(state["AdMob"]["interstitial"]["loaded"]);
    // Loaded but not shown gives an empty list, which differs from the null of a format that does
    // not exist.
    EXPECT_EQ(state["AdMob"]["interstitial"]["onScreen"], nlohmann::json::array());
    EXPECT_EQ(state["AppLovin"]["banner"]["onScreen"][0]["position"],
              nlohmann::json::parse(R"({"x": "center", "y": "bottom"})"));
    // lastEvent holds the client's own name for the event, so AppLovin has LOADEDBANNER where
    // AdMob has loaded.
    EXPECT_EQ(state["AppLovin"]["banner"]["lastEvent"], "LOADEDBANNER");
    auto cb = state["Chartboost"]["interstitial"];
    EXPECT_FALSE(cb["loaded"]) << "the show used the cached ad";
    EXPECT_EQ(cb["requests"], 1);
    // The display event has replaced the earlier one for the cached ad.
    EXPECT_EQ(cb["lastEvent"], "didDisplayInterstitial");
    EXPECT_EQ(cb["onScreen"][0]["kind"], "interstitial");
    EXPECT_EQ(cb["onScreen"][0]["position"], "fullScreen");

    banner->hide();
    inter->show();
    frames.runUntil(1.2);
    // The earlier snapshot does not know about the hide and the show, so it is taken again.
    state = hub.adStateJson();
    EXPECT_EQ(state["AdMob"]["banner"]["onScreen"], nlohmann::json::array());
    EXPECT_EQ(state["AdMob"]["interstitial"]["onScreen"][0]["kind"], "interstitial");
    EXPECT_EQ(state["AdMob"]["interstitial"]["lastEvent"], "opening");
}

} // namespace
} // namespace sc

namespace sc {
namespace {

// What the ads inspector reads: each format's state through a no-fill, a retry that fills
// and a show, the fills and no-fills so far, the last error and the masked identifiers.
TEST(AdInspectorState, LoadsAndShowsAreCountedPerFormatWithMaskedIdentifiers) {
    test::QuietLog log;
    auto settings = test::uniformSettings({.latencySeconds = 0.5, .showSeconds = 2.0});
    // Only this format never fills; the others keep the settings above.
    settings.set("Chartboost", "interstitial",
                 {.fillRate = 0.0, .latencySeconds = 0.5, .error = "NoAdFound", .showSeconds = 2.0});
    AdNetworks hub{log, settings, 3};
    test::Frames frames{hub};
    // Reads the entry anew on each use, so the checks below follow the state step by step.
    auto entry = [&] { return hub.adStateJson()["Chartboost"]["interstitial"]; };

    EXPECT_EQ(entry()["state"], "idle");
    hub.chartboost().create("test-chartboost-app-3001", "signature-9f2c");
    EXPECT_EQ(entry()["state"], "initialised");
    // Only the last four characters stay readable: an identifier ending in 3001 is reported as
    // ****3001.
    EXPECT_EQ(entry()["ids"], nlohmann::json::array({"****3001", "****9f2c"}));
    hub.chartboost().cacheInterstitial("Default");
    // The state changes within the call, before a frame has run; the no-fill follows 0.5 s later.
    EXPECT_EQ(entry()["state"], "loading");
    frames.runUntil(1.0);
    EXPECT_EQ(entry()["state"], "failed");
    EXPECT_EQ(entry()["noFills"], 1);
    EXPECT_EQ(entry()["lastError"], "NoAdFound");

    settings.set("Chartboost", "interstitial", {.fillRate = 1.0, .latencySeconds = 0.5, .showSeconds = 2.0});
    // The filling part runs in a second hub built from the changed settings. Its counters start at
    // zero, which is why noFills is 0 below in spite of the failure above.
    AdNetworks filling{log, settings, 3};
    test::Frames more{filling};
    filling.chartboost().create("app", "sig");
    filling.chartboost().cacheInterstitial("Default");
    more.runUntil(1.0);
    auto e = filling.adStateJson()["Chartboost"]["interstitial"];
    EXPECT_EQ(e["state"], "loaded");
    EXPECT_EQ(e["fills"], 1);
    EXPECT_EQ(e["noFills"], 0);
    // Both identifiers have three characters, so showing the last four would give them away whole;
    // only the mask is left.
    EXPECT_EQ(e["ids"], nlohmann::json::array({"****", "****"})) << "short ids show nothing";
    filling.chartboost().showInterstitial("Default");
    // The show lasts 2 s from 1.0 s, so at 1.1 s it is still running.
    more.runUntil(1.1);
    EXPECT_EQ(filling.adStateJson()["Chartboost"]["interstitial"]["state"], "showing");
}

} // namespace
} // namespace sc
