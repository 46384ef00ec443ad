#pragma once
// AdsManager: the game's one advertising service (a Singleton, on its own object that
// survives every scene load).
//
// When created (Init) it reads the persisted ads switch, adds one adapter per network and
// format to its own object and configures each from ZSettings, in this order: AdMob small
// native, AdMob banner, Pelta, AppLovin (then its interstitial and banner, then the
// listener), AdColony, StartApp, AdMob interstitial, Chartboost (and a first cache); then
// the analytics hook, the banner (ShowBanner(true)) and the rewarded-video manager. Test
// mode is on exactly when the platform reports the Windows editor.
//
// Requests: the banner (AdMob once its banner has arrived, else AppLovin; at most one
// shown), the small native ad, interstitials by network or by one of two fixed orders
// (alternating), the three dispatches by request value that scenes use, and the timed
// variants: four loading-screen shows after a fixed pause and three delayed requests, all
// on real-time waits run by this component, so they run on while the time scale is 0 and
// across scene loads. Operations that check the switch do nothing while ads are off (the
// adapters are still made and load). A network with nothing ready is passed over in
// silence; nothing is queued.
//
// Properties in the game's form: EnableAds() / SetEnableAds(value), RewardedAdsManager().
// Main thread only; it reads each adapter's readiness once per decision.
#include "ads/BannerAds.h"
#include "ads/InterstitialAds.h"
#include "ads/NativeAds.h"
#include "framework/Singleton.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

class RewardedVideoManager;

namespace Z {

class AdsPelta;
class AdsAdColony;
class AdsStratApp;
class AdsAdMobInterstitial;
class AdsAdMobNativeSmall;
class AdsAdMobBanner;
class AdsAppLovin;
class AdsAppLovinInterstitial;
class AdsAppLovinBanner;
class AdsChartboost;
class AnalyticsFireBase;

class AdsManager : public Singleton<AdsManager> {
public:
    // The ads switch. Writing stores "True" or "False" under "_adsEnabled" and saves the
    // store at once. Nothing in the game writes it.
    bool EnableAds() const { return _adsEnabled; }
    void SetEnableAds(bool value);
    // The rewarded-video manager made in Init.
    sc::Ref<RewardedVideoManager> RewardedAdsManager() const { return _rewardedVideoManager; }

    // Checked against the switch: when off, nothing happens (not even a hide).
    void ShowBanner(bool m_show);
    void ShowNativeSmall(bool m_show);
    // Alternates the two orders, starting with the first; the alternation moves on only
    // while ads are on.
    void ShowInterstitial();
    void ShowInterstitial1(); // Pelta, AdMob, Chartboost, AppLovin
    void ShowInterstitial2(); // AdMob, Pelta, Chartboost, AppLovin
    // Logs "Advertisment Showing Admbob Interstitial..." whatever the switch says.
    void ShowAdmobInterstitial();
    void ShowPeltaAd();
    void ShowStartappAd();
    void ShowAdColony();
    // Not checked against the switch: a ready Chartboost interstitial shows even while ads
    // are off; otherwise a new cache is asked for and the second order runs (which checks).
    void ShowChartBoost();
    // Not checked against the switch.
    void ShowApplovin();

    // Dispatch by request value; each logs the value's name first and has no check of its
    // own (the operation it calls may have one).
    void ShowInterstitailAd(InterstitialAds m_InterstitialAds);
    void ShowBannerAd(BannerAds m_BannerAds);
    void ShowNativeAd(NativeAds m_nativeAds);

    // Loading-screen shows: a loading line, a pause of AdDelayTime() real seconds, a
    // showing line, then the network's ShowAd when ads are on. They return at once.
    void ShowPeltaAdWithDelay();
    void ShowAdColonyWithDelay();
    void ShowAdMobIntersteialWithDelay();
    void ShowStartappAdWithDelay();

    // Delayed requests: the same dispatch as above after m_delay real seconds (0 or less:
    // during the call). One delayed interstitial may wait at a time (a second one is
    // dropped); a hide request cancels the delayed banner or native shows still waiting.
    void ShowInterstitailAdWithDelay(InterstitialAds m_InterstitialAds, float m_delay);
    void ShowBannerAdWithDelay(BannerAds m_BannerAds, float m_delay);
    void ShowNativeAdWithDelay(NativeAds m_NativeAds, float m_delay);

    float AdDelayTime() const { return _adDelayTime; }
    // True when no delayed interstitial is waiting.
    bool ShouldShowInterstitialWithDelay() const { return shouldShowInterstitialWithDelay; }
    bool ShouldShowBannerWithDelay() const { return shouldShowBannerWithDelay; }
    bool ShouldShowNativeWithDelay() const { return shouldshownativewithdelay; }

    static void describe(sc::Fields<AdsManager>& f);

protected:
    void Init() override;

private:
    void ShowAdMobBanner(bool m_show);
    void ShowApplovinBanner(bool m_show);
    void InitilizeAnalytics();
    void StartRewardedAds();

    sc::Sequence ShowPeltaAdWithLoading();
    sc::Sequence ShowAdColonyWithLoading();
    sc::Sequence ShowAdmobInterstitalWithLoading();
    sc::Sequence ShowStartappAdWithLoading();
    sc::Sequence ShowingInterstitailAdWithDelay(InterstitialAds m_InterstitialAds, float m_delay);
    sc::Sequence ShowingBannerAdWithDelay(BannerAds m_BannerAds, float m_delay);
    sc::Sequence ShowingNativeAdWithDelay(NativeAds m_NativeAds, float m_delay);

    float _adDelayTime = 1.25f;    // seconds of real time, the loading-screen pause
    bool _showInterstitial = true; // ShowInterstitial runs the first order next
    bool _adsEnabled = true;       // then the stored value
    bool shouldShowInterstitialWithDelay = true;
    // Set once in Init; all on this manager's own object.
    sc::Ref<AdsPelta> _PeltaAds;
    sc::Ref<AdsAdColony> _AdColonyAds;
    sc::Ref<AdsStratApp> _StartAppAds;
    sc::Ref<AdsAdMobInterstitial> _AdmobInterstitailAds;
    sc::Ref<AdsAdMobNativeSmall> _AdmobNativeSmall;
    sc::Ref<AdsAdMobBanner> _AdmobBannerAd;
    sc::Ref<AdsAppLovin> _applovin;
    sc::Ref<AdsAppLovinInterstitial> _AdLovinInterstitialAd;
    sc::Ref<AdsAppLovinBanner> _AdLovinBannerAd;
    sc::Ref<AdsChartboost> _AdChartboost;
    sc::Ref<AnalyticsFireBase> _FireBaseAnalaytics;
    sc::Ref<RewardedVideoManager> _rewardedVideoManager;
    bool shouldShowBannerWithDelay = true;
    bool shouldshownativewithdelay = true;
};

} // namespace Z
