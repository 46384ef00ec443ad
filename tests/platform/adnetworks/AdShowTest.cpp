/*
 * Plays a full-screen ad of each network from load to end and compares its events with exact frame
 * times. A run function subscribes to one network, starts the load where the network needs one and
 * passes its show call to showAt, which moves the clock and may press the close button. The table
 * pairs each function with the lines expected for the three outcomes and for an early close. A hub
 * carries its clock and ads along, so each table run gets a new ShowRun.
 */
#include "AdFrames.h"
#include "AdTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace sc {
namespace {

using test::Frames;
using test::QuietLog;
using test::Recorder;
using test::uniformSettings;

// A hub whose ads load in 0.1 s and show for 2 s with `outcome`; each network's run loads one
// interstitial or video, shows it at 0.5 s and records the events with their frame times.
struct ShowRun {
    explicit ShowRun(AdShowOutcome outcome)
        : hub(log, uniformSettings({.latencySeconds = 0.1, .showOutcome = outcome, .showSeconds = 2.0}), 1) {}
    // Members are built in the order of declaration: the hub takes the log and the frames take the
    // hub, so this order has to stay.
    QuietLog log;
    AdNetworks hub;
    Frames frames{hub};
    Recorder rec;
    const AdMobRequest request = AdMobRequest::Builder().build();
    // The returned handler keeps a pointer to this object, so a ShowRun must stay in place until
    // its hub delivers no more events.
    std::function<void(const std::string&)> record() {
        return [this](const std::string& what) { rec.add(frames.stamp(what)); };
    }
};

using RunFn = std::vector<std::string> (*)(ShowRun&, bool pressCloseAt1s);

// Moves the clock through one show. The load, due at 0.1 s, is over by 0.5 s when show is called.
// Running on to 4.0 s, well past the regular end at 2.5 s, lets a late or repeated event appear in
// the lines, for example a second closed after the button.
void showAt(ShowRun& run, const std::function<void()>& show, bool pressClose) {
    run.frames.runUntil(0.5);
    show();
    if (pressClose) {
        run.frames.runUntil(1.0);
        EXPECT_TRUE(run.hub.pressClose());
    }
    run.frames.runUntil(4.0);
}

// Only opening and closed are recorded, so the expected lists do not start with the load. The
// local pointer keeps the interstitial alive until showAt has run all frames.
std::vector<std::string> adMobInterstitial(ShowRun& run, bool pressClose) {
    auto inter = run.hub.adMob().createInterstitial("id");
    auto r = run.record();
    inter->events().opening.subscribe([r] { r("opening"); });
    inter->events().closed.subscribe([r] { r("closed"); });
    inter->loadAd(run.request);
    showAt(
        run, [&] { inter->show(); }, pressClose);
    return run.rec.lines();
}

std::vector<std::string> adMobRewarded(ShowRun& run, bool pressClose) {
    auto video = run.hub.adMob().rewardedVideo();
    auto r = run.record();
    video->events().opening.subscribe([r] { r("opening"); });
    video->events().started.subscribe([r] { r("started"); });
    video->events().rewarded.subscribe([r](const AdMobReward&) { r("rewarded"); });
    video->events().closed.subscribe([r] { r("closed"); });
    video->loadAd(run.request, "id");
    showAt(
        run, [&] { video->show(); }, pressClose);
    return run.rec.lines();
}

std::vector<std::string> chartboost(ShowRun& run, bool pressClose) {
    auto& cb = run.hub.chartboost();
    // The handlers below copy r, because the client belongs to the hub and keeps them after this
    // function has returned.
    auto r = run.record();
    cb.create("app", "sig");
    cb.delegate().didDisplayInterstitial.subscribe([r](const std::string& at) { r("display " + at); });
    cb.delegate().didDismissInterstitial.subscribe([r](const std::string& at) { r("dismiss " + at); });
    cb.delegate().didCloseInterstitial.subscribe([r](const std::string& at) { r("close " + at); });
    // Chartboost reports a failed show through the same event as a failed load. The loads of these
    // runs fill, so a fail line stands for the show.
    cb.delegate().didFailToLoadInterstitial.subscribe(
        [r](const std::string& at, const std::string& e) { r("fail " + at + " " + e); });
    cb.cacheInterstitial("Default");
    showAt(
        run, [&] { cb.showInterstitial("Default"); }, pressClose);
    return run.rec.lines();
}

std::vector<std::string> appLovin(ShowRun& run, bool pressClose) {
    auto& al = run.hub.appLovin();
    al.initializeSdk();
    // AppLovin sends all its events to one receiver as plain names, so the load is recorded too
    // and its lists start with 0.100 LOADEDINTER.
    al.bindReceiver("receiver", run.record());
    al.setEventReceiver("receiver");
    al.preloadInterstitial();
    showAt(
        run, [&] { al.showInterstitial(); }, pressClose);
    return run.rec.lines();
}

std::vector<std::string> pelta(ShowRun& run, bool pressClose) {
    // Initialising is enough to have an ad ready by 0.5 s; there is no separate load call.
    run.hub.pelta().initialize("game", false);
    auto r = run.record();
    showAt(
        run,
        [&] {
            run.hub.pelta().show(PeltaClient::rewardedPlacement, {[r](PeltaShowResult res) {
                                     // Pelta gives one result at the end and no opening event. The
                                     // table expects the enum's number: 2 for finished, 1 for
                                     // skipped and 0 for failed.
                                     r("result " + std::to_string(static_cast<int>(res)));
                                 }});
        },
        pressClose);
    return run.rec.lines();
}

using Lines = std::vector<std::string>;

struct ShowCase {
    const char* name;
    RunFn run;
    // The first three are for shows that run their full time with that configured outcome;
    // closedAt1s is for a show set to finish but closed early.
    Lines finished, skipped, failed, closedAt1s;
};

// Each show opens in the frame after the call (0.517) and ends 2 s after the call (2.500);
// the close button at 1 s ends it there, as skipped.
const ShowCase showCases[] = {
    {"AdMob interstitial",
     adMobInterstitial,
     {"0.517 opening", "2.500 closed"},
     {"0.517 opening", "2.500 closed"},
     {"2.500 closed"},
     {"0.517 opening", "1.017 closed"}},
    {"AdMob rewarded",
     adMobRewarded,
     {"0.517 opening", "0.517 started", "2.500 rewarded", "2.500 closed"},
     {"0.517 opening", "0.517 started", "2.500 closed"},
     {"2.500 closed"},
     {"0.517 opening", "0.517 started", "1.017 closed"}},
    {"Chartboost",
     chartboost,
     {"0.517 display Default", "2.500 dismiss Default", "2.500 close Default"},
     {"0.517 display Default", "2.500 dismiss Default", "2.500 close Default"},
     {"2.500 fail Default NoFill"},
     {"0.517 display Default", "1.017 dismiss Default", "1.017 close Default"}},
    {"AppLovin",
     appLovin,
     {"0.100 LOADEDINTER", "0.517 DISPLAYEDINTER", "2.500 HIDDENINTER"},
     {"0.100 LOADEDINTER", "0.517 DISPLAYEDINTER", "2.500 HIDDENINTER"},
     {"0.100 LOADEDINTER", "2.500 HIDDENINTER"},
     {"0.100 LOADEDINTER", "0.517 DISPLAYEDINTER", "1.017 HIDDENINTER"}},
    {"Pelta", pelta, {"2.500 result 2"}, {"2.500 result 1"}, {"2.500 result 0"}, {"1.017 result 1"}},
};

TEST(AdShow, RunsTheConfiguredTimeThenEndsWithTheConfiguredOutcome) {
    for (const auto& c : showCases) {
        SCOPED_TRACE(c.name);
        // The pairs point into the table, so the line lists are not copied. A failed show has no
        // opening event but still takes its 2 s: AdMob then gives only closed, and AppLovin only
        // HIDDENINTER after its load.
        for (auto [outcome, expected] :
             {std::pair{AdShowOutcome::Finished, &c.finished}, std::pair{AdShowOutcome::Skipped, &c.skipped},
              std::pair{AdShowOutcome::Failed, &c.failed}}) {
            ShowRun run(outcome);
            EXPECT_EQ(c.run(run, false), *expected) << adShowOutcomeName(outcome);
        }
    }
}

TEST(AdShow, CloseButtonEndsTheShowEarlyAsSkippedWithoutReward) {
    for (const auto& c : showCases) {
        SCOPED_TRACE(c.name);
        // The configured outcome is finished, so a missing reward, or Pelta's result 1, can only
        // come from the button. The press at 1.0 s is heard one frame later, at 1.017.
        ShowRun run(AdShowOutcome::Finished);
        EXPECT_EQ(c.run(run, true), c.closedAt1s);
        EXPECT_FALSE(run.hub.pressClose()); // nothing left on screen
    }
}

TEST(AdShow, AShowUsesTheAdUpAndRefusesWhenNothingIsLoaded) {
    ShowRun run(AdShowOutcome::Finished);
    auto inter = run.hub.adMob().createInterstitial("id");
    int opened = 0;
    inter->events().opening.subscribe([&] { ++opened; });
    inter->show(); // nothing loaded yet
    inter->loadAd(run.request);
    run.frames.runUntil(0.5);
    EXPECT_TRUE(inter->isLoaded());
    inter->show();
    // The ad counts as used from the call itself, before a frame has delivered the opening event.
    EXPECT_FALSE(inter->isLoaded());
    inter->show(); // used up
    run.frames.runUntil(3.0);
    EXPECT_EQ(opened, 1);
    // One warning for each refused show: the one before the load and the one after the ad was used
    // up.
    EXPECT_EQ(run.log.capturedTexts(LogLevel::Warning).size(), 2u);

    // Pelta reports failed at once for a placement with nothing ready.
    Recorder& rec = run.rec;
    // Pelta was not initialised in this run, so nothing can be ready. The callback still gets its
    // result, 0 for failed, so a caller waiting for it is not left without an answer.
    run.hub.pelta().show("video", {[&](PeltaShowResult r) { rec.add(std::to_string(static_cast<int>(r))); }});
    run.frames.runUntil(3.1);
    EXPECT_EQ(rec.lines(), std::vector<std::string>{"0"});
}

} // namespace
} // namespace sc
