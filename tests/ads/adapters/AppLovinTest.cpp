// AppLovin: the client set-up, the event texts (only a hidden interstitial that was not also
// displayed preloads again), the interstitial shown from the client's state and the banner.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "ads/networks/AdsAppLovin.h"
#include "ads/networks/AdsAppLovinBanner.h"
#include "ads/networks/AdsAppLovinInterstitial.h"

namespace {

using adtest::AdsFixture;
using adtest::InOrder;

// Reads the preload counter kept by the simulated client, not by an adapter, so it counts requests
// that really reached the client. The JSON number converts to int on return.
int Preloads(const AdsFixture& f) { return f.state("AppLovin")["interstitial"]["preloads"]; }

TEST(AppLovin, InitSetsTheClientUpAndNamesItsObjectAsReceiver) {
    AdsFixture f;
    auto& al = f.add<Z::AdsAppLovin>();
    al.Configure("sdk-android", "sdk-ios", true);
    auto state = f.state("AppLovin");
    EXPECT_EQ(state["sdkKey"], "sdk-android");
    EXPECT_EQ(state["initialized"], true);
    EXPECT_EQ(state["testAds"], true);
    EXPECT_EQ(state["receiver"], "AdsManager (SceneObject)");
    // No interstitial adapter exists in this run, so the single preload comes from Configure on
    // the main adapter itself.
    EXPECT_EQ(Preloads(f), 1);
    EXPECT_TRUE(InOrder(f.lines(), {"[AdsBehaviour] Init Called ", "[AdAppLovin] Init ()",
                                    "[AdAppLovin] Configure(sdk-android, sdk-ios, True) "}));
}

TEST(AppLovin, EventTextsPreloadOnlyAfterAHiddenInterstitial) {
    struct TextCase {
        const char* text;
        int preloads; // added by the text
    };
    // The marker words are found anywhere inside the text, as "onHIDDENINTERevent" shows.
    // DISPLAYEDINTER in the same text suppresses the preload whether it stands before or after
    // HIDDENINTER.
    const std::vector<TextCase> cases = {
        {"HIDDENINTER", 1},
        {"onHIDDENINTERevent", 1},
        {"DISPLAYEDINTER", 0},
        {"DISPLAYEDINTER,HIDDENINTER", 0},
        {"HIDDENINTER DISPLAYEDINTER", 0},
        {"LOADEDINTER", 0},
        {"LOADINTERFAILED", 0},
        {"LOADEDBANNER", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh run for each text, so no preload or pending client event carries over from the
        // row before.
        AdsFixture f;
        auto& al = f.add<Z::AdsAppLovin>();
        al.Configure("sdk", "", false);
        // Configure has already preloaded once, so the effect of a text is the difference from
        // this count: for "HIDDENINTER" the counter goes from 1 to 2, for "LOADEDINTER" it stays
        // at 1.
        const int before = Preloads(f);
        // The client names the receiver and the method, and hands over the text.
        adtest::CallByName(al, "onAppLovinEventReceived", c.text);
        EXPECT_EQ(Preloads(f) - before, c.preloads);
    }
}

TEST(AppLovin, ClientTextsReachTheReceiverAndAClosedInterstitialIsReplaced) {
    AdsFixture f; // preloads in 0.5 s, shows for 2 s
    auto& al = f.add<Z::AdsAppLovin>();
    auto& inter = f.add<Z::AdsAppLovinInterstitial>();
    auto& banner = f.add<Z::AdsAppLovinBanner>();
    al.Configure("sdk", "", false);
    inter.Configure(false);
    banner.Configure(false);
    // The banner is passed first and the interstitial second; the two getters below check that
    // each ended up in its own place.
    al.ConfigureListener(&banner, &inter);
    EXPECT_EQ(al.Banner().get(), &banner);
    EXPECT_EQ(al.Interstitial().get(), &inter);

    // No frame has run since Configure, so the preload it requested is still pending. ShowAd then
    // logs the refusal and shows nothing.
    EXPECT_FALSE(inter.isAdReady());
    inter.ShowAd();
    EXPECT_EQ(f.count("Applovin Advertisment not ready"), 1u);
    f.runFor(1.0);
    EXPECT_TRUE(inter.isAdReady());
    inter.ShowAd();
    EXPECT_EQ(f.state("AppLovin")["interstitial"]["showing"], true);
    EXPECT_FALSE(inter.isAdReady());
    // The 2 s show ends within these 2.5 s. The counter reads 2: one preload from Configure and
    // one from the hidden text.
    f.runFor(2.5); // "DISPLAYEDINTER", then "HIDDENINTER" and a new preload
    EXPECT_EQ(Preloads(f), 2);
    // The replacement was requested near the end of the show and needs its own 0.5 s, so readiness
    // is checked after another full second.
    f.runFor(1.0);
    EXPECT_TRUE(inter.isAdReady());
}

TEST(AppLovin, AFailedPreloadLeavesTheInterstitialUnavailable) {
    // With a rate of 0.0 the preload made by Configure fails instead of filling.
    AdsFixture f(adtest::Uniform(0.0));
    auto& al = f.add<Z::AdsAppLovin>();
    auto& inter = f.add<Z::AdsAppLovinInterstitial>();
    al.Configure("sdk", "", false);
    // Five seconds are ten times the 0.5 s latency, so a retry after the failure would have raised
    // the counter above 1.
    f.runFor(5.0); // "LOADINTERFAILED": no retry
    EXPECT_EQ(Preloads(f), 1);
    inter.LoadAd(); // requests nothing
    EXPECT_EQ(Preloads(f), 1);
    EXPECT_FALSE(inter.isAdReady());
    inter.ShowAd();
    EXPECT_EQ(f.count("Applovin Advertisment not ready"), 1u);
}

TEST(AppLovin, AddedAdaptersConfigureThemselvesAndRunInitTwice) {
    AdsFixture f;
    size_t from = f.mark();
    f.add<Z::AdsAppLovinInterstitial>();
    // The list is compared whole, so an extra line fails the test too. The pair of Init lines
    // stands on both sides of the configuration line: adding the adapter is enough to run
    // Configure, and Init runs twice.
    EXPECT_EQ(f.linesFrom(from), (std::vector<std::string>{
                                     "[AdsBehaviour] Constructor Called ",
                                     "[AdsBehaviour] Init Called ",
                                     "[AdsAppLovinInterstitial] Init ()",
                                     "[AdsAppLovinInterstitial] Configure(, , False) ",
                                     "[AdsBehaviour] Init Called ",
                                     "[AdsAppLovinInterstitial] Init ()",
                                 }));
    from = f.mark();
    f.add<Z::AdsAppLovinBanner>();
    // The banner writes no Init line of its own, so its second Init shows just as the base class
    // line.
    EXPECT_EQ(f.linesFrom(from), (std::vector<std::string>{
                                     "[AdsBehaviour] Constructor Called ",
                                     "[AdsBehaviour] Init Called ",
                                     "[AdApplovinBanner] Configure(, , False) ",
                                     "[AdsBehaviour] Init Called ",
                                 }));
}

TEST(AppLovin, BannerIsAlwaysReadyAndShowsAtTheTopLeft) {
    AdsFixture f;
    f.add<Z::AdsAppLovin>().Configure("sdk", "", false);
    auto& banner = f.add<Z::AdsAppLovinBanner>();
    banner.Configure(false);
    size_t from = f.mark();
    EXPECT_TRUE(banner.isAdReady()); // before the client loaded anything
    banner.HideAd();                 // nothing shown: still logs and asks the client
    EXPECT_EQ(f.linesFrom(from),
              (std::vector<std::string>{"[AdsBehaviour] isAdReady Called ", "[AdsBehaviour] HideAd Called ",
                                        "[ApplovinBanner]-> hide ()"}));
    EXPECT_EQ(f.state("AppLovin")["banner"]["shown"], false);

    banner.ShowAd();
    EXPECT_EQ(f.count("[ApplovinBanner]-> show ()"), 1u);
    // The on-screen state is read after a second of frames, which gives the banner time to load.
    // The hide further down shows in the state at once, with no frame between.
    f.runFor(1.0);
    auto state = f.state("AppLovin")["banner"];
    EXPECT_EQ(state["onScreen"], true);
    EXPECT_EQ(state["x"], "left");
    EXPECT_EQ(state["y"], "top");
    banner.HideAd();
    EXPECT_EQ(f.state("AppLovin")["banner"]["onScreen"], false);
}

} // namespace
