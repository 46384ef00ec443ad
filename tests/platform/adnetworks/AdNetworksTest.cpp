/*
 * Runs several ad networks from one hub on a simulated clock and checks which events arrive, when
 * and in what order. Frames ticks the hub and stamps the time, handlers add lines to a Recorder,
 * and the tests compare those lines with exact text or with another run. Handlers are subscribed
 * before the load or show that they listen for. In the shared scenario most handlers start the
 * next load or show, which keeps the networks busy for the whole run.
 */
#include "AdFrames.h"
#include "AdTestSupport.h"

#include "platform/adnetworks/AdNetworks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace sc {
namespace {

using test::Frames;
using test::QuietLog;
using test::Recorder;
using test::uniformSettings;

// Every network at once, with handlers that call back into the clients (AdMob's from its
// worker), for order and repeatability checks.
struct Scenario {
    // The hub's own record of the run.
    std::vector<std::string> trace;
    // What the handlers heard, with frame times, in the order of their calls.
    std::vector<std::string> events;
};

// Builds the log, hub, clock and handlers anew on each call, so the seed is the only thing that
// differs between two runs. The lines are returned by value, as the hub ends with this function.
Scenario runScenario(std::uint64_t seed) {
    QuietLog log;
    AdNetworkSettings settings =
        uniformSettings({.fillRate = 0.5, .latencySeconds = 0.4, .showSeconds = 1.5});
    // These latencies differ from the 0.4 s of the rest, so the networks' events interleave
    // instead of falling due together.
    settings.set("AdMob", "banner", {.fillRate = 0.5, .latencySeconds = 0.7});
    settings.set("Chartboost", "interstitial", {.fillRate = 0.6, .latencySeconds = 0.3, .showSeconds = 1.0});
    AdNetworks hub(log, settings, seed);
    Frames frames{hub};
    Recorder rec;
    // Handlers hold this request by reference and use it on later loads, so it has to live until
    // the frames have run.
    auto request = AdMobRequest::Builder().addTestDevice(AdMobRequest::simulatorId).build();

    auto banner = hub.adMob().createBannerView("banner-id", AdSize::banner(), AdPosition::TopLeft);
    banner->events().loaded.subscribe([&] { rec.add(frames.stamp("AdMob banner loaded")); });
    std::weak_ptr<AdMobView> weakBanner = banner;
    banner->events().failedToLoad.subscribe([&, weakBanner](const std::string& e) {
        rec.add(frames.stamp("AdMob banner failed " + e));
        // A failed banner loads again from its own handler. With a fill rate of 0.5 this goes on
        // until the first fill; the loaded handler only records, so the banner then rests.
        weakBanner.lock()->loadAd(request);
    });
    banner->loadAd(request);

    auto inter = hub.adMob().createInterstitial("inter-id");
    std::weak_ptr<AdMobInterstitial> weakInter = inter;
    // From here the interstitial keeps itself going: loaded shows it, while failed and closed both
    // load the next one.
    inter->events().loaded.subscribe([&, weakInter] {
        rec.add(frames.stamp("AdMob interstitial loaded"));
        weakInter.lock()->show();
    });
    inter->events().failedToLoad.subscribe([&, weakInter](const std::string&) {
        rec.add(frames.stamp("AdMob interstitial failed"));
        weakInter.lock()->loadAd(request);
    });
    inter->events().closed.subscribe([&, weakInter] {
        rec.add(frames.stamp("AdMob interstitial closed"));
        weakInter.lock()->loadAd(request);
    });
    inter->loadAd(request);

    auto video = hub.adMob().rewardedVideo();
    video->events().rewarded.subscribe([&](const AdMobReward&) { rec.add(frames.stamp("AdMob rewarded")); });
    // Unlike the interstitial, the video is not reloaded by its handlers; the frame callback below
    // shows it and loads it again.
    video->events().closed.subscribe([&] { rec.add(frames.stamp("AdMob video closed")); });
    video->loadAd(request, "video-id");

    auto& cb = hub.chartboost();
    cb.create("app", "sig");
    cb.delegate().didCacheInterstitial.subscribe([&](const std::string& at) {
        rec.add(frames.stamp("Chartboost cached"));
        cb.showInterstitial(at);
    });
    cb.delegate().didFailToLoadInterstitial.subscribe([&](const std::string& at, const std::string&) {
        rec.add(frames.stamp("Chartboost failed"));
        cb.cacheInterstitial(at);
    });
    // The close itself leaves no line, but the load it starts does, as cached or failed.
    cb.delegate().didCloseInterstitial.subscribe([&](const std::string& at) { cb.cacheInterstitial(at); });
    cb.cacheInterstitial(ChartboostClient::defaultLocation);

    auto& al = hub.appLovin();
    al.setSdkKey("key");
    al.initializeSdk();
    al.bindReceiver("AdsManager (SceneObject)", [&](const std::string& ev) {
        rec.add(frames.stamp("AppLovin " + ev));
        // A loaded ad is shown, and any other event asks for the next preload. That includes the
        // event that the ad is now displayed, so a preload is also requested while one is on
        // screen.
        if (ev == "LOADEDINTER")
            al.showInterstitial();
        else
            al.preloadInterstitial();
    });
    // The name must match the one given to bindReceiver, since that is what ties the events to the
    // handler.
    al.setEventReceiver("AdsManager (SceneObject)");
    al.preloadInterstitial();

    hub.pelta().initialize("game", false);
    frames.runUntil(20.0, [&] {
        // A show uses up the loaded ad, so this runs once per load although it is tested on each
        // frame.
        if (video->isLoaded()) video->show();
        // Pelta is given no load call here: after initialize it fetches ads by itself, and the
        // test only asks whether one is ready.
        if (hub.pelta().isReady(PeltaClient::rewardedPlacement)) {
            hub.pelta().show(PeltaClient::rewardedPlacement, {[&](PeltaShowResult r) {
                                 rec.add(frames.stamp("Pelta result " + std::to_string(static_cast<int>(r))));
                             }});
        }
        // Brings the video back after a failed load or a finished show, at most once in 120
        // frames.
        if (frames.frame % 120 == 0 && !video->isLoaded()) video->loadAd(request, "video-id");
    });
    return {hub.trace(), rec.lines()};
}

TEST(AdNetworks, SameSeedRepeatsEveryEventInOrderAcrossNetworks) {
    Scenario first = runScenario(42);
    for (int run = 0; run < 3; ++run) {
        // AdMob's lines come from handlers on the worker, so equality also proves that the
        // worker's events fall into the same place among the others.
        Scenario again = runScenario(42);
        EXPECT_EQ(first.trace, again.trace);
        EXPECT_EQ(first.events, again.events);
    }
    int adMob = 0, mainThread = 0;
    // The conditional picks one of the two counters itself, not a copy, so the increment lands in
    // it.
    for (const auto& line : first.events) (line.find("AdMob") != std::string::npos ? adMob : mainThread)++;
    // Two empty runs would be equal as well; these bounds make sure that the comparison had
    // something to compare.
    EXPECT_GT(adMob, 10);
    EXPECT_GT(mainThread, 10);
    EXPECT_NE(first.trace, runScenario(43).trace); // the seed matters
}

// A network and format whose failed load hands an error text to a handler. AppLovin and Pelta are
// tested apart, as AppLovin sends a bare event name and Pelta only stays unavailable.
struct FailCase {
    const char* network;
    const char* format;
};

TEST(AdNetworks, FillRateZeroFailsWithTheConfiguredErrorAfterTheLatency) {
    for (auto [network, format] :
         {FailCase{"AdMob", "banner"}, FailCase{"AdMob", "native"}, FailCase{"AdMob", "interstitial"},
          FailCase{"AdMob", "rewarded"}, FailCase{"Chartboost", "interstitial"}}) {
        SCOPED_TRACE(std::string(network) + " " + format);
        QuietLog log;
        AdNetworks hub(log, uniformSettings({.fillRate = 0.0, .latencySeconds = 0.5, .error = "Timeout"}), 7);
        Frames frames{hub};
        Recorder rec;
        auto request = AdMobRequest::Builder().build();
        auto onFail = [&](const std::string& e) { rec.add(frames.stamp(e)); };
        // Declared outside the branches so that the view or interstitial stays alive while the
        // frames run.
        std::shared_ptr<AdMobView> view;
        std::shared_ptr<AdMobInterstitial> inter;
        if (std::string(format) == "banner" || std::string(format) == "native") {
            view = std::string(format) == "banner"
                       ? hub.adMob().createBannerView("id", AdSize::banner(), AdPosition::Top)
                       : hub.adMob().createNativeExpressView("id", AdSize{280, 80}, AdPosition::TopRight);
            view->events().failedToLoad.subscribe(onFail);
            view->loadAd(request);
        } else if (std::string(format) == "interstitial" && std::string(network) == "AdMob") {
            inter = hub.adMob().createInterstitial("id");
            inter->events().failedToLoad.subscribe(onFail);
            inter->loadAd(request);
        } else if (std::string(format) == "rewarded") {
            hub.adMob().rewardedVideo()->events().failedToLoad.subscribe(onFail);
            hub.adMob().rewardedVideo()->loadAd(request, "id");
        } else {
            // Only Chartboost's interstitial gets here, because the AdMob one was taken above by
            // testing the network too.
            hub.chartboost().create("a", "s");
            hub.chartboost().delegate().didFailToLoadInterstitial.subscribe(
                [&](const std::string& at, const std::string& e) { rec.add(frames.stamp(at + " " + e)); });
            hub.chartboost().cacheInterstitial("Default");
        }
        // Four times the latency: a failure reported twice, or a retry of the client's own, would
        // add a second line and break the comparison.
        frames.runUntil(2.0);
        std::string expected =
            std::string(network) == "Chartboost" ? "0.500 Default Timeout" : "0.500 Timeout";
        EXPECT_EQ(rec.lines(), std::vector<std::string>{expected});
    }
}

TEST(AdNetworks, FillRateZeroLeavesAppLovinAndPeltaUnavailable) {
    QuietLog log;
    AdNetworks hub(log, uniformSettings({.fillRate = 0.0, .latencySeconds = 0.5, .retrySeconds = 1.0}), 7);
    Frames frames{hub};
    Recorder rec;
    hub.appLovin().initializeSdk();
    hub.appLovin().bindReceiver("r", [&](const std::string& ev) { rec.add(frames.stamp(ev)); });
    hub.appLovin().setEventReceiver("r");
    hub.appLovin().preloadInterstitial();
    hub.pelta().initialize("game", true);
    frames.runUntil(5.0);
    // A single line in 5 s also shows that AppLovin does not try again by itself.
    EXPECT_EQ(rec.lines(), std::vector<std::string>{"0.500 LOADINTERFAILED"});
    EXPECT_FALSE(hub.appLovin().hasPreloadedInterstitial());
    EXPECT_FALSE(hub.pelta().isReady());
    EXPECT_FALSE(hub.pelta().isReady(PeltaClient::rewardedPlacement));
    // Even if the 1 s wait only starts at a failure, loads begin at about 0, 1.5, 3 and 4.5 s, so
    // three leaves one to spare.
    EXPECT_GE(hub.stateJson()["Pelta"]["placements"]["video"]["loads"].get<int>(), 3); // it keeps retrying
}

// The test hook for handler order: with it, what a load or show makes due at once is
// delivered on the worker before the call returns; without it, at the next tick.
TEST(AdNetworks, AnsweringBeforeTheCallReturnsDeliversZeroLatencyEventsInsideIt) {
    QuietLog log;
    AdNetworks hub{log, uniformSettings({.latencySeconds = 0.0, .showSeconds = 1.0}), 1};
    Frames frames{hub};
    Recorder rec;
    auto inter = hub.adMob().createInterstitial("i");
    inter->events().loaded.subscribe([&] { rec.add("loaded"); });
    inter->events().opening.subscribe([&] { rec.add("opening"); });
    inter->loadAd(AdMobRequest::Builder().build());
    // Even with no latency the answer waits for a tick, and no frame has run yet.
    EXPECT_TRUE(rec.lines().empty());
    frames.runUntil(0.02);
    EXPECT_EQ(rec.lines(), std::vector<std::string>{"loaded"});

    hub.adMob().setAnswerBeforeReturn(true);
    rec.clear();
    // The first ad is still loaded here, and a new load is answered all the same.
    inter->loadAd(AdMobRequest::Builder().build());
    EXPECT_EQ(rec.lines(), std::vector<std::string>{"loaded"});
    inter->show();
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"loaded", "opening"}));
    frames.runUntil(2.0);
    // The show ends during these frames, but closed has no handler here, so the count stays at two
    // unless an event that was already delivered comes again.
    EXPECT_EQ(rec.lines().size(), 2u) << "nothing delivered twice";
}

} // namespace
} // namespace sc
