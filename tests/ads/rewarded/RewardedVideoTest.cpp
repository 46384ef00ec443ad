// The rewarded-video manager and its Pelta and AdMob adapters, as the ads manager makes
// them: loaded reports, which video is shown, and which outcomes report a finished video.
#include <mutex>
#include <thread>

#include "../manager/ManagerFixture.h"
#include "ads/ZSettings.h"
#include "ads/rewarded/AdAdMobRewarded.h"
#include "ads/rewarded/AdPeltaRewarded.h"
#include "ads/rewarded/RewardedVideoManager.h"

namespace {

using namespace adsmanagertest;

// Callers here pass 1.0 or 0.0 as the fill rate, so a load either surely fills or surely does not.
// The two times set the waits used below: an answer comes after 0.5 s, so running 1.0 s covers a
// load, and a show lasts 1.0 s, so running 1.5 s covers it to its end.
sc::AdFormatSettings Video(double fillRate, sc::AdShowOutcome outcome = sc::AdShowOutcome::Finished) {
    return {.fillRate = fillRate, .latencySeconds = 0.5, .showOutcome = outcome, .showSeconds = 1.0};
}

// Rewarded videos from the named networks only, ending with `outcome`.
sc::AdNetworkSettings Rewarded(bool pelta, bool adMob,
                               sc::AdShowOutcome outcome = sc::AdShowOutcome::Finished) {
    // Only the two rewarded entries are replaced; the other formats keep what Uniform() gives
    // them. A network passed as false stays configured at a fill rate of 0, so it is still asked
    // and answers with no fill.
    sc::AdNetworkSettings settings = Uniform();
    settings.set("Pelta", "rewarded", Video(pelta ? 1.0 : 0.0, outcome));
    settings.set("AdMob", "rewarded", Video(adMob ? 1.0 : 0.0, outcome));
    return settings;
}

// Counts the manager's two events and notes the thread and frame of the last completion.
struct Recorder {
    // A reference into the fixture, used again by the destructor, so a Recorder has to be declared
    // after its ManagerFixture and be destroyed before it.
    RewardedVideoManager& manager;
    const sc::Run& run;
    int loaded = 0;
    int completed = 0;
    std::thread::id completedOn;
    uint64_t completedInFrame = 0;
    // Kept so the destructor can take both handlers off again. The handlers capture `this` and
    // must not outlive the recorder.
    sc::Event<>::Token loadedToken, completedToken;

    explicit Recorder(ManagerFixture& f) : manager(*f.manager().RewardedAdsManager()), run(f.run) {
        loadedToken = manager.RewardedVideoLoaded.subscribe(std::function<void()>([this] { ++loaded; }));
        completedToken = manager.RewardedVideoCompleted.subscribe(std::function<void()>([this] {
            ++completed;
            // Thread and frame are overwritten by each completion while the count adds up, so they
            // are only unambiguous in a test that expects one completion.
            completedOn = std::this_thread::get_id();
            completedInFrame = run.time().frameCount;
        }));
    }
    ~Recorder() {
        manager.RewardedVideoLoaded.unsubscribe(loadedToken);
        manager.RewardedVideoCompleted.unsubscribe(completedToken);
    }
};

TEST(RewardedVideoManager, MakesThePeltaThenTheAdMobAdapterAndReceivesTheirReports) {
    ManagerFixture f;
    RewardedVideoManager& manager = *f.manager().RewardedAdsManager();
    const Z::ZSettings& s = Z::ZSettings::Instance();
    // The AdMob request is expected before that adapter's own Configure line: by the time the
    // configuration is logged, the first load has already been asked for.
    EXPECT_TRUE(InOrder(
        f.lines(),
        {"[RewardedVideoManager] Created",
         "[AdPeltaRewarded] Configure(" + s.PeltaAppId_Android + ", " + s.PeltaAppId_iOS + ", False) ",
         "[AdAdMobRewarded]-> requestVideoInterstitial ()-ID:" + s.AdMobRewardedVideoId_Android,
         "[AdAdMobRewarded] Configure(" + s.AdMobRewardedVideoId_Android + ", " + s.AdMobRewardedVideoId_iOS +
             ", False) "}));
    // Compares addresses: both adapters must point back at this very manager, because their
    // reports go to it.
    EXPECT_EQ(manager.PeltaRewardedAd()->_RewardedVideoManager.get(), &manager);
    EXPECT_EQ(manager.AdMobRewarded()->_RewardedVideoManager.get(), &manager);
    // Exactly one of each in the world, so a second adapter made by accident would fail here even
    // if the log lines were right.
    EXPECT_EQ(f.run.world().findAll<AdPeltaRewarded>().size(), 1u);
    EXPECT_EQ(f.run.world().findAll<AdAdMobRewarded>().size(), 1u);

    nlohmann::json rewarded = f.state("AdMob")["rewarded"];
    EXPECT_EQ(rewarded["adUnitId"], s.AdMobRewardedVideoId_Android);
    // The repeated keyword is expected as it stands: the request carries both entries, with no
    // merging of duplicates.
    EXPECT_EQ(rewarded["lastRequest"]["keywords"], nlohmann::json::array({"pelta", "pelta"}));
    nlohmann::json devices = rewarded["lastRequest"]["testDevices"];
    // Asserted rather than expected because the fixed indexes below need the entries to exist. The
    // list is two simulator entries followed by six ids, of which only the length of 32 characters
    // is checked.
    ASSERT_EQ(devices.size(), 8u);
    EXPECT_EQ(devices[0], "SIMULATOR");
    EXPECT_EQ(devices[1], "SIMULATOR");
    for (size_t i = 2; i < devices.size(); ++i) EXPECT_EQ(devices[i].get<std::string>().size(), 32u);
}

TEST(RewardedVideoManager, EveryTimeThePeltaPlacementTurnsReadyALoadedReportIsRaised) {
    ManagerFixture f(Rewarded(true, false));
    Recorder r(f);
    EXPECT_FALSE(r.manager.IsRewardedVideoLoaded());
    // Passes the 0.5 s latency, so the placement has turned ready within this run.
    f.runFor(1.0);
    EXPECT_EQ(r.loaded, 1);
    EXPECT_TRUE(r.manager.IsRewardedVideoLoaded());
    f.runFor(1.0);
    EXPECT_EQ(r.loaded, 1); // no report while it stays ready

    ASSERT_EQ(f.hub.forceEvent("Pelta", "rewarded", "unready"), "");
    f.runFor(0.1);
    // The adapter follows the placement down, while the manager's own flag checked below stays
    // set. After a first load the two can disagree, so the manager's flag does not tell whether a
    // video can be shown now.
    EXPECT_FALSE(r.manager.PeltaRewardedAd()->IsVideoLoaded());
    EXPECT_EQ(r.loaded, 1);
    EXPECT_TRUE(r.manager.IsRewardedVideoLoaded()); // never cleared
    ASSERT_EQ(f.hub.forceEvent("Pelta", "rewarded", "loaded"), "");
    f.runFor(0.1);
    // The second report comes from the change from not ready to ready, not from time passing: the
    // extra second above added none.
    EXPECT_EQ(r.loaded, 2);
}

// The AdMob adapter keeps its loaded state to itself. With only AdMob filled, the manager raises
// no event and its own flag stays false, yet the video can still be shown through
// ShowRewardedVideo, as the AdMob tests below do.
TEST(RewardedVideoManager, ALoadedAdMobVideoSetsItsFlagWithoutALoadedReport) {
    ManagerFixture f(Rewarded(false, true));
    Recorder r(f);
    f.runFor(1.0);
    EXPECT_TRUE(r.manager.AdMobRewarded()->IsVideoLoaded());
    EXPECT_EQ(r.loaded, 0);
    EXPECT_FALSE(r.manager.IsRewardedVideoLoaded());
    EXPECT_EQ(f.count("[AdAdMobRewarded]-> HandleAdLoaded event received."), 1u);
}

// A client that answers a load before the load call returns (the worker delivers what is
// due at once): the adapter hears the loaded event only when it subscribed before loading.
TEST(AdMobRewardedVideo, ALoadAnsweredBeforeTheCallReturnsIsHeard) {
    sc::AdNetworkSettings settings = Rewarded(false, true);
    settings.set("AdMob", "rewarded", {.fillRate = 1.0, .latencySeconds = 0.0, .showSeconds = 1.0});
    ManagerFixture f(settings);
    // Has to be switched on before the Recorder, whose constructor makes this test's first call to
    // f.manager(); the adapter's only request is sent while it is being configured.
    f.hub.adMob().setAnswerBeforeReturn(true);
    Recorder r(f);
    // No time has been run since the request, so the flag can only have been set by the answer
    // given inside the load call.
    EXPECT_TRUE(r.manager.AdMobRewarded()->IsVideoLoaded()) << "loaded inside the request";
    EXPECT_EQ(f.count("[AdAdMobRewarded]-> HandleAdLoaded event received."), 1u);
    f.runFor(0.1);
    // Back to ordinary delivery before the show, so only the load is answered early.
    f.hub.adMob().setAnswerBeforeReturn(false);
    r.manager.ShowRewardedVideo();
    f.runFor(1.5);
    EXPECT_EQ(r.completed, 1) << "the video was shown and watched";
}

TEST(RewardedVideoManager, BothLoadedShowsPelta) {
    ManagerFixture f(Rewarded(true, true));
    Recorder r(f);
    f.runFor(1.0);
    r.manager.ShowRewardedVideo();
    // Both networks had a video ready, so this line and the next together prove the order of
    // preference: Pelta is shown and AdMob is left untouched.
    EXPECT_EQ(f.state("Pelta")["showing"]["placement"], "rewardedVideo");
    EXPECT_FALSE(f.state("AdMob")["rewarded"]["showing"].get<bool>());
}

TEST(RewardedVideoManager, NeitherLoadedShowsNothingAndSaysNothing) {
    ManagerFixture f(Rewarded(false, false));
    Recorder r(f);
    f.runFor(1.0);
    // The mark is taken after both loads have been answered, so their log lines do not count. An
    // empty log also shows that the AdMob adapter was not asked, since its ShowVideo logs a line
    // even when nothing is loaded.
    const size_t from = f.mark();
    r.manager.ShowRewardedVideo();
    EXPECT_TRUE(f.linesFrom(from).empty());
    EXPECT_TRUE(f.state("Pelta")["showing"].is_null());
    EXPECT_FALSE(f.state("AdMob")["rewarded"]["showing"].get<bool>());
}

// One way a Pelta show can end, with the log line it must leave and how often the completed event
// must follow. The name becomes the last part of the test's name.
struct PeltaOutcome {
    const char* name;
    sc::AdShowOutcome outcome;
    const char* line;
    int completed;
};

class PeltaRewardedShow : public ::testing::TestWithParam<PeltaOutcome> {};

TEST_P(PeltaRewardedShow, OnlyAFinishedVideoRaisesCompleted) {
    ManagerFixture f(Rewarded(true, false, GetParam().outcome));
    Recorder r(f);
    f.runFor(1.0);
    r.manager.ShowRewardedVideo();
    f.runFor(1.5);
    // Proves that the show really ended in this way. Without it, the zero expected for skipped and
    // failed shows would also hold if no video had run at all.
    EXPECT_EQ(f.count(GetParam().line), 1u);
    EXPECT_EQ(r.completed, GetParam().completed);
}

// The names come from the generator at the end; GoogleTest requires them to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, PeltaRewardedShow,
                         ::testing::Values(PeltaOutcome{"Finished", sc::AdShowOutcome::Finished,
                                                        "The ad was successfully shown.", 1},
                                           PeltaOutcome{"Skipped", sc::AdShowOutcome::Skipped,
                                                        "The ad was skipped before reaching the end.", 0},
                                           PeltaOutcome{"Failed", sc::AdShowOutcome::Failed,
                                                        "The ad failed to be shown.", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The client raises its events on the AdMob worker; the manager hears of the finished video
// on the main thread, in the update phase right after the event came in.
TEST(AdMobRewardedVideo, WatchedToItsEndPaysLikeAPeltaVideoOnTheMainThread) {
    ManagerFixture f(Rewarded(false, true));
    Recorder r(f);
    // Guards rewardedOn, which is written on the worker thread and read by the test's own thread.
    std::mutex mutex;
    std::thread::id rewardedOn;
    auto video = f.hub.adMob().rewardedVideo();
    // A second subscription on the client itself, beside the adapter's, to learn which thread
    // raises the event before it is handed over to the main thread.
    sc::AdSubscription watch = video->events().rewarded.subscribe([&](sc::AdMobReward) {
        std::lock_guard lock(mutex);
        rewardedOn = std::this_thread::get_id();
    });
    f.runFor(1.0);
    r.manager.ShowRewardedVideo();
    EXPECT_EQ(f.count("[AdAdMobRewarded]-> ShowVideo () - VideoIsLoaded: True"), 1u);
    EXPECT_TRUE(f.state("AdMob")["rewarded"]["showing"].get<bool>());

    uint64_t eventFrame = 0;
    // Runs one frame at a time so the frame in which the adapter logs the reward can be noted; 5.0
    // s bounds the wait if no completion comes. An eventFrame of 0 means not seen yet, so only the
    // first sighting is stored.
    while (r.completed == 0 && f.now() < 5.0) {
        f.run.frame();
        if (!eventFrame && f.count("[AdAdMobRewarded]-> HandleAdRewarded event received.") == 1)
            eventFrame = f.run.time().frameCount;
    }
    // The handler holds references to local variables, so it is removed before they go out of
    // scope.
    video->events().rewarded.unsubscribe(watch);
    ASSERT_EQ(r.completed, 1);
    {
        std::lock_guard lock(mutex);
        // A default id would mean the handler never ran, and the comparison below would then pass
        // without proving anything.
        EXPECT_NE(rewardedOn, std::thread::id());
        EXPECT_NE(rewardedOn, std::this_thread::get_id());
    }
    EXPECT_EQ(r.completedOn, std::this_thread::get_id());
    // The adapter's log line and the manager's completion fall in the same frame, so handing over
    // to the main thread costs no extra frame.
    EXPECT_EQ(r.completedInFrame, eventFrame);
    EXPECT_TRUE(InOrder(f.lines(), {"[AdAdMobRewarded]-> HandleAdOpened event received.",
                                    "[AdAdMobRewarded]-> HandleAdRewarded event received.",
                                    "[AdAdMobRewarded]-> HandleAdClosed event received."}));

    // Closed: not loaded, and no new request for the rest of the run.
    f.runFor(5.0);
    EXPECT_FALSE(r.manager.AdMobRewarded()->IsVideoLoaded());
    // The single request is the one sent at configuration.
    EXPECT_EQ(f.state("AdMob")["rewarded"]["requests"], 1);
    EXPECT_EQ(r.completed, 1);
}

// A way to end a running AdMob video before its reward. The action returns void because the ASSERT
// macros used inside it need that; a failed one leaves only the action, and the test body carries
// on.
struct EarlyEnd {
    const char* name;
    std::function<void(ManagerFixture&)> end;
};

class AdMobRewardedEndedEarly : public ::testing::TestWithParam<EarlyEnd> {};

TEST_P(AdMobRewardedEndedEarly, PaysNothingAndLeavesTheVideoUnloaded) {
    ManagerFixture f(Rewarded(false, true));
    Recorder r(f);
    f.runFor(1.0);
    r.manager.ShowRewardedVideo();
    // Stops 0.2 s into a 1.0 s show. The 2.0 s run after the ending goes well past the point where
    // the reward would have come, so a late one would be counted.
    f.runFor(0.2);
    GetParam().end(f);
    f.runFor(2.0);
    EXPECT_EQ(r.completed, 0);
    EXPECT_FALSE(r.manager.AdMobRewarded()->IsVideoLoaded());
    EXPECT_EQ(f.count("[AdAdMobRewarded]-> HandleAdRewarded event received."), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, AdMobRewardedEndedEarly,
    ::testing::Values(EarlyEnd{"CloseButton", [](ManagerFixture& f) { ASSERT_TRUE(f.hub.pressClose()); }},
                      EarlyEnd{"Skipped",
                               [](ManagerFixture& f) {
                                   ASSERT_EQ(f.hub.forceEvent("AdMob", "rewarded", "skipped"), "");
                               }},
                      EarlyEnd{"LeftTheApplication",
                               [](ManagerFixture& f) {
                                   // Leaving the application does not close the video: the close
                                   // button must still work afterwards, and it is the press that
                                   // ends the show.
                                   ASSERT_EQ(f.hub.forceEvent("AdMob", "rewarded", "left"), "");
                                   ASSERT_TRUE(f.hub.pressClose());
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdMobRewardedVideo, AFailedLoadLeavesItUnloadedWithoutARetry) {
    ManagerFixture f(Rewarded(false, false));
    Recorder r(f);
    f.runFor(3.0);
    // The adapter appends the reason straight after the full stop, so the expected text has no
    // space before NoFill.
    EXPECT_EQ(f.count("[AdAdMobRewarded]-> HandleAdFailedToLoad event received.NoFill"), 1u);
    EXPECT_FALSE(r.manager.AdMobRewarded()->IsVideoLoaded());
    EXPECT_EQ(f.state("AdMob")["rewarded"]["requests"], 1);
}

TEST(AdMobRewardedVideo, ShowingWithNothingLoadedLogsFalseAndShowsNothing) {
    ManagerFixture f(Rewarded(false, false));
    // The adapter is called directly because the manager does not pass a show on to it when
    // nothing is loaded.
    AdAdMobRewarded& adMob = *f.manager().RewardedAdsManager()->AdMobRewarded();
    const size_t from = f.mark();
    adMob.ShowVideo();
    EXPECT_EQ(f.linesFrom(from),
              std::vector<std::string>{"[AdAdMobRewarded]-> ShowVideo () - VideoIsLoaded: False"});
    EXPECT_FALSE(f.state("AdMob")["rewarded"]["showing"].get<bool>());
}

} // namespace
