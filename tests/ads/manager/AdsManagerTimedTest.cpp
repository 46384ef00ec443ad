// The ads manager's timed shows: the loading-screen shows after the fixed pause and the
// delayed requests with their pending and cancel flags, all on real-time waits.
#include "ManagerFixture.h"

namespace {

using namespace adsmanagertest;

// Counting frames instead of seconds lets a test stop exactly one frame short of a deadline.
void Frames(ManagerFixture& f, int n) {
    for (int i = 0; i < n; ++i) f.run.frame();
}

// A manager whose ads have all arrived (a shown one stays up 5 s), with play paused (time
// scale 0): every wait below runs on real time.
struct Paused : ManagerFixture {
    // A show time of 5 s keeps an ad on screen long enough to be checked well after its wait has
    // ended.
    Paused() : ManagerFixture(Uniform(1.0, 0.1, 5.0)) {
        manager();
        runFor(1.0);
        // The time scale drops only after the loads have had their second. runFor measures real
        // time, so it still ends while play is paused.
        run.setTimeScale(0.0f);
    }
    Z::AdsManager& m() { return manager(); }
};

// One timed show: the request to call, the line logged at once, the line logged after the pause,
// and a check of the result. The check also receives the log mark, because some networks can only
// be judged by their lines.
struct LoadingCase {
    const char* name;
    void (Z::AdsManager::*start)();
    const char* loadingLine;
    const char* showingLine;
    // What the adapter's ShowAd leaves behind, checked after the showing line.
    std::function<bool(const ManagerFixture&, size_t from)> shown;
};

class LoadingScreenShow : public ::testing::TestWithParam<std::tuple<LoadingCase, bool>> {};

TEST_P(LoadingScreenShow, LogsWaitsTheFixedPauseInRealTimeThenShows) {
    const auto& [c, adsOn] = GetParam();
    Paused f;
    f.m().SetEnableAds(adsOn);
    // The frame counts below rest on this value: at 60 frames per second, 1.25 s is 75 frames. If
    // the pause changes, they must change with it.
    ASSERT_FLOAT_EQ(f.m().AdDelayTime(), 1.25f);
    const size_t from = f.mark();
    (f.m().*c.start)();
    // No frame has run yet, so only the loading line may be there. It is logged with ads off too.
    EXPECT_EQ(f.linesFrom(from), std::vector<std::string>{c.loadingLine});

    Frames(f, 74); // 1.233 s
    EXPECT_EQ(f.countFrom(from, c.showingLine), 0u);
    Frames(f, 1); // 1.25 s: the first frame at the end of the pause
    EXPECT_EQ(f.countFrom(from, c.showingLine), 1u);
    if (adsOn) {
        EXPECT_TRUE(c.shown(f, from));
    } else {
        // With ads off the sequence still runs to its end and logs both lines, but no adapter is
        // asked, so the list holds nothing else.
        EXPECT_EQ(f.linesFrom(from), (std::vector<std::string>{c.loadingLine, c.showingLine}));
        EXPECT_FALSE(c.shown(f, from));
    }
}

const char* const showAd = "[AdsBehaviour] ShowAd Called ";

INSTANTIATE_TEST_SUITE_P(
    Shows, LoadingScreenShow,
    ::testing::Combine(
        ::testing::Values(
            LoadingCase{"Pelta", &Z::AdsManager::ShowPeltaAdWithDelay, "Advertisment Loading Advertisment...",
                        "Advertisment Showing Pelta...",
                        [](const ManagerFixture& f, size_t) { return f.peltaShowing(); }},
            LoadingCase{"AdColony", &Z::AdsManager::ShowAdColonyWithDelay, "Advertisment Loading AdColoy...",
                        "Advertisment Showing Advertisment...",
                        [](const ManagerFixture& f, size_t from) { return f.countFrom(from, showAd) == 1; }},
            // The adapter directly: no "Advertisment Showing Admbob Interstitial..." line.
            LoadingCase{"AdMob", &Z::AdsManager::ShowAdMobIntersteialWithDelay,
                        "Advertisment Loading Advertisment...", "Advertisment Showing Advertisment...",
                        [](const ManagerFixture& f, size_t from) {
                            return f.adMobInterstitialShowing() &&
                                   f.countFrom(from, "Advertisment Showing Admbob Interstitial...") == 0;
                        }},
            LoadingCase{"StartApp", &Z::AdsManager::ShowStartappAdWithDelay,
                        "Advertisment Loading Advertisment...", "Advertisment Showing Advertisment...",
                        [](const ManagerFixture& f, size_t from) {
                            // The StartApp adapter asks for a new ad when it is told to show one,
                            // so one ShowAd and one LoadAd line are expected.
                            return f.countFrom(from, showAd) == 1 &&
                                   f.countFrom(from, "[AdsBehaviour] LoadAd Called ") == 1;
                        }}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "AdsOn" : "AdsOff");
    });

TEST(DelayedInterstitial, ASecondRequestWhileOneWaitsIsDroppedAndALaterOneAccepted) {
    Paused f;
    const size_t from = f.mark();
    f.m().ShowInterstitailAdWithDelay(Z::InterstitialAds::Admob, 2.0f);
    // False means that a request is waiting. While it stays false, further delayed interstitials
    // are refused.
    EXPECT_FALSE(f.m().ShouldShowInterstitialWithDelay());
    f.runFor(1.0);
    f.m().ShowInterstitailAdWithDelay(Z::InterstitialAds::Pelta, 0.5f);
    // The dropped request still logs its arrival, so this line alone does not mean that it was
    // accepted.
    EXPECT_EQ(f.countFrom(from, "Showing interstitial Ad with delay:Pelta"), 1u);

    f.runFor(0.9); // 1.9 s after the first request
    EXPECT_EQ(f.countFrom(from, "Showing Interstiatil Ad:Admob"), 0u);
    f.runFor(0.2);
    EXPECT_EQ(f.countFrom(from, "Showing Interstiatil Ad:Admob"), 1u);
    EXPECT_TRUE(f.adMobInterstitialShowing());
    EXPECT_TRUE(f.m().ShouldShowInterstitialWithDelay());
    // The dropped request would have come due 1.5 s after the first one was made. By now 5.1 s
    // have passed, so it cannot merely be late.
    f.runFor(3.0);
    EXPECT_EQ(f.countFrom(from, "Showing Interstiatil Ad:Pelta"), 0u); // the dropped one never comes

    f.m().ShowInterstitailAdWithDelay(Z::InterstitialAds::Pelta, 0.5f);
    f.runFor(0.6);
    EXPECT_EQ(f.countFrom(from, "Showing Interstiatil Ad:Pelta"), 1u);
    EXPECT_TRUE(f.peltaShowing());
}

class DelayedInterstitialNoWait : public ::testing::TestWithParam<float> {};

TEST_P(DelayedInterstitialNoWait, DispatchesDuringTheCallAndLeavesTheNextRequestWelcome) {
    Paused f;
    const size_t from = f.mark();
    // No frame runs between this call and the checks, so a delay of zero or less must dispatch
    // within the call itself.
    f.m().ShowInterstitailAdWithDelay(Z::InterstitialAds::Pelta, GetParam());
    EXPECT_TRUE(InOrder(f.linesFrom(from), {"Showing interstitial Ad with delay:Pelta",
                                            "Showing Interstiatil Ad:Pelta", showAd}));
    EXPECT_TRUE(f.peltaShowing());
    EXPECT_TRUE(f.m().ShouldShowInterstitialWithDelay());
    // The second request proves that the flag was released: had it still been pending, this one
    // would be dropped.
    f.m().ShowInterstitailAdWithDelay(Z::InterstitialAds::Admob, GetParam());
    EXPECT_EQ(f.countFrom(from, "Showing Interstiatil Ad:Admob"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Delays, DelayedInterstitialNoWait, ::testing::Values(0.0f, -1.0f));

// The prefix ends in a colon right after "Ad", so "Showing Banner Ad with delay:" lines do not
// count. Only actual dispatches do.
size_t BannerDispatches(const ManagerFixture& f, size_t from) {
    size_t n = 0;
    for (const auto& line : f.linesFrom(from))
        if (line.rfind("Showing Banner Ad:", 0) == 0) ++n;
    return n;
}

TEST(DelayedBanner, ALaterDelayedHideCancelsTheWaitingShowAndHidesNothingItself) {
    Paused f;
    const size_t from = f.mark();
    f.m().ShowBannerAdWithDelay(Z::BannerAds::Admob, 2.0f);
    f.runFor(1.0);
    // The hide clears the shared flag as soon as it is requested. The show due at 2 s and the hide
    // due at 3 s both find it cleared, and neither dispatches.
    f.m().ShowBannerAdWithDelay(Z::BannerAds::hideBanner, 2.0f);
    f.runFor(2.5); // past both ends (2 s and 3 s)
    EXPECT_EQ(BannerDispatches(f, from), 0u);
    EXPECT_EQ(f.countFrom(from, "Showing Banner Ad with delay:Admob"), 1u);
    EXPECT_EQ(f.countFrom(from, "Showing Banner Ad with delay:hideBanner"), 1u);
    EXPECT_TRUE(f.appLovinBannerShown()); // as Init left it
    EXPECT_FALSE(f.adMobBannerVisible());
}

TEST(DelayedBanner, AnImmediateHideHidesAtOnceAndCancelsTheWaitingShow) {
    Paused f;
    f.m().ShowBannerAdWithDelay(Z::BannerAds::Admob, 3.0f);
    // Marked after the delayed request, so the count below covers the immediate hide and whatever
    // the wait might still produce.
    const size_t from = f.mark();
    f.m().ShowBannerAd(Z::BannerAds::hideBanner);
    EXPECT_FALSE(f.appLovinBannerShown());
    EXPECT_FALSE(f.adMobBannerVisible());
    f.runFor(3.5);
    EXPECT_EQ(BannerDispatches(f, from), 1u); // the immediate one only
    EXPECT_FALSE(f.adMobBannerVisible());
}

TEST(DelayedBanner, ADelayedHideRevivedByALaterShowRequestHidesAndCancelsThatShow) {
    Paused f;
    const size_t from = f.mark();
    f.m().ShowBannerAdWithDelay(Z::BannerAds::hideBanner, 1.0f);
    f.m().ShowBannerAdWithDelay(Z::BannerAds::Admob, 2.0f); // sets the flag again
    // At 1 s the hide finds the flag set again by the later show request, so it dispatches. That
    // dispatch clears the flag, and the show due at 2 s then does nothing.
    f.runFor(1.1);
    EXPECT_EQ(f.countFrom(from, "Showing Banner Ad:hideBanner"), 1u);
    EXPECT_FALSE(f.appLovinBannerShown());
    f.runFor(1.0);
    EXPECT_EQ(f.countFrom(from, "Showing Banner Ad:Admob"), 0u);
    EXPECT_FALSE(f.adMobBannerVisible());
}

TEST(DelayedBanner, SeveralWaitingRequestsEachActOnTheirOwnValue) {
    Paused f;
    const size_t from = f.mark();
    f.m().ShowBannerAdWithDelay(Z::BannerAds::Admob, 1.0f);
    // Delayed banners have no pending check like the interstitials, so this request waits beside
    // the first one.
    f.m().ShowBannerAdWithDelay(Z::BannerAds::Startapp, 1.5f);
    f.runFor(1.1);
    EXPECT_EQ(f.countFrom(from, "Showing Banner Ad:Admob"), 1u);
    EXPECT_TRUE(f.adMobBannerVisible());
    f.runFor(0.5);
    EXPECT_EQ(f.countFrom(from, "Showing Banner Ad:Startapp"), 1u);
    // Startapp leaves the banners as they are, so the AdMob banner shown at 1 s is still visible.
    EXPECT_TRUE(f.adMobBannerVisible());
}

TEST(DelayedNative, OnlyADelayedHideCancelsAWaitingShow) {
    Paused f;
    size_t from = f.mark();
    f.m().ShowNativeAdWithDelay(Z::NativeAds::admob_small, 1.0f);
    f.m().ShowNativeAd(Z::NativeAds::hide); // immediate: does not touch the delayed flag
    f.runFor(1.1);
    EXPECT_EQ(f.countFrom(from, "Showing Native Ad:admob_small"), 1u);
    EXPECT_TRUE(f.adMobNativeVisible());

    from = f.mark();
    f.m().ShowNativeAdWithDelay(Z::NativeAds::admob_medium, 1.0f);
    f.m().ShowNativeAdWithDelay(Z::NativeAds::hide, 0.5f);
    // The flag drops when the hide is requested, not when its 0.5 s are over. That is why the show
    // due at 1 s is cancelled.
    EXPECT_FALSE(f.m().ShouldShowNativeWithDelay());
    f.runFor(1.5);
    EXPECT_EQ(f.countFrom(from, "Showing Native Ad with delay:hide"), 1u);
    EXPECT_EQ(f.countFrom(from, "Showing Native Ad:admob_medium"), 0u);
    EXPECT_EQ(f.countFrom(from, "Showing Native Ad:hide"), 0u); // the hide itself does nothing
    // The ad shown in the first half of the test is still up, because neither delayed request
    // reached a dispatch.
    EXPECT_TRUE(f.adMobNativeVisible());
}

TEST(DelayedRequests, ASequenceStartedInOneSceneCompletesAfterAnotherSceneLoads) {
    Paused f;
    // A provider with a single scene that adds nothing to the world, so the load brings in no
    // objects of its own.
    struct Empty : sc::SceneProvider {
        std::vector<std::string> buildList() const override { return {"Next"}; }
        bool buildScene(const std::string&, sc::World&) override { return true; }
    };
    f.run.setSceneProvider(std::make_unique<Empty>());
    const size_t from = f.mark();
    f.m().ShowInterstitailAdWithDelay(Z::InterstitialAds::Pelta, 1.0f);
    // The scene changes while the request is still waiting, so the wait has to outlive the scene
    // it began in.
    f.run.loadScene("Next");
    f.runFor(1.1);
    EXPECT_EQ(f.countFrom(from, "Showing Interstiatil Ad:Pelta"), 1u);
    // The released flag shows that the sequence ran to its end. Had the scene load stopped it
    // midway, the flag would stay false and later delayed interstitials would be refused.
    EXPECT_TRUE(f.m().ShouldShowInterstitialWithDelay());
}

} // namespace
