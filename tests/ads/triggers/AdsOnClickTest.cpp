// Each button handler of AdsOnClick does what the ads manager operation it names does: the
// same lines and the same ad on screen as calling that operation, and toggleBanner nothing.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "../scene/AdsSceneFixture.h"
#include "ads/triggers/AdsOnClick.h"

namespace {

using adscene::CallByName;
using adscene::Fixture;

struct Outcome {
    std::vector<std::string> lines;
    nlohmann::json state;
};

// Twice, with time between for the shown ads to close and their networks to load again,
// so that the alternating interstitial's second order shows.
Outcome Play(const sc::AdNetworkSettings& settings, const std::function<void(Fixture&, AdsOnClick&)>& act) {
    Fixture f(settings);
    f.ads();
    f.runFor(1.0); // every network has loaded
    AdsOnClick& click = f.object("Buttons").addComponent<AdsOnClick>();
    size_t from = f.mark();
    for (int i = 0; i < 2; ++i) {
        act(f, click);
        f.runFor(3.0);
    }
    return {f.linesFrom(from), f.hub.stateJson()};
}

TEST(AdsOnClick, EachHandlerCallsItsOperation) {
    using Op = std::function<void(Z::AdsManager&)>;
    struct Case {
        const char* handler;
        Op op;
    };
    const std::vector<Case> cases = {
        {"PeltaAd", [](Z::AdsManager& a) { a.ShowPeltaAd(); }},
        {"admobIntersitial", [](Z::AdsManager& a) { a.ShowAdmobInterstitial(); }},
        {"GeneralIntersitial", [](Z::AdsManager& a) { a.ShowInterstitial(); }},
        {"ShowInterstitial2", [](Z::AdsManager& a) { a.ShowInterstitial2(); }},
        {"ShowAdColony", [](Z::AdsManager& a) { a.ShowAdColony(); }},
        {"ShowStartAppAd", [](Z::AdsManager& a) { a.ShowStartappAd(); }},
        {"ShowChartboost", [](Z::AdsManager& a) { a.ShowChartBoost(); }},
        {"ShowAppLovinInterstitial", [](Z::AdsManager& a) { a.ShowApplovin(); }},
        {"ShowBanner", [](Z::AdsManager& a) { a.ShowBanner(true); }},
        {"HideBanner", [](Z::AdsManager& a) { a.ShowBanner(false); }},
        {"ShowNativeSmall", [](Z::AdsManager& a) { a.ShowNativeSmall(true); }},
        {"HideNativeSmall", [](Z::AdsManager& a) { a.ShowNativeSmall(false); }},
    };
    // Everything fills; and the same without an AdMob interstitial, so that asking AdMob
    // directly and the order that starts with AdMob differ.
    sc::AdNetworkSettings noAdMob = adscene::Uniform();
    noAdMob.set("AdMob", "interstitial", {.fillRate = 0.0, .latencySeconds = 0.5});
    const std::vector<sc::AdNetworkSettings> settings = {adscene::Uniform(), noAdMob};

    std::set<std::vector<std::string>> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        std::vector<std::string> trace;
        for (const auto& s : settings) {
            Outcome clicked = Play(s, [&](Fixture&, AdsOnClick& click) { CallByName(click, c.handler); });
            Outcome called = Play(s, [&](Fixture& f, AdsOnClick&) { c.op(f.ads()); });
            EXPECT_FALSE(clicked.lines.empty());
            EXPECT_EQ(clicked.lines, called.lines);
            EXPECT_EQ(clicked.state, called.state);
            trace.insert(trace.end(), clicked.lines.begin(), clicked.lines.end());
            trace.push_back(clicked.state.dump());
        }
        EXPECT_TRUE(seen.insert(trace).second);
    }
    // Every operation leaves its own trace (lines and what the networks show), so a handler
    // wired to the wrong one shows.
    EXPECT_EQ(seen.size(), cases.size());
}

TEST(AdsOnClick, ToggleBannerChangesNothing) {
    Outcome toggled =
        Play(adscene::Uniform(), [](Fixture&, AdsOnClick& click) { CallByName(click, "toggleBanner"); });
    Outcome idle = Play(adscene::Uniform(), [](Fixture&, AdsOnClick&) {});
    EXPECT_TRUE(toggled.lines.empty());
    EXPECT_EQ(toggled.state, idle.state);
}

} // namespace
