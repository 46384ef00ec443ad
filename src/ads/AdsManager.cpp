/*
 * Creates the ad adapters on its own object and decides, for each request, which network gets to
 * show. A request by enum value is passed to a show for one network or for an order of networks,
 * which ends at an adapter or at the Chartboost client. Init has to run first, because it sets the
 * adapter refs that the requests use. The timed requests start a sequence that waits and then
 * joins the same path or calls the adapter itself, with member flags deciding whether a delayed
 * request still counts.
 */
#include "ads/AdsManager.h"

#include <algorithm>
#include <cctype>

#include "ads/AdsAdMobBanner.h"
#include "ads/AdsAdMobInterstitial.h"
#include "ads/AdsAdMobNativeSmall.h"
#include "ads/AdsEnumName.h"
#include "ads/AnalyticsFireBase.h"
#include "ads/ZSettings.h"
#include "ads/networks/AdsAdColony.h"
#include "ads/networks/AdsAppLovin.h"
#include "ads/networks/AdsAppLovinBanner.h"
#include "ads/networks/AdsAppLovinInterstitial.h"
#include "ads/networks/AdsChartboost.h"
#include "ads/networks/AdsPelta.h"
#include "ads/networks/AdsStratApp.h"
#include "ads/rewarded/RewardedVideoManager.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace Z {

namespace {

constexpr const char* adsEnabledKey = "_adsEnabled";

// A stored switch reads as a boolean word in any letter case; anything else has no
// reading and counts as the default, on.
bool ParseAdsSwitch(const std::string& text) {
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can have.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // "False" and "FALSE" both become "false" and turn ads off; "0" or "no" match nothing here and
    // leave them on.
    if (lower == "false") return false;
    return true;
}

sc::ChartboostClient& chartboostClient() { return sc::AdNetworksService::current().chartboost(); }

} // namespace

void AdsManager::Init() {
    Singleton<AdsManager>::Init();
    // With no stored value the fallback "True" turns ads on. The switch is read before the
    // adapters are made because ShowBanner at the end of Init already checks it.
    _adsEnabled = ParseAdsSwitch(run().prefs().getString(adsEnabledKey, "True"));

    const ZSettings& s = ZSettings::Instance();
    const bool testMode = run().platform().platform() == sc::RuntimePlatform::WindowsEditor;
    sc::SceneObject& self = object();

    // Each adapter is kept before it is configured; configuring runs its set-up at once,
    // so the AdMob ads start loading here and the other networks start in this order.
    auto& native = self.addComponent<AdsAdMobNativeSmall>();
    _AdmobNativeSmall = sc::Ref<AdsAdMobNativeSmall>(&native);
    native.Configure(s.Admob_Native_Small_Android, s.Admob_Native_Small_iOS, testMode);

    auto& banner = self.addComponent<AdsAdMobBanner>();
    _AdmobBannerAd = sc::Ref<AdsAdMobBanner>(&banner);
    banner.Configure(s.AdMobBannerId_Android, s.AdMobBannerId_iOS, testMode);

    auto& pelta = self.addComponent<AdsPelta>();
    _PeltaAds = sc::Ref<AdsPelta>(&pelta);
    pelta.Configure(s.PeltaAppId_Android, s.PeltaAppId_iOS, testMode);

    auto& appLovin = self.addComponent<AdsAppLovin>();
    _applovin = sc::Ref<AdsAppLovin>(&appLovin);
    appLovin.Configure(s.ApplovinSDKkey_Android, s.ApplovinSDKkey_iOS, testMode);

    auto& appLovinInterstitial = self.addComponent<AdsAppLovinInterstitial>();
    _AdLovinInterstitialAd = sc::Ref<AdsAppLovinInterstitial>(&appLovinInterstitial);
    appLovinInterstitial.Configure(testMode);

    auto& appLovinBanner = self.addComponent<AdsAppLovinBanner>();
    _AdLovinBannerAd = sc::Ref<AdsAppLovinBanner>(&appLovinBanner);
    appLovinBanner.Configure(testMode);

    // The listener is given both AppLovin ads, so this has to come after the two components have
    // been added and their refs set.
    _applovin->ConfigureListener(_AdLovinBannerAd, _AdLovinInterstitialAd);

    auto& adColony = self.addComponent<AdsAdColony>();
    _AdColonyAds = sc::Ref<AdsAdColony>(&adColony);
    adColony.Configure(s.ADColonyAppId_Android, s.ADColonyAppId_iOS, testMode, s.ADColonyZoneId_Android,
                       s.ADColonyZoneId_iOS);

    auto& startApp = self.addComponent<AdsStratApp>();
    _StartAppAds = sc::Ref<AdsStratApp>(&startApp);
    startApp.Configure(s.StartAppId_Android, s.StartAppId_iOS, testMode,
                       InterstitalAdOrientation::InterstitalAdOrientationLandscape);

    auto& interstitial = self.addComponent<AdsAdMobInterstitial>();
    _AdmobInterstitailAds = sc::Ref<AdsAdMobInterstitial>(&interstitial);
    interstitial.Configure(s.AdMobInterstitialId_Android, s.AdMobInterstitialId_iOS, testMode);

    auto& chartboost = self.addComponent<AdsChartboost>();
    _AdChartboost = sc::Ref<AdsChartboost>(&chartboost);
    chartboost.Configure(testMode);
    // Asks for the first Chartboost interstitial. Later this manager asks again only in
    // ShowChartBoost, when the adapter has none ready.
    chartboost.LoadAd();

    InitilizeAnalytics();
    // Needs the switch and both banner refs, all set above. The AdMob banner was configured
    // earlier in this same call, so AppLovin is chosen unless the AdMob banner has already
    // arrived.
    ShowBanner(true);
    StartRewardedAds();
}

// Affects later requests only: nothing on screen is hidden here. ShowBanner and ShowNativeSmall
// return early while ads are off, so an ad that has to disappear must be hidden before the switch
// is turned off.
void AdsManager::SetEnableAds(bool value) {
    _adsEnabled = value;
    sc::PreferenceStore& prefs = run().prefs();
    // Writes a word that ParseAdsSwitch reads back to the same value: "False" gives false and
    // "True" gives true on the next start.
    prefs.setString(adsEnabledKey, AdsFlagText(value));
    prefs.save();
}

void AdsManager::InitilizeAnalytics() {
    _FireBaseAnalaytics = sc::Ref<AnalyticsFireBase>(&object().addComponent<AnalyticsFireBase>());
}

void AdsManager::StartRewardedAds() {
    _rewardedVideoManager = sc::Ref<RewardedVideoManager>(&object().addComponent<RewardedVideoManager>());
}

// At most one banner network is shown. Both are hidden first, so an AdMob banner that
// arrives after AppLovin's was chosen stays hidden until the next ShowBanner(true).
void AdsManager::ShowBanner(bool m_show) {
    if (!_adsEnabled) return;
    // For a hide request these two calls already do the work, whichever network was showing; the
    // branch below then just hides the chosen one again.
    _AdLovinBannerAd->HideAd();
    _AdmobBannerAd->HideAd();
    if (_AdmobBannerAd->isAdReady()) {
        ShowAdMobBanner(m_show);
        return;
    }
    run().log().info("Admob banner not avaible, showing applovin banner");
    ShowApplovinBanner(m_show);
}

void AdsManager::ShowAdMobBanner(bool m_show) {
    if (m_show)
        _AdmobBannerAd->ShowAd();
    else
        _AdmobBannerAd->HideAd();
}

void AdsManager::ShowApplovinBanner(bool m_show) {
    if (m_show)
        _AdLovinBannerAd->ShowAd();
    else
        _AdLovinBannerAd->HideAd();
}

void AdsManager::ShowNativeSmall(bool m_show) {
    if (!_adsEnabled) return;
    if (m_show)
        _AdmobNativeSmall->ShowAd();
    else
        _AdmobNativeSmall->HideAd();
}

void AdsManager::ShowInterstitial() {
    if (!_adsEnabled) return;
    // The flag is flipped before the order runs, so a call uses up its turn even when no network
    // is ready. Three calls in a row with ads on run the first order, the second, then the first
    // again.
    if (_showInterstitial) {
        _showInterstitial = false;
        ShowInterstitial1();
    } else {
        _showInterstitial = true;
        ShowInterstitial2();
    }
}

// Both orders end with Chartboost, asked of its client directly (not of the adapter's
// loaded flag), then AppLovin. The first network that is ready shows; none ready: nothing.
void AdsManager::ShowInterstitial1() {
    // Checked here as well as in ShowInterstitial, because describe makes this order callable by
    // name and ShowChartBoost calls the second order directly.
    if (!_adsEnabled) return;
    if (_PeltaAds->isAdReady()) {
        _PeltaAds->ShowAd();
    } else if (_AdmobInterstitailAds->isAdReady()) {
        ShowAdmobInterstitial();
    } else if (chartboostClient().hasInterstitial(AdsChartboost::Location)) {
        chartboostClient().showInterstitial(AdsChartboost::Location);
    } else if (_AdLovinInterstitialAd->isAdReady()) {
        _AdLovinInterstitialAd->ShowAd();
    }
}

void AdsManager::ShowInterstitial2() {
    if (!_adsEnabled) return;
    // Only the first two places differ from ShowInterstitial1: with both Pelta and AdMob ready,
    // this order shows AdMob and the other one shows Pelta.
    if (_AdmobInterstitailAds->isAdReady()) {
        ShowAdmobInterstitial();
    } else if (_PeltaAds->isAdReady()) {
        _PeltaAds->ShowAd();
    } else if (chartboostClient().hasInterstitial(AdsChartboost::Location)) {
        chartboostClient().showInterstitial(AdsChartboost::Location);
    } else if (_AdLovinInterstitialAd->isAdReady()) {
        _AdLovinInterstitialAd->ShowAd();
    }
}

void AdsManager::ShowAdmobInterstitial() {
    run().log().info("Advertisment Showing Admbob Interstitial...");
    if (!_adsEnabled) return;
    _AdmobInterstitailAds->ShowAd();
}

void AdsManager::ShowPeltaAd() {
    if (!_adsEnabled) return;
    _PeltaAds->ShowAd();
}

void AdsManager::ShowStartappAd() {
    if (!_adsEnabled) return;
    _StartAppAds->ShowAd();
}

void AdsManager::ShowAdColony() {
    if (!_adsEnabled) return;
    _AdColonyAds->ShowAd();
}

void AdsManager::ShowChartBoost() {
    if (_AdChartboost->isAdReady()) {
        run().log().info("Showing Chartboost");
        _AdChartboost->ShowAd();
        return;
    }
    run().log().info("Chartboost Not Avaible - delegating to Others ");
    // The new cache is meant for a later request. The second order is called directly, so
    // _showInterstitial keeps its value and the alternation of ShowInterstitial is not disturbed.
    _AdChartboost->LoadAd();
    ShowInterstitial2();
}

// Goes to the adapter without asking isAdReady first, unlike the AppLovin step that ends the two
// orders.
void AdsManager::ShowApplovin() { _AdLovinInterstitialAd->ShowAd(); }

void AdsManager::ShowInterstitailAd(InterstitialAds m_InterstitialAds) {
    run().log().info("Showing Interstiatil Ad:" + AdsEnumName(m_InterstitialAds));
    switch (m_InterstitialAds) {
    // Custom names no network: it takes the alternating orders, while the other cases go to one
    // network first.
    case InterstitialAds::Custom: ShowInterstitial(); break;
    case InterstitialAds::Pelta: ShowPeltaAd(); break;
    case InterstitialAds::Admob: ShowAdmobInterstitial(); break;
    case InterstitialAds::Startapp: ShowStartappAd(); break;
    case InterstitialAds::AdColony: ShowAdColony(); break;
    case InterstitialAds::charboost: ShowChartBoost(); break;
    case InterstitialAds::AppLovin: ShowApplovin(); break;
    default: break; // nil, or a value outside the enumeration
    }
}

void AdsManager::ShowBannerAd(BannerAds m_BannerAds) {
    run().log().info("Showing Banner Ad:" + AdsEnumName(m_BannerAds));
    switch (m_BannerAds) {
    case BannerAds::Admob: ShowBanner(true); break;
    // Changes nothing: a banner on screen stays, and so do delayed shows still waiting.
    case BannerAds::Startapp: break;
    default: // Custom, hideBanner, or a value outside the enumeration
        // Drops delayed banner shows still waiting. If ShowBannerAdWithDelay(Admob, 5) is followed
        // by ShowBannerAd(hideBanner) after 2 seconds, the wait still ends at 5 seconds, but it
        // finds the flag false and shows nothing.
        shouldShowBannerWithDelay = false;
        ShowBanner(false);
        break;
    }
}

void AdsManager::ShowNativeAd(NativeAds m_nativeAds) {
    run().log().info("Showing Native Ad:" + AdsEnumName(m_nativeAds));
    switch (m_nativeAds) {
    // The three sizes share the one small native view, the only native adapter made in Init.
    case NativeAds::admob_small:
    case NativeAds::admob_medium:
    case NativeAds::admob_large: ShowNativeSmall(true); break;
    default: ShowNativeSmall(false); break; // hide, or a value outside the enumeration
    }
}

// --- Timed shows. Every pause is a real-time wait: it ends on the first frame at or after
// its end (during the call when it is 0 or less) and runs on while the time scale is 0.

void AdsManager::ShowPeltaAdWithDelay() { startSequence(ShowPeltaAdWithLoading()); }

// The loading-screen shows keep no waiting flag, unlike ShowInterstitailAdWithDelay: two calls
// within the pause start two sequences, and each makes its own ShowAd call.
void AdsManager::ShowAdColonyWithDelay() { startSequence(ShowAdColonyWithLoading()); }

void AdsManager::ShowAdMobIntersteialWithDelay() { startSequence(ShowAdmobInterstitalWithLoading()); }

void AdsManager::ShowStartappAdWithDelay() { startSequence(ShowStartappAdWithLoading()); }

sc::Sequence AdsManager::ShowPeltaAdWithLoading() {
    run().log().info("Advertisment Loading Advertisment...");
    // The pause length is read here, so changing _adDelayTime does not alter a wait that has
    // begun. With the default 1.25, the show comes on the first frame at least 1.25 real seconds
    // after the loading line.
    co_await sc::WaitRealSeconds{_adDelayTime};
    run().log().info("Advertisment Showing Pelta...");
    // The switch is read after the pause, so turning ads off meanwhile prevents the show, though
    // both log lines are still written.
    if (_adsEnabled) _PeltaAds->ShowAd();
}

sc::Sequence AdsManager::ShowAdColonyWithLoading() {
    run().log().info("Advertisment Loading AdColoy...");
    co_await sc::WaitRealSeconds{_adDelayTime};
    run().log().info("Advertisment Showing Advertisment...");
    if (_adsEnabled) _AdColonyAds->ShowAd();
}

// The adapter itself, without the line of ShowAdmobInterstitial.
sc::Sequence AdsManager::ShowAdmobInterstitalWithLoading() {
    run().log().info("Advertisment Loading Advertisment...");
    co_await sc::WaitRealSeconds{_adDelayTime};
    run().log().info("Advertisment Showing Advertisment...");
    // Readiness is not asked here. With no interstitial loaded, the adapter's ShowAd requests a
    // new one and nothing appears for this call.
    if (_adsEnabled) _AdmobInterstitailAds->ShowAd();
}

sc::Sequence AdsManager::ShowStartappAdWithLoading() {
    run().log().info("Advertisment Loading Advertisment...");
    co_await sc::WaitRealSeconds{_adDelayTime};
    run().log().info("Advertisment Showing Advertisment...");
    if (_adsEnabled) _StartAppAds->ShowAd();
}

void AdsManager::ShowInterstitailAdWithDelay(InterstitialAds m_InterstitialAds, float m_delay) {
    run().log().info("Showing interstitial Ad with delay:" + AdsEnumName(m_InterstitialAds));
    if (!shouldShowInterstitialWithDelay) return; // one is already waiting: dropped
    // Must be cleared before the sequence starts. With a delay of 0 or less the whole sequence
    // runs inside startSequence and sets the flag back to true; clearing it afterwards would leave
    // it false and drop all later delayed interstitials.
    shouldShowInterstitialWithDelay = false;
    startSequence(ShowingInterstitailAdWithDelay(m_InterstitialAds, m_delay));
}

// The parameters are taken by value because the sequence outlives the call that started it;
// references could dangle by the time the wait ends.
sc::Sequence AdsManager::ShowingInterstitailAdWithDelay(InterstitialAds m_InterstitialAds, float m_delay) {
    co_await sc::WaitRealSeconds{m_delay};
    ShowInterstitailAd(m_InterstitialAds);
    // Lets the next delayed request in, whether or not an ad was shown. With a request at 0
    // seconds and a delay of 3, another at 1 second is dropped and one at 4 seconds is accepted.
    shouldShowInterstitialWithDelay = true;
}

// The flags are read when the wait ends, so a later hide request (delayed or not)
// cancels the shows still waiting.
void AdsManager::ShowBannerAdWithDelay(BannerAds m_BannerAds, float m_delay) {
    run().log().info("Showing Banner Ad with delay:" + AdsEnumName(m_BannerAds));
    // Set before the sequence starts, because a delay of 0 or less makes the sequence read the
    // flag during the startSequence call.
    shouldShowBannerWithDelay = m_BannerAds != BannerAds::hideBanner;
    startSequence(ShowingBannerAdWithDelay(m_BannerAds, m_delay));
}

sc::Sequence AdsManager::ShowingBannerAdWithDelay(BannerAds m_BannerAds, float m_delay) {
    co_await sc::WaitRealSeconds{m_delay};
    // The network is chosen now and not when the request was made, so an AdMob banner that arrived
    // during the wait is preferred to AppLovin's.
    if (shouldShowBannerWithDelay) ShowBannerAd(m_BannerAds);
}

void AdsManager::ShowNativeAdWithDelay(NativeAds m_NativeAds, float m_delay) {
    run().log().info("Showing Native Ad with delay:" + AdsEnumName(m_NativeAds));
    // Kept apart from the banner's flag, so hiding the banner does not cancel a native show that
    // is waiting. The order matters as it does there: the flag first, then the sequence.
    shouldshownativewithdelay = m_NativeAds != NativeAds::hide;
    startSequence(ShowingNativeAdWithDelay(m_NativeAds, m_delay));
}

sc::Sequence AdsManager::ShowingNativeAdWithDelay(NativeAds m_NativeAds, float m_delay) {
    co_await sc::WaitRealSeconds{m_delay};
    if (shouldshownativewithdelay) ShowNativeAd(m_NativeAds);
}

// The strings are the names these members are registered under, separate from the C++ identifiers,
// so an edit to one changes the name a binding has to use. EnableAds is registered with its
// setter, so a write through the property is saved too.
void AdsManager::describe(sc::Fields<AdsManager>& f) {
    f.field("_adDelayTime", &AdsManager::_adDelayTime)
        .property("EnableAds", &AdsManager::EnableAds, &AdsManager::SetEnableAds)
        .method("ShowBanner", &AdsManager::ShowBanner)
        .method("ShowNativeSmall", &AdsManager::ShowNativeSmall)
        .method("ShowInterstitial", &AdsManager::ShowInterstitial)
        .method("ShowInterstitial1", &AdsManager::ShowInterstitial1)
        .method("ShowInterstitial2", &AdsManager::ShowInterstitial2)
        .method("ShowAdmobInterstitial", &AdsManager::ShowAdmobInterstitial)
        .method("ShowPeltaAd", &AdsManager::ShowPeltaAd)
        .method("ShowStartappAd", &AdsManager::ShowStartappAd)
        .method("ShowAdColony", &AdsManager::ShowAdColony)
        .method("ShowChartBoost", &AdsManager::ShowChartBoost)
        .method("ShowApplovin", &AdsManager::ShowApplovin)
        .method("ShowInterstitailAd", &AdsManager::ShowInterstitailAd)
        .method("ShowBannerAd", &AdsManager::ShowBannerAd)
        .method("ShowNativeAd", &AdsManager::ShowNativeAd)
        .method("ShowPeltaAdWithDelay", &AdsManager::ShowPeltaAdWithDelay)
        .method("ShowAdColonyWithDelay", &AdsManager::ShowAdColonyWithDelay)
        .method("ShowAdMobIntersteialWithDelay", &AdsManager::ShowAdMobIntersteialWithDelay)
        .method("ShowStartappAdWithDelay", &AdsManager::ShowStartappAdWithDelay)
        .method("ShowInterstitailAdWithDelay", &AdsManager::ShowInterstitailAdWithDelay)
        .method("ShowBannerAdWithDelay", &AdsManager::ShowBannerAdWithDelay)
        .method("ShowNativeAdWithDelay", &AdsManager::ShowNativeAdWithDelay);
}

} // namespace Z

template <> void sc::registerType<Z::AdsManager>() { sc::addType<Z::AdsManager>("Z.AdsManager"); }
