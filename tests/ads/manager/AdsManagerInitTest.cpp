// The ads manager's set-up: the order in which the adapters are made and configured, the
// persisted ads switch, and which banner network the manager shows.
#include <filesystem>

#include "ManagerFixture.h"
#include "ads/AdsAdMobBanner.h"
#include "ads/ZSettings.h"
#include "ads/networks/AdsAppLovin.h"
#include "ads/networks/AdsAppLovinBanner.h"
#include "ads/networks/AdsAppLovinInterstitial.h"
#include "ads/rewarded/RewardedVideoManager.h"

namespace {

using namespace adsmanagertest;

// Builds the configuration line as an adapter logs it, with the test flag off. The space at the
// end is part of the text and the comparisons are exact: ConfigureLine("[AdsChartboost]", "", "")
// gives "[AdsChartboost] Configure(, , False) ".
std::string ConfigureLine(const std::string& tag, const std::string& android, const std::string& ios) {
    return tag + " Configure(" + android + ", " + ios + ", False) ";
}

TEST(AdsManagerInit, ConfiguresEveryAdapterInOrderThenShowsTheBannerAndStartsRewardedVideo) {
    ManagerFixture f;
    // The first access makes the manager and runs its whole set-up, so the log and the client
    // states are read after this line. No frame runs in this test; everything checked below
    // happened during that one call.
    Z::AdsManager& manager = f.manager();
    const Z::ZSettings& s = Z::ZSettings::Instance();

    std::vector<std::string> configureLines;
    for (const auto& line : f.lines())
        if (line.find(" Configure(") != std::string::npos) configureLines.push_back(line);
    // The AppLovin interstitial and banner configure themselves once when they are added
    // (with empty ids), then the manager configures them with the test flag.
    const std::vector<std::string> expected = {
        ConfigureLine("[AdsAdMobNativeSmall]", s.Admob_Native_Small_Android, s.Admob_Native_Small_iOS),
        ConfigureLine("[AdsAdMobBanner]", s.AdMobBannerId_Android, s.AdMobBannerId_iOS),
        ConfigureLine("[AdsPelta]", s.PeltaAppId_Android, s.PeltaAppId_iOS),
        ConfigureLine("[AdAppLovin]", s.ApplovinSDKkey_Android, s.ApplovinSDKkey_iOS),
        ConfigureLine("[AdsAppLovinInterstitial]", "", ""),
        ConfigureLine("[AdsAppLovinInterstitial]", "", ""),
        ConfigureLine("[AdApplovinBanner]", "", ""),
        ConfigureLine("[AdApplovinBanner]", "", ""),
        ConfigureLine("[AdsAdColony]", s.ADColonyAppId_Android, s.ADColonyAppId_iOS),
        ConfigureLine("[AdsStratApp]", s.StartAppId_Android, s.StartAppId_iOS),
        ConfigureLine("[AdsAdMobInterstitial]", s.AdMobInterstitialId_Android, s.AdMobInterstitialId_iOS),
        ConfigureLine("[AdsChartboost]", "", ""),
        ConfigureLine("[AdPeltaRewarded]", s.PeltaAppId_Android, s.PeltaAppId_iOS),
        ConfigureLine("[AdAdMobRewarded]", s.AdMobRewardedVideoId_Android, s.AdMobRewardedVideoId_iOS),
    };
    // Compares the complete list, so a missing, repeated or swapped adapter fails. InOrder would
    // let an extra configuration pass.
    EXPECT_EQ(configureLines, expected);

    // After the adapters: the first Chartboost cache, the banner, the rewarded videos, and
    // only then the singleton's own line.
    EXPECT_TRUE(InOrder(f.lines(),
                        {"[Singleton] Init Called of: New Object", ConfigureLine("[AdsChartboost]", "", ""),
                         "[AdsBehaviour] LoadAd Called ", "[ApplovinBanner]-> hide ()",
                         "[AdmobBanner]-> hide ()", "Admob banner not avaible, showing applovin banner",
                         "[ApplovinBanner]-> show ()", "[RewardedVideoManager] Created",
                         ConfigureLine("[AdPeltaRewarded]", s.PeltaAppId_Android, s.PeltaAppId_iOS),
                         "[Singleton] An instance of Z.AdsManager is needed in the scene, so "
                         "'(singleton) Z.AdsManager (SceneObject)' was created and marked to "
                         "survive scene loads."}));

    // Everything lives on the manager's own object, in the order it was added.
    std::vector<std::string> types;
    const sc::SceneObject& object = manager.object();
    for (size_t i = 0; i < object.componentCount(); ++i)
        types.push_back(object.componentAt(i).type().fullName);
    // Fifteen components against fourteen configuration lines: the manager, the play-time hook and
    // the rewarded video manager log none, and the AppLovin interstitial and banner log two each,
    // so 15 - 3 + 2 = 14.
    EXPECT_EQ(types, (std::vector<std::string>{
                         "Z.AdsManager", "Z.AdsAdMobNativeSmall", "Z.AdsAdMobBanner", "Z.AdsPelta",
                         "Z.AdsAppLovin", "Z.AdsAppLovinInterstitial", "Z.AdsAppLovinBanner", "Z.AdsAdColony",
                         "Z.AdsStratApp", "Z.AdsAdMobInterstitial", "Z.AdsChartboost", "Z.AnalyticsFireBase",
                         "RewardedVideoManager", "AdPeltaRewarded", "AdAdMobRewarded"}));

    // The AppLovin listener got the banner first, then the interstitial.
    auto& appLovin = f.adapter<Z::AdsAppLovin>();
    EXPECT_EQ(appLovin.Banner().get(), &f.adapter<Z::AdsAppLovinBanner>());
    EXPECT_EQ(appLovin.Interstitial().get(), &f.adapter<Z::AdsAppLovinInterstitial>());
    // The single request comes from the LoadAd that follows the Chartboost configuration.
    EXPECT_EQ(f.chartboostRequests(), 1);
    EXPECT_EQ(manager.RewardedAdsManager().get(), &f.adapter<RewardedVideoManager>());
    // Every AdMob ad started loading at once.
    nlohmann::json adMob = f.state("AdMob");
    // The counters are already 1 with no frame run, so the loads are requested during the set-up
    // and not on a later update.
    EXPECT_EQ(adMob["banners"][0]["requests"], 1);
    EXPECT_EQ(adMob["natives"][0]["requests"], 1);
    EXPECT_EQ(adMob["interstitials"][0]["requests"], 1);
    EXPECT_EQ(adMob["rewarded"]["requests"], 1);
    EXPECT_TRUE(f.state("Pelta")["initialized"].get<bool>());
}

TEST(AdsManagerInit, InitRunsOnceAndLaterReadsReturnTheSameManager) {
    ManagerFixture f;
    Z::AdsManager* first = &f.manager();
    f.runFor(0.5);
    EXPECT_EQ(&f.manager(), first);
    // The same pointer alone would not show a second Init on the same object. The creation line
    // and the number of banner adapters would both grow if it ran again.
    EXPECT_EQ(f.count("[RewardedVideoManager] Created"), 1u);
    EXPECT_EQ(f.run.world().findAll<Z::AdsAdMobBanner>().size(), 1u);
}

// One stored value and the switch expected from it. The name also becomes part of the test's name,
// so it has to consist of letters and digits.
struct StoredSwitch {
    const char* name;
    // Writes the value into the preferences; left empty, the key stays absent.
    std::function<void(sc::PreferenceStore&)> store;
    bool expected;
};

class AdsSwitchRead : public ::testing::TestWithParam<StoredSwitch> {};

TEST_P(AdsSwitchRead, InitReadsTheStoredSwitch) {
    // The store function goes in with the fixture, ahead of the first f.manager(), because the
    // switch is read when the manager is set up.
    ManagerFixture f(Uniform(), GetParam().store);
    EXPECT_EQ(f.manager().EnableAds(), GetParam().expected);
}

// Ads go off for the word false, here in two spellings. An absent key, an empty text, another word
// such as "no" and a number stored under the key all leave them on, so even the int 0 does not
// switch ads off.
INSTANTIATE_TEST_SUITE_P(
    Values, AdsSwitchRead,
    ::testing::Values(
        StoredSwitch{"Absent", {}, true},
        StoredSwitch{"True", [](sc::PreferenceStore& p) { p.setString("_adsEnabled", "True"); }, true},
        StoredSwitch{"False", [](sc::PreferenceStore& p) { p.setString("_adsEnabled", "False"); }, false},
        StoredSwitch{"LowerCaseFalse", [](sc::PreferenceStore& p) { p.setString("_adsEnabled", "false"); },
                     false},
        StoredSwitch{"NotABooleanWord", [](sc::PreferenceStore& p) { p.setString("_adsEnabled", "no"); },
                     true},
        StoredSwitch{"Empty", [](sc::PreferenceStore& p) { p.setString("_adsEnabled", ""); }, true},
        StoredSwitch{"AnInt", [](sc::PreferenceStore& p) { p.setInt("_adsEnabled", 0); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdsManagerInit, TheSwitchIsSavedAtOnceAndReadByTheNextRun) {
    const std::string path =
        (std::filesystem::path(::testing::TempDir()) / "ads_switch_prefs.sqlite3").string();
    // A file left by an interrupted run would bring its old switch along. Removing a file that
    // does not exist is no error.
    std::filesystem::remove(path);
    {
        // The log is declared before the run that writes to it, so it is destroyed after it.
        QuietLog log;
        sc::Run run(log);
        run.addService(std::make_unique<sc::AdNetworksService>(run, Uniform()));
        // The store has to be in place before Instance() makes the manager, since the set-up reads
        // the switch from it.
        run.setPreferences(sc::PreferenceStore::open(path, log));
        Z::AdsManager& manager = *Z::AdsManager::Instance();
        manager.SetEnableAds(false);
        EXPECT_FALSE(manager.EnableAds());
        EXPECT_EQ(run.prefs().getString("_adsEnabled"), "False");
        // SetEnableAds saves by itself: the test makes no save call, and nothing is left unsaved.
        // The text "False" is one that the next start reads back as off.
        EXPECT_FALSE(run.prefs().hasUnsavedChanges());
    }
    // The first run ended with the block above, so the value can reach this one just through the
    // file.
    ManagerFixture f;
    f.run.setPreferences(sc::PreferenceStore::open(path, f.log));
    EXPECT_FALSE(f.manager().EnableAds());
    // Ads are off, yet the adapters are made and load.
    EXPECT_EQ(f.state("AdMob")["banners"][0]["requests"], 1);
    // Lets the AdMob banner finish loading. With a ready banner, the silence after ShowBanner
    // below is due to the switch and not to a missing ad.
    f.runFor(1.0);
    EXPECT_TRUE(f.adapter<Z::AdsAdMobBanner>().isAdReady());
    // A banner request changes nothing while ads are off.
    const size_t from = f.mark();
    f.manager().ShowBanner(true);
    EXPECT_TRUE(f.linesFrom(from).empty());
    EXPECT_FALSE(f.adMobBannerVisible());
    std::filesystem::remove(path);
}

TEST(AdsManagerBanner, AtStartAppLovinIsShownAndTheLaterAdMobBannerStaysHiddenUntilAskedAgain) {
    ManagerFixture f; // every network fills after 0.5 s
    f.manager();
    // AdMob still needs 0.5 s when the set-up asks for a banner, so the manager falls back to
    // AppLovin.
    EXPECT_EQ(f.count("Admob banner not avaible, showing applovin banner"), 1u);
    EXPECT_TRUE(f.appLovinBannerShown());
    // The AdMob banner becomes ready during this second, but the network is chosen when ShowBanner
    // is called, so nothing on screen changes.
    f.runFor(1.0);
    ASSERT_TRUE(f.adapter<Z::AdsAdMobBanner>().isAdReady());
    EXPECT_FALSE(f.adMobBannerVisible());
    EXPECT_TRUE(f.appLovinBannerShown());

    const size_t from = f.mark();
    // The choice is made anew: AdMob is ready now, so its banner is shown, AppLovin's is hidden
    // and the fallback line is not written.
    f.manager().ShowBanner(true);
    EXPECT_TRUE(f.adMobBannerVisible());
    EXPECT_FALSE(f.appLovinBannerShown());
    EXPECT_EQ(f.countFrom(from, "Admob banner not avaible, showing applovin banner"), 0u);

    f.manager().ShowBanner(false);
    EXPECT_FALSE(f.adMobBannerVisible());
    EXPECT_FALSE(f.appLovinBannerShown());
}

TEST(AdsManagerBanner, WithoutAnAdMobBannerBothShowAndHideGoToAppLovin) {
    sc::AdNetworkSettings settings = Uniform();
    // Just the banner format of AdMob is made to fail; the other formats and networks keep the
    // uniform settings.
    settings.set("AdMob", "banner", {.fillRate = 0.0, .latencySeconds = 0.5});
    ManagerFixture f(settings);
    f.manager();
    // One second is past the 0.5 s latency, so the banner request has failed and is not merely
    // pending.
    f.runFor(1.0);
    ASSERT_FALSE(f.adapter<Z::AdsAdMobBanner>().isAdReady());

    size_t from = f.mark();
    f.manager().ShowBanner(false);
    // The fallback line is written for a hide as well as for a show. It tells which network was
    // chosen, not whether a banner is up.
    EXPECT_EQ(f.countFrom(from, "Admob banner not avaible, showing applovin banner"), 1u);
    EXPECT_FALSE(f.appLovinBannerShown());
    EXPECT_FALSE(f.adMobBannerVisible());

    // A new mark, so the line written by the hide is not counted again for the show.
    from = f.mark();
    f.manager().ShowBanner(true);
    EXPECT_EQ(f.countFrom(from, "Admob banner not avaible, showing applovin banner"), 1u);
    EXPECT_TRUE(f.appLovinBannerShown());
    EXPECT_FALSE(f.adMobBannerVisible());
}

} // namespace
