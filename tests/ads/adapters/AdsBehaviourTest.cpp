// The adapter contract: the base behaviour and its log switch, configuration lines of every
// adapter, and the names of the request enumerations.
#include <gtest/gtest.h>

#include <functional>

#include "AdsFixture.h"
#include "ads/AdsAdMobBanner.h"
#include "ads/AdsAdMobInterstitial.h"
#include "ads/AdsAdMobNativeSmall.h"
#include "ads/AdsBehaviour.h"
#include "ads/AdsEnumName.h"
#include "ads/BannerAds.h"
#include "ads/BannerPosition.h"
#include "ads/InterstitalAdOrientation.h"
#include "ads/InterstitialAds.h"
#include "ads/NativeAds.h"
#include "ads/networks/AdsAdColony.h"
#include "ads/networks/AdsAppLovin.h"
#include "ads/networks/AdsAppLovinBanner.h"
#include "ads/networks/AdsAppLovinInterstitial.h"
#include "ads/networks/AdsChartboost.h"
#include "ads/networks/AdsPelta.h"
#include "ads/networks/AdsStratApp.h"
#include "platform/core/TypeInfo.h"

namespace {

using adtest::AdsFixture;
using adtest::InOrder;

// The base class as an adapter that overrides nothing, with Init reachable.
struct BareAdapter : Z::AdsBehaviour {
    // Counts passes through the override below, which shows that the base calls Init virtually and
    // how often.
    int ownInits = 0;
    void CallInit() { Init(); }
    void Init() override {
        AdsBehaviour::Init();
        ++ownInits; // an adapter's own set-up, after the base
    }
};

TEST(AdsBehaviour, BaseOperationsLogAndAnswerReady) {
    AdsFixture f;
    auto& a = f.add<BareAdapter>();
    EXPECT_EQ(f.count("[AdsBehaviour] Constructor Called "), 1u);
    // The calls go through the interface, as a caller that knows no concrete adapter would make
    // them.
    Z::IAds& ads = a;
    // The mark is taken after the constructor's line, so the comparison below covers just the four
    // calls. It compares the whole list, so an extra or missing line fails as well.
    size_t from = f.mark();
    ads.LoadAd();
    ads.ShowAd();
    ads.HideAd();
    EXPECT_TRUE(ads.isAdReady());
    EXPECT_EQ(f.linesFrom(from), (std::vector<std::string>{
                                     "[AdsBehaviour] LoadAd Called ", "[AdsBehaviour] ShowAd Called ",
                                     "[AdsBehaviour] HideAd Called ", "[AdsBehaviour] isAdReady Called "}));
}

TEST(AdsBehaviour, LogSwitchSilencesTheBaseButNotTheNotConfiguredLine) {
    AdsFixture f;
    auto& a = f.add<BareAdapter>();
    // The switch is a plain field read at the time of each call, so it can be turned on and off on
    // a live adapter, as this test does.
    a._logEnabled = false;
    size_t from = f.mark();
    a.LoadAd();
    a.ShowAd();
    a.HideAd();
    EXPECT_TRUE(a.isAdReady());
    a.CallInit(); // unconfigured
    // One line for five calls: the four operations and Init's own line are silent, while the
    // warning about the missing configuration ignores the switch.
    EXPECT_EQ(f.linesFrom(from), std::vector<std::string>{"[AdsBehaiour] is not configured"});
    EXPECT_EQ(a.ownInits, 1); // the adapter's own set-up still ran

    // With the switch back on, the same unconfigured Init logs two lines, its own first and then
    // the warning.
    a._logEnabled = true;
    from = f.mark();
    a.CallInit();
    EXPECT_EQ(f.linesFrom(from),
              (std::vector<std::string>{"[AdsBehaviour] Init Called ", "[AdsBehaiour] is not configured"}));
}

// Configure may be called again: the new values replace the old ones and Init runs once more, so
// an adapter's Init has to cope with being repeated.
TEST(AdsBehaviour, ConfigureStoresTheValuesAndRunsInitEveryTime) {
    AdsFixture f;
    auto& a = f.add<BareAdapter>();
    EXPECT_FALSE(a.IsConfigured());
    a.Configure("android", "ios", true);
    EXPECT_TRUE(a.IsConfigured());
    EXPECT_EQ(a.AndroidGameId(), "android");
    EXPECT_EQ(a.IosGameId(), "ios");
    EXPECT_TRUE(a.TestMode());
    a.Configure("b", "c", false);
    // One for each Configure call; nothing else in this test runs Init.
    EXPECT_EQ(a.ownInits, 2);
    EXPECT_FALSE(a.TestMode());
    // Init logs this line when it finds the adapter unconfigured. A count of zero therefore shows
    // that Configure marks the adapter configured before it calls Init, an order that must be
    // kept.
    EXPECT_EQ(f.count("[AdsBehaiour] is not configured"), 0u);
}

// Each adapter's configuration entry point, and the line it ends with (after Init's lines).
struct ConfigureCase {
    const char* name;
    // A function rather than a list of arguments, because the signatures differ: some adapters
    // take two ids and a flag, some only the flag, and others add zones or an orientation.
    std::function<void(AdsFixture&)> configure;
    // Compared whole, so the space at the end counts. The flag is written as True or False, and an
    // adapter configured without ids leaves their places empty, as in "Configure(, , True) ".
    const char* line;
};

TEST(AdsBehaviour, EveryAdapterLogsItsConfigurationAfterItsInit) {
    const std::vector<ConfigureCase> cases = {
        {"AdMob banner", [](AdsFixture& f) { f.add<Z::AdsAdMobBanner>().Configure("b1", "b2", true); },
         "[AdsAdMobBanner] Configure(b1, b2, True) "},
        {"AdMob interstitial",
         [](AdsFixture& f) { f.add<Z::AdsAdMobInterstitial>().Configure("i1", "i2", false); },
         "[AdsAdMobInterstitial] Configure(i1, i2, False) "},
        {"AdMob native", [](AdsFixture& f) { f.add<Z::AdsAdMobNativeSmall>().Configure("n1", "n2", false); },
         "[AdsAdMobNativeSmall] Configure(n1, n2, False) "},
        {"Pelta", [](AdsFixture& f) { f.add<Z::AdsPelta>().Configure("p1", "p2", true); },
         "[AdsPelta] Configure(p1, p2, True) "},
        {"AppLovin", [](AdsFixture& f) { f.add<Z::AdsAppLovin>().Configure("k1", "k2", false); },
         "[AdAppLovin] Configure(k1, k2, False) "},
        {"AppLovin interstitial", [](AdsFixture& f) { f.add<Z::AdsAppLovinInterstitial>().Configure(true); },
         "[AdsAppLovinInterstitial] Configure(, , True) "},
        {"AppLovin banner", [](AdsFixture& f) { f.add<Z::AdsAppLovinBanner>().Configure(true); },
         "[AdApplovinBanner] Configure(, , True) "},
        {"AdColony",
         [](AdsFixture& f) { f.add<Z::AdsAdColony>().Configure("c1", "c2", false, "zone1", "zone2"); },
         "[AdsAdColony] Configure(c1, c2, False) "},
        {"StartApp",
         [](AdsFixture& f) {
             // The orientation is an extra argument that does not show in the expected line, which
             // holds only the ids and the flag.
             f.add<Z::AdsStratApp>().Configure(
                 "s1", "s2", true, Z::InterstitalAdOrientation::InterstitalAdOrientationLandscape);
         },
         "[AdsStratApp] Configure(s1, s2, True) "},
        {"Chartboost", [](AdsFixture& f) { f.add<Z::AdsChartboost>().Configure(false); },
         "[AdsChartboost] Configure(, , False) "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new run for each case, so the last line and the counts belong to this adapter alone.
        AdsFixture f;
        c.configure(f);
        auto all = f.lines();
        // Taking the last element of an empty vector is undefined, so an adapter that logged
        // nothing must stop the test here.
        ASSERT_FALSE(all.empty());
        // Being the very last line is what proves the order: whatever an adapter logs in its Init,
        // such as instantiating a view or sending the first request, comes before it.
        EXPECT_EQ(all.back(), c.line);
        EXPECT_TRUE(InOrder(all, {"[AdsBehaviour] Init Called ", c.line}));
        EXPECT_EQ(f.count("[AdsBehaiour] is not configured"), 0u);
    }
}

// The lookup uses the short name, while the entry it finds carries the namespace, so "AdsPelta"
// gives "Z.AdsPelta".
TEST(AdsBehaviour, AdaptersAreRegisteredUnderTheirFullNames) {
    for (const char* name : {"AdsAdMobBanner", "AdsAdMobInterstitial", "AdsAdMobNativeSmall", "AdsPelta",
                             "AdsAppLovin", "AdsAppLovinInterstitial", "AdsAppLovinBanner", "AdsAdColony",
                             "AdsStratApp", "AdsChartboost", "AnalyticsFireBase"}) {
        const sc::TypeInfo* t = sc::TypeRegistry::instance().find(name);
        // Fatal, because the checks after it read through the pointer.
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->fullName, std::string("Z.") + name);
        EXPECT_TRUE(t->create) << name;
    }
    // The contract's switch is a field of every adapter, and StartApp's orientation a scene value.
    const sc::TypeInfo* startApp = sc::TypeRegistry::instance().find("AdsStratApp");
    // The pointer needs no check of its own: the loop above has already found this name or ended
    // the test. The switch is set on the bare adapter too, so it belongs to the base, and finding
    // it here shows that a type's fields include inherited ones.
    EXPECT_NE(startApp->fields.find("_logEnabled"), nullptr);
    EXPECT_NE(startApp->fields.find("m_Orientation"), nullptr);
}

// Takes the full table of an enumeration as number and name pairs, plus one number that has no
// name.
template <class E> void ExpectNames(const std::vector<std::pair<int, const char*>>& expected, int outside) {
    for (const auto& [value, name] : expected) EXPECT_EQ(Z::AdsEnumName(E(value)), name);
    // A number outside the table comes back as its decimal text instead of failing, so 9 gives
    // "9".
    EXPECT_EQ(Z::AdsEnumName(E(outside)), std::to_string(outside));
    // Without this, an enumerator added to the name table but not to the expected list would go
    // unnoticed.
    EXPECT_EQ(std::size(sc::EnumNames<E>::values), expected.size());
}

TEST(AdsEnumerations, NamesAsLoggedAndOutsideValuesInDecimal) {
    // The numbers are written out beside the names, so reordering the enumerators fails here even
    // if each keeps its name.
    ExpectNames<Z::InterstitialAds>({{0, "Custom"},
                                     {1, "Pelta"},
                                     {2, "Admob"},
                                     {3, "Startapp"},
                                     {4, "AdColony"},
                                     {5, "charboost"},
                                     {6, "AppLovin"},
                                     {7, "nil"}},
                                    9);
    // The outside value is negative here, so the sign must survive as well: the text is "-1".
    ExpectNames<Z::BannerAds>({{0, "Admob"}, {1, "Startapp"}, {2, "Custom"}, {3, "hideBanner"}}, -1);
    ExpectNames<Z::NativeAds>({{0, "admob_small"}, {1, "admob_medium"}, {2, "admob_large"}, {3, "hide"}}, 4);
    ExpectNames<Z::BannerPosition>({{0, "top"}, {1, "bottom"}}, 2);
    ExpectNames<Z::InterstitalAdOrientation>({{0, "InterstitalAdOrientationPortrait"},
                                              {1, "InterstitalAdOrientationLandscape"},
                                              {2, "InterstitalAdOrientationAutoRotation"}},
                                             3);
}

} // namespace
