// Chartboost: its 18 handlers bound while active, the lines they write, the Init lines
// before the configuration line, and the loaded flag kept from the client's events.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "AdsFixture.h"
#include "ads/ZSettings.h"
#include "ads/networks/AdsChartboost.h"

namespace {

using adtest::AdsFixture;
using adtest::InOrder;

// One row for each delegate event. The two std::function members hide the event's argument list,
// so events with different signatures fit into one vector. Both take the delegate as a parameter,
// so the same rows can be used with any run.
struct HandlerCase {
    const char* event;
    std::function<size_t(sc::ChartboostDelegate&)> subscribers;
    std::function<void(sc::ChartboostDelegate&)> raise; // at "Default"
    const char* line;                                   // nullptr: the handler writes nothing
};

// Builds a row from a pointer to the event member and the arguments to raise it with. A... is
// deduced from both, so the tuple has to match the event's argument types exactly or the call does
// not compile; this is why the rows use std::string tuples and not literals.
template <class... A>
HandlerCase Case(const char* name, sc::AdEvent<A...> sc::ChartboostDelegate::*event, std::tuple<A...> args,
                 const char* line) {
    // The member pointer and the arguments are captured by value, because the row outlives this
    // call.
    return {name, [event](sc::ChartboostDelegate& d) { return (d.*event).size(); },
            [event, args](sc::ChartboostDelegate& d) {
                // Unpacks the tuple into raise. For didPauseClickForConfirmation the tuple is
                // empty and raise is called without arguments.
                std::apply([&](const A&... a) { (d.*event).raise(a...); }, args);
            },
            line};
}

// The table of expected lines. A failure line joins the word Error and the reason without a space,
// so "Internal" gives "ErrorInternal". Among the rewarded video events, just the display event
// writes a line. A handler added to or removed from the adapter needs a change here and in the
// count of 18 below.
std::vector<HandlerCase> AllHandlers() {
    using D = sc::ChartboostDelegate;
    using S = std::tuple<std::string>;
    using SS = std::tuple<std::string, std::string>;
    const std::string def = "Default";
    return {
        Case("didFailToLoadInterstitial", &D::didFailToLoadInterstitial, SS{def, "Internal"},
             "Chartboost.didFailToLoadInterstitial -- Default ErrorInternal"),
        Case("didDismissInterstitial", &D::didDismissInterstitial, S{def},
             "Chartboost.didDismissInterstitial -- Default"),
        Case("didCloseInterstitial", &D::didCloseInterstitial, S{def},
             "Chartboost.didCloseInterstitial -- Default"),
        Case("didClickInterstitial", &D::didClickInterstitial, S{def},
             "Chartboost.didClickInterstitial -- Default"),
        Case("didCacheInterstitial", &D::didCacheInterstitial, S{def},
             "Chartboost.didCacheInterstitial -- Default"),
        Case("didDisplayInterstitial", &D::didDisplayInterstitial, S{def},
             "Chartboost.didDisplayInterstitial -- Default"),
        Case("didFailToRecordClick", &D::didFailToRecordClick, SS{def, "Internal"}, nullptr),
        Case("didFailToLoadRewardedVideo", &D::didFailToLoadRewardedVideo, SS{def, "Internal"}, nullptr),
        Case("didDismissRewardedVideo", &D::didDismissRewardedVideo, S{def}, nullptr),
        Case("didCloseRewardedVideo", &D::didCloseRewardedVideo, S{def}, nullptr),
        Case("didClickRewardedVideo", &D::didClickRewardedVideo, S{def}, nullptr),
        Case("didCacheRewardedVideo", &D::didCacheRewardedVideo, S{def}, nullptr),
        Case("didCompleteRewardedVideo", &D::didCompleteRewardedVideo, std::tuple<std::string, int>{def, 10},
             nullptr),
        Case("didDisplayRewardedVideo", &D::didDisplayRewardedVideo, S{def},
             "Chartboost.didDisplayRewardedVideo -- Default"),
        Case("didCacheInPlay", &D::didCacheInPlay, S{def}, nullptr),
        Case("didFailToLoadInPlay", &D::didFailToLoadInPlay, SS{def, "Internal"}, nullptr),
        Case("didPauseClickForConfirmation", &D::didPauseClickForConfirmation, std::tuple<>{}, nullptr),
        Case("willDisplayVideo", &D::willDisplayVideo, S{def}, nullptr),
    };
}

TEST(Chartboost, EighteenHandlersWhileActiveEachWithItsLine) {
    AdsFixture f;
    sc::ChartboostDelegate& d = f.hub.chartboost().delegate();
    auto& cb = f.add<Z::AdsChartboost>(); // activated at once: subscribed before any Configure
    const auto cases = AllHandlers();
    // Stops the test if a row was dropped from the table, since the loops below can check no more
    // than the rows they are given.
    ASSERT_EQ(cases.size(), 18u);
    // Exactly one subscriber: 0 would mean an unbound event, 2 a handler bound twice, which would
    // also double its line.
    for (const auto& c : cases) EXPECT_EQ(c.subscribers(d), 1u) << c.event;

    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // The mark is taken anew for each event, so the comparison sees just what this raise
        // wrote, and a handler that writes a second line fails as well.
        size_t from = f.mark();
        c.raise(d);
        auto written = f.linesFrom(from);
        if (c.line)
            EXPECT_EQ(written, std::vector<std::string>{c.line});
        else
            EXPECT_TRUE(written.empty());
    }

    // The delegate belongs to the client, not to the adapter, so it stays alive while the adapter
    // is disabled. All handlers have to be taken off; raising every event again confirms that none
    // of them still writes.
    cb.setEnabled(false);
    for (const auto& c : cases) EXPECT_EQ(c.subscribers(d), 0u) << c.event;
    size_t from = f.mark();
    for (const auto& c : cases) c.raise(d);
    EXPECT_TRUE(f.linesFrom(from).empty());
    cb.setEnabled(true);
    for (const auto& c : cases) EXPECT_EQ(c.subscribers(d), 1u) << c.event;
}

// Callbacks the client never raises: present with their signatures, and silent.
static_assert(std::is_same_v<decltype(&Z::AdsChartboost::didInitialize), void (Z::AdsChartboost::*)(bool)>);
static_assert(
    std::is_same_v<decltype(&Z::AdsChartboost::didCompleteAppStoreSheetFlow), void (Z::AdsChartboost::*)()>);
// A plain function pointer type, not a pointer to member, so these two checks also fix the
// callbacks as static.
static_assert(
    std::is_same_v<decltype(&Z::AdsChartboost::setShouldPauseClickForConfirmation), void (*)(bool)>);
static_assert(std::is_same_v<decltype(&Z::AdsChartboost::didPassAgeGate), void (*)(bool)>);

TEST(Chartboost, UnboundCallbacksDoNothing) {
    AdsFixture f;
    auto& cb = f.add<Z::AdsChartboost>();
    cb.Configure(false);
    cb.LoadAd();
    f.runFor(1.0);
    // An ad is loaded first so that there is something to lose: a callback that cleared the flag
    // would go unnoticed if it were false from the start.
    ASSERT_TRUE(cb.isAdReady());
    // The whole client state is kept and compared later, which covers requests, shows and settings
    // together. No ad is showing or loading at this point, so the frames run below leave it as it
    // was.
    const auto before = f.state("Chartboost");
    size_t from = f.mark();
    cb.didInitialize(false);
    cb.didCompleteAppStoreSheetFlow();
    Z::AdsChartboost::setShouldPauseClickForConfirmation(true);
    Z::AdsChartboost::didPassAgeGate(false);
    f.runFor(0.1);
    EXPECT_TRUE(f.linesFrom(from).empty());
    EXPECT_TRUE(cb.isAdReady());
    EXPECT_EQ(f.state("Chartboost"), before);
    for (const auto& c : AllHandlers())
        EXPECT_EQ(c.subscribers(f.hub.chartboost().delegate()), 1u) << c.event;
}

TEST(Chartboost, InitCreatesTheClientFromTheSettingsBeforeTheConfigurationLine) {
    AdsFixture f;
    // The expected id and signature are read from the same settings object as the adapter uses, so
    // the test holds when those values are changed.
    const Z::ZSettings& settings = Z::ZSettings::Instance();
    auto& cb = f.add<Z::AdsChartboost>();
    cb.Configure(true);
    const std::string id = settings.Chartboost_Id();
    // The id slots in the configuration line are empty because Configure takes just the test flag;
    // the client's id comes from the settings. InOrder lets other lines come between these.
    EXPECT_TRUE(
        InOrder(f.lines(), {"[AdsBehaviour] Init Called ",
                            "Initialize AdsChartboost Ads using Game ID " + id + " with Test Mode enabled.",
                            "Chartboost ID: " + id, "[AdsChartboost] Configure(, , True) "}));
    auto state = f.state("Chartboost");
    EXPECT_EQ(state["created"], true);
    EXPECT_EQ(state["appId"], id);
    EXPECT_EQ(state["appSignature"], settings.Chartboost_Signature());
}

TEST(Chartboost, LoadedFlagComesFromCacheAndFailureEventsOnly) {
    AdsFixture f; // caches in 0.5 s, shows for 2 s
    auto& cb = f.add<Z::AdsChartboost>();
    cb.Configure(false);
    EXPECT_FALSE(cb.isAdReady());
    cb.ShowAd(); // not loaded: nothing beyond the base line
    // A few frames give a show, had one been requested, time to appear in the client state.
    f.runFor(0.1);
    EXPECT_TRUE(f.state("Chartboost")["showing"].is_null());

    cb.LoadAd();
    // The request is counted by the client as soon as LoadAd returns, before any frame; the flag
    // follows when the cache event arrives after 0.5 s.
    EXPECT_EQ(f.state("Chartboost")["interstitials"]["Default"]["requests"], 1);
    f.runFor(1.0);
    EXPECT_TRUE(cb.isAdReady());
    cb.ShowAd();
    f.runFor(0.1);
    EXPECT_EQ(f.state("Chartboost")["showing"]["location"], "Default");
    // Together with the 0.1 s above this is 3.1 s, well past the 2 s show, so the closing events
    // have been delivered.
    f.runFor(3.0); // displayed, dismissed, closed
    EXPECT_TRUE(InOrder(f.lines(), {"Chartboost.didCacheInterstitial -- Default",
                                    "Chartboost.didDisplayInterstitial -- Default",
                                    "Chartboost.didDismissInterstitial -- Default",
                                    "Chartboost.didCloseInterstitial -- Default"}));
    EXPECT_TRUE(cb.isAdReady()); // a show does not clear it, and nothing caches again by itself
    EXPECT_EQ(f.state("Chartboost")["interstitials"]["Default"]["requests"], 1);

    // The event is forced on the client, not on the adapter, so it travels through the delegate
    // like any other. The frames after it let it be delivered before the flag is read.
    f.force("Chartboost", "interstitial", "failed");
    f.runFor(0.1);
    EXPECT_FALSE(cb.isAdReady());
    EXPECT_EQ(f.count("Chartboost.didFailToLoadInterstitial -- Default ErrorNoFill"), 1u);
}

} // namespace
