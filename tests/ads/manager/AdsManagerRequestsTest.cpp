// The ads manager's answers to requests: the two interstitial orders and their alternation,
// Chartboost with its fallback, what the ads switch stops, and the three dispatch tables.
#include "ManagerFixture.h"
#include "ads/AdsAdMobInterstitial.h"
#include "ads/AdsAdMobNativeSmall.h"
#include "ads/networks/AdsChartboost.h"
#include "ads/networks/AdsPelta.h"

namespace {

using namespace adsmanagertest;

// The full-screen ad on screen now, by network; "" when none.
std::string Shown(const ManagerFixture& f) {
    // Names are joined with "+" in a fixed order, so two ads up at once read as "Pelta+AdMob". A
    // test that expects one bare name therefore also proves that no other network of the four is
    // showing.
    std::string shown;
    auto add = [&](bool on, const char* name) {
        if (on) shown += shown.empty() ? name : std::string("+") + name;
    };
    add(f.peltaShowing(), "Pelta");
    add(f.adMobInterstitialShowing(), "AdMob");
    add(f.chartboostShowing(), "Chartboost");
    add(f.appLovinInterstitialShowing(), "AppLovin");
    return shown;
}

// Loads and shows take 0.1 s, so after a second everything shown has closed and reloaded.
sc::AdNetworkSettings Quick() { return Uniform(1.0, 0.1, 0.1); }

// Only the listed interstitial networks fill.
sc::AdNetworkSettings Filling(std::initializer_list<const char*> networks) {
    // The base settings have a fill rate of 0, so a network left out of the list never becomes
    // ready. An empty list gives a run in which nothing fills.
    sc::AdNetworkSettings settings = Uniform(0.0, 0.1, 0.1);
    for (const char* network : networks)
        settings.set(network, "interstitial", {.fillRate = 1.0, .latencySeconds = 0.1, .showSeconds = 0.1});
    return settings;
}

TEST(AdsManagerInterstitial, AlternatesStartingWithTheFirstOrder) {
    ManagerFixture f(Quick());
    // The first call makes the manager and runs its Init. Without it the following second would
    // pass with no manager there to ask for ads.
    f.manager();
    f.runFor(1.0);
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        f.manager().ShowInterstitial();
        // Read before any frame runs, because a show lasts only 0.1 s.
        shown.push_back(Shown(f));
        // This second lets the ad close and the network load again. Without it the third call
        // would not find Pelta ready, and Shown could still name the previous ad.
        f.runFor(1.0);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Pelta", "AdMob", "Pelta"}));
}

TEST(AdsManagerInterstitial, TheAlternationMovesOnEvenWhenNothingWasShown) {
    ManagerFixture f(NoFill());
    f.manager();
    f.runFor(1.0);
    f.manager().ShowInterstitial(); // first order: nothing ready
    EXPECT_EQ(Shown(f), "");
    // Now only AdMob and Pelta are ready; the next call uses the second order.
    ASSERT_EQ(f.hub.forceEvent("AdMob", "interstitial", "loaded"), "");
    // An empty answer is required from both forced events. Any other text stops the test here, and
    // the assertion prints it.
    ASSERT_EQ(f.hub.forceEvent("Pelta", "interstitial", "loaded"), "");
    f.run.frame();
    f.manager().ShowInterstitial();
    // Both networks are ready, so the first order would have shown Pelta. AdMob proves that the
    // earlier call moved the alternation although it showed nothing.
    EXPECT_EQ(Shown(f), "AdMob");
}

TEST(AdsManagerInterstitial, WhileAdsAreOffTheAlternationDoesNotMove) {
    ManagerFixture f(Quick());
    f.manager();
    f.runFor(1.0);
    f.manager().SetEnableAds(false);
    f.manager().ShowInterstitial();
    // The networks have loaded by now, so the empty result comes from the switch and not from a
    // missing ad. Had this call moved the alternation, the next one would show AdMob.
    EXPECT_EQ(Shown(f), "");
    f.manager().SetEnableAds(true);
    f.manager().ShowInterstitial();
    EXPECT_EQ(Shown(f), "Pelta"); // still the first order
}

// One readiness situation with the winner expected from each order. The settings are held as a
// function, so each run builds its own inside the test body.
struct OrderCase {
    const char* name;
    std::function<sc::AdNetworkSettings()> settings;
    const char* first;  // shown by ShowInterstitial1
    const char* second; // shown by ShowInterstitial2
};

class InterstitialOrders : public ::testing::TestWithParam<OrderCase> {};

TEST_P(InterstitialOrders, TheFirstReadyNetworkOfEachOrderShows) {
    // Each order gets a fresh run, because the ad shown by the first order would still be up and
    // used when the second is asked.
    for (int order = 1; order <= 2; ++order) {
        ManagerFixture f(GetParam().settings());
        f.manager();
        f.runFor(1.0);
        // The mark is the number of log lines so far, so linesFrom(from) later returns only what
        // the call itself logged.
        const size_t from = f.mark();
        if (order == 1)
            f.manager().ShowInterstitial1();
        else
            f.manager().ShowInterstitial2();
        EXPECT_EQ(Shown(f), order == 1 ? GetParam().first : GetParam().second) << "order " << order;
        if (Shown(f).empty()) {
            EXPECT_TRUE(f.linesFrom(from).empty()) << "nothing ready: nothing is logged";
        }
    }
}

// Together the rows pin down both sequences by removing networks from the front. The first order
// is Pelta, AdMob, Chartboost, AppLovin; the second is AdMob, Pelta, Chartboost, AppLovin. They
// differ only in their first two places, so the expected names differ only when both Pelta and
// AdMob are ready.
INSTANTIATE_TEST_SUITE_P(Readiness, InterstitialOrders,
                         ::testing::Values(OrderCase{"AllReady", Quick, "Pelta", "AdMob"},
                                           OrderCase{"NoPelta",
                                                     [] {
                                                         return Filling({"AdMob", "Chartboost", "AppLovin"});
                                                     },
                                                     "AdMob", "AdMob"},
                                           OrderCase{"NoAdMob",
                                                     [] {
                                                         // Without AdMob the second order moves on to Pelta,
                                                         // ahead of Chartboost and AppLovin, which are ready
                                                         // too.
                                                         return Filling({"Pelta", "Chartboost", "AppLovin"});
                                                     },
                                                     "Pelta", "Pelta"},
                                           OrderCase{"ChartboostAndAppLovin",
                                                     [] {
                                                         return Filling({"Chartboost", "AppLovin"});
                                                     },
                                                     "Chartboost", "Chartboost"},
                                           OrderCase{"AppLovinOnly", [] { return Filling({"AppLovin"}); },
                                                     "AppLovin", "AppLovin"},
                                           OrderCase{"NothingReady", [] { return Filling({}); }, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The orders ask the Chartboost client whether it holds an interstitial, not the adapter's
// loaded flag; the two part ways after a show (the flag stays set) and on a failure report
// for another request (the flag drops while the cached ad is still there).
TEST(AdsManagerInterstitial, ChartboostIsAskedOfItsClientWhenTheAdapterFlagDisagrees) {
    // Pelta and AdMob come before Chartboost in both orders, so they must stay empty for the
    // Chartboost check to decide the outcome.
    ManagerFixture f(Filling({"Chartboost", "AppLovin"}));
    f.manager();
    f.runFor(1.0);
    auto& adapter = f.adapter<Z::AdsChartboost>();
    sc::ChartboostClient& client = f.hub.chartboost();

    f.manager().ShowInterstitial1();
    EXPECT_EQ(Shown(f), "Chartboost");
    f.runFor(1.0);
    ASSERT_TRUE(adapter.isAdReady()) << "a show leaves the flag set";
    ASSERT_FALSE(client.hasInterstitial("Default")) << "the show used the cached ad";
    // The flag says ready and the client says empty. An order that trusted the flag would stop at
    // Chartboost; asking the client sends it on to AppLovin.
    f.manager().ShowInterstitial2();
    EXPECT_EQ(Shown(f), "AppLovin");
    f.runFor(1.0);

    // The cache is refilled through the client itself, and half a second is ample for the 0.1 s
    // load.
    client.cacheInterstitial("Default");
    f.runFor(0.5);
    // The failure is raised by hand on the delegate, so the adapter hears of it and drops its flag
    // while the client keeps the ad it has just cached.
    client.delegate().didFailToLoadInterstitial.raise("Default", "Internal");
    ASSERT_FALSE(adapter.isAdReady());
    ASSERT_TRUE(client.hasInterstitial("Default"));
    // This is the opposite disagreement: flag down, ad present. Trusting the flag would pass over
    // Chartboost, so its appearance shows again that the client is asked.
    f.manager().ShowInterstitial1();
    EXPECT_EQ(Shown(f), "Chartboost");
}

TEST(AdsManagerAdsOff, OperationsThatCheckTheSwitchShowAndHideNothing) {
    ManagerFixture f(Quick());
    f.manager();
    f.runFor(1.0);
    f.manager().ShowNativeSmall(true);
    // The visibility is recorded here and compared at the end, so the test checks that nothing
    // changed while ads were off without fixing what the value must be.
    const bool nativeVisible = f.adMobNativeVisible();
    f.manager().SetEnableAds(false);

    const size_t from = f.mark();
    Z::AdsManager& m = f.manager();
    // Showing and hiding are both tried, because the switch must block a hide as well. The banner
    // has to stay as Init left it.
    m.ShowBanner(true);
    m.ShowBanner(false);
    m.ShowNativeSmall(false);
    m.ShowInterstitial();
    m.ShowInterstitial1();
    m.ShowInterstitial2();
    m.ShowPeltaAd();
    m.ShowStartappAd();
    m.ShowAdColony();
    m.ShowAdmobInterstitial();
    // Ten calls leave a single line. The AdMob interstitial request logs its text even with ads
    // off, while the others return without logging, so the comparison is with the whole list.
    EXPECT_EQ(f.linesFrom(from), (std::vector<std::string>{"Advertisment Showing Admbob Interstitial..."}));
    EXPECT_EQ(Shown(f), "");
    EXPECT_TRUE(f.appLovinBannerShown());
    EXPECT_EQ(f.adMobNativeVisible(), nativeVisible);
}

TEST(AdsManagerAdsOff, AppLovinIsStillShownThroughItsOwnRequest) {
    ManagerFixture f(Quick());
    f.manager();
    f.runFor(1.0);
    f.manager().SetEnableAds(false);
    // Unlike the requests in the test above, this one does not consult the switch, so the ad
    // appears although ads are off.
    f.manager().ShowApplovin();
    EXPECT_EQ(Shown(f), "AppLovin");
}

// The live-like file that window runs read: over a range of seeds the first order's first
// network sometimes has no fill, and then the next ready network of the order shows.
TEST(AdsManagerInterstitial, WithTheLiveLikeFileSomeSeedsFallBackToTheOrdersSecondNetwork) {
    QuietLog settingsLog;
    const sc::AdNetworkSettings live =
        sc::AdNetworkSettings::load(sc::AdNetworksService::liveFile(), settingsLog);
    // An error while loading would mean that the seeds are not being tried against the file's own
    // settings, so the test stops here.
    ASSERT_TRUE(settingsLog.capturedTexts(sc::LogLevel::Error).empty());
    // With a fill rate of 1.0 Pelta would always be ready and the fallback counter could never
    // rise, whatever the seed.
    ASSERT_LT(live.format("Pelta", "interstitial").fillRate, 1.0);
    int first = 0, fallback = 0;
    // The settings stay the same and only the seed changes, so differences in readiness between
    // rounds come from the seeded fill draws.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ManagerFixture f(live, {}, sc::RunConfig{.seed = seed});
        f.manager();
        f.runFor(2.5); // past every interstitial's first load
        // Readiness is read before the request, because showing an ad can change it. A seed with
        // neither Pelta nor AdMob ready is counted in neither total and checks nothing.
        const bool peltaReady = f.adapter<Z::AdsPelta>().isAdReady();
        const bool adMobReady = f.adapter<Z::AdsAdMobInterstitial>().isAdReady();
        f.manager().ShowInterstitial1();
        if (peltaReady) {
            EXPECT_EQ(Shown(f), "Pelta");
            ++first;
        } else if (adMobReady) {
            EXPECT_EQ(Shown(f), "AdMob");
            ++fallback;
        }
    }
    // Both counters must have risen; otherwise one branch above was never taken and the loop
    // proved less than it seems to.
    EXPECT_GT(first, 0);
    EXPECT_GT(fallback, 0) << "no seed made the first order fall back";
}

// One combination of cache state and ads switch. The lines are only the expected start of the log,
// and cacheRequests is the network's running total for the "Default" location, including the
// request made at startup.
struct ChartboostCase {
    const char* name;
    bool cached;
    bool adsOn;
    std::vector<std::string> lines;
    const char* shown;
    int cacheRequests; // after the call
};

class ShowChartBoost : public ::testing::TestWithParam<ChartboostCase> {};

TEST_P(ShowChartBoost, ShowsACachedOneElseCachesAndFallsBackToTheSecondOrder) {
    const ChartboostCase& c = GetParam();
    // In the uncached cases the other three networks still fill, so the fallback has ads to choose
    // from and an empty screen can be put down to the switch.
    ManagerFixture f(c.cached ? Quick() : Filling({"Pelta", "AdMob", "AppLovin"}));
    f.manager();
    f.runFor(1.0);
    ASSERT_EQ(f.adapter<Z::AdsChartboost>().isAdReady(), c.cached);
    f.manager().SetEnableAds(c.adsOn);
    const size_t from = f.mark();
    f.manager().ShowChartBoost();
    std::vector<std::string> lines = f.linesFrom(from);
    // The log is cut to the expected length, so lines after the expected ones are ignored. With
    // two expected and five logged, the first two are compared; with only one logged, the sizes
    // differ and the check fails.
    lines.resize(std::min(lines.size(), c.lines.size()));
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(Shown(f), c.shown);
    EXPECT_EQ(f.chartboostRequests(), c.cacheRequests);
}

// A cached ad shows whatever the switch says. Without one, a new load is requested even with ads
// off, so the total goes from 1 at startup to 2. Only then does the switch matter: on, the second
// order shows AdMob although Pelta is ready too; off, nothing appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowChartBoost,
    ::testing::Values(
        ChartboostCase{"CachedAdsOff",
                       true,
                       false,
                       {"Showing Chartboost", "[AdsBehaviour] ShowAd Called "},
                       "Chartboost",
                       1},
        ChartboostCase{"CachedAdsOn", true, true, {"Showing Chartboost"}, "Chartboost", 1},
        ChartboostCase{"NotCachedAdsOff",
                       false,
                       false,
                       {"Chartboost Not Avaible - delegating to Others ", "[AdsBehaviour] LoadAd Called "},
                       "",
                       2},
        ChartboostCase{"NotCachedAdsOn",
                       false,
                       true,
                       {"Chartboost Not Avaible - delegating to Others ", "[AdsBehaviour] LoadAd Called ",
                        "Advertisment Showing Admbob Interstitial..."},
                       "AdMob",
                       2}),
    [](const auto& info) { return std::string(info.param.name); });

// Here the lines are the complete log of the call, not just its start as in ChartboostCase, so an
// extra line makes the case fail.
struct InterstitialDispatch {
    const char* name;
    Z::InterstitialAds value;
    std::vector<std::string> lines; // everything logged by the call
    const char* shown;
};

class ShowInterstitailAd : public ::testing::TestWithParam<InterstitialDispatch> {};

TEST_P(ShowInterstitailAd, LogsTheValueAndDispatchesByNetwork) {
    ManagerFixture f(Quick());
    f.manager();
    f.runFor(1.0);
    const size_t from = f.mark();
    f.manager().ShowInterstitailAd(GetParam().value);
    EXPECT_EQ(f.linesFrom(from), GetParam().lines);
    EXPECT_EQ(Shown(f), GetParam().shown);
}

// The trailing space is part of the logged text. The comparisons are exact, so trimming it would
// break the cases that use it.
const char* const showAd = "[AdsBehaviour] ShowAd Called ";

// Custom takes the same path as Pelta. Startapp and AdColony do reach an adapter's ShowAd, but
// Shown does not read those two networks, so their log lines are the evidence. The value nil and
// one outside the enumeration stop after the first line, and the latter is logged as its number.
INSTANTIATE_TEST_SUITE_P(
    Values, ShowInterstitailAd,
    ::testing::Values(
        InterstitialDispatch{
            "Custom", Z::InterstitialAds::Custom, {"Showing Interstiatil Ad:Custom", showAd}, "Pelta"},
        InterstitialDispatch{
            "Pelta", Z::InterstitialAds::Pelta, {"Showing Interstiatil Ad:Pelta", showAd}, "Pelta"},
        InterstitialDispatch{
            "Admob",
            Z::InterstitialAds::Admob,
            {"Showing Interstiatil Ad:Admob", "Advertisment Showing Admbob Interstitial...", showAd},
            "AdMob"},
        InterstitialDispatch{"Startapp",
                             Z::InterstitialAds::Startapp,
                             {"Showing Interstiatil Ad:Startapp", showAd, "[AdsBehaviour] LoadAd Called "},
                             ""},
        InterstitialDispatch{
            "AdColony", Z::InterstitialAds::AdColony, {"Showing Interstiatil Ad:AdColony", showAd}, ""},
        InterstitialDispatch{"charboost",
                             Z::InterstitialAds::charboost,
                             {"Showing Interstiatil Ad:charboost", "Showing Chartboost", showAd},
                             "Chartboost"},
        InterstitialDispatch{"AppLovin",
                             Z::InterstitialAds::AppLovin,
                             {"Showing Interstiatil Ad:AppLovin", showAd},
                             "AppLovin"},
        InterstitialDispatch{"nil", Z::InterstitialAds::nil, {"Showing Interstiatil Ad:nil"}, ""},
        InterstitialDispatch{
            "OutsideTheEnumeration", Z::InterstitialAds(42), {"Showing Interstiatil Ad:42"}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The three flags describe the state after the call. The last is what ShouldShowBannerWithDelay
// returns, which tells whether a waiting delayed banner may still appear.
struct BannerDispatch {
    const char* name;
    Z::BannerAds value;
    const char* line;
    bool adMobVisible;
    bool appLovinShown;
    bool delayedBannerStillAllowed;
};

class ShowBannerAd : public ::testing::TestWithParam<BannerDispatch> {};

// Starts from the state after Init with the AdMob banner arrived: AppLovin shown, AdMob
// hidden.
TEST_P(ShowBannerAd, LogsTheValueAndShowsHidesOrLeavesTheBanner) {
    ManagerFixture f;
    f.manager();
    f.runFor(1.0);
    const size_t from = f.mark();
    f.manager().ShowBannerAd(GetParam().value);
    // Only the first line is compared, since showing or hiding may log more. If nothing was
    // logged, at(0) throws and the test fails.
    EXPECT_EQ(f.linesFrom(from).at(0), GetParam().line);
    EXPECT_EQ(f.adMobBannerVisible(), GetParam().adMobVisible);
    EXPECT_EQ(f.appLovinBannerShown(), GetParam().appLovinShown);
    EXPECT_EQ(f.manager().ShouldShowBannerWithDelay(), GetParam().delayedBannerStillAllowed);
    // Startapp must leave the banners alone, so its own line is the only one allowed.
    if (GetParam().value == Z::BannerAds::Startapp) {
        EXPECT_EQ(f.linesFrom(from).size(), 1u);
    }
}

// From AppLovin shown and AdMob hidden, Admob swaps the two and Startapp changes nothing. Custom,
// hideBanner and an unknown value hide both and also withdraw the permission for a delayed banner.
INSTANTIATE_TEST_SUITE_P(
    Values, ShowBannerAd,
    ::testing::Values(
        BannerDispatch{"Admob", Z::BannerAds::Admob, "Showing Banner Ad:Admob", true, false, true},
        BannerDispatch{"Startapp", Z::BannerAds::Startapp, "Showing Banner Ad:Startapp", false, true, true},
        BannerDispatch{"Custom", Z::BannerAds::Custom, "Showing Banner Ad:Custom", false, false, false},
        BannerDispatch{"hideBanner", Z::BannerAds::hideBanner, "Showing Banner Ad:hideBanner", false, false,
                       false},
        BannerDispatch{"OutsideTheEnumeration", Z::BannerAds(9), "Showing Banner Ad:9", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct NativeDispatch {
    const char* name;
    Z::NativeAds value;
    const char* line;
    bool visible;
};

class ShowNativeAd : public ::testing::TestWithParam<NativeDispatch> {};

// Starts with the native ad arrived; the hide cases start with it shown.
TEST_P(ShowNativeAd, LogsTheValueAndShowsOrHidesTheSmallNativeAd) {
    ManagerFixture f;
    f.manager();
    f.runFor(1.0);
    // Cases that expect a hidden ad show it first, so the false they check is a real change and
    // not the starting state.
    if (!GetParam().visible) f.manager().ShowNativeSmall(true);
    const size_t from = f.mark();
    f.manager().ShowNativeAd(GetParam().value);
    EXPECT_EQ(f.linesFrom(from).at(0), GetParam().line);
    EXPECT_EQ(f.adMobNativeVisible(), GetParam().visible);
    EXPECT_TRUE(f.manager().ShouldShowNativeWithDelay()); // no immediate request touches it
}

// The three sizes lead to the same small native ad. An unknown value hides it, just as hide does.
INSTANTIATE_TEST_SUITE_P(
    Values, ShowNativeAd,
    ::testing::Values(
        NativeDispatch{"admob_small", Z::NativeAds::admob_small, "Showing Native Ad:admob_small", true},
        NativeDispatch{"admob_medium", Z::NativeAds::admob_medium, "Showing Native Ad:admob_medium", true},
        NativeDispatch{"admob_large", Z::NativeAds::admob_large, "Showing Native Ad:admob_large", true},
        NativeDispatch{"hide", Z::NativeAds::hide, "Showing Native Ad:hide", false},
        NativeDispatch{"OutsideTheEnumeration", Z::NativeAds(9), "Showing Native Ad:9", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
