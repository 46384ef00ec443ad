#pragma once
// AdsChartboost: Chartboost interstitials behind the ad adapter contract.
//
// Covers: creating the Chartboost client with the app id and signature of ZSettings (the
// Android values), caching (LoadAd) and showing (ShowAd, only once an interstitial was
// reported cached) at the location "Default", and a loaded flag kept from the client's
// events: set by didCacheInterstitial, cleared by didFailToLoadInterstitial only (a show,
// a close or a dismissal leave it as it is; the adapter never caches by itself). All 18
// client events get a handler while the component is active; the interstitial ones log
// "Chartboost.<handler> -- <location>" (failures add " Error<error name>").
// Does not cover: Chartboost rewarded video or in-play ads (their handlers do nothing or
// only log; nothing is cached, shown or paid), the ids given to Configure (always empty:
// the credentials come from ZSettings), the test flag (not passed to the client).
//
// Threads: main thread only; the client raises its events inside the hub's tick.
#include <string>

#include "ads/AdSubscriptions.h"
#include "ads/AdsBehaviour.h"

namespace Z {

class AdsChartboost : public AdsBehaviour {
public:
    AdsChartboost() = default;
    // Not used by the game; see AdsBehaviour.
    AdsChartboost(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode);

    void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) override;
    // The ads manager's entry point: the ids stay empty.
    void Configure(bool _testMode);

    // Asks the client to cache an interstitial at "Default".
    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;
    bool isAdReady() override;

    static constexpr const char* Location = "Default";

    // Chartboost callbacks that no client event is bound to: they do nothing.
    void didInitialize(bool status);
    void didCompleteAppStoreSheetFlow();
    static void setShouldPauseClickForConfirmation(bool shouldPause);
    static void didPassAgeGate(bool pass);

    static void describe(sc::Fields<AdsChartboost>& f);

    void onActivate() override;   // subscribes the 18 handlers, in the client's order
    void onDeactivate() override; // takes them back in the same order

protected:
    void Init() override;

private:
    void LogStandard(const char* handler, const std::string& location) const;

    void didFailToLoadInterstitial(std::string location, std::string error);
    void didDismissInterstitial(std::string location);
    void didCloseInterstitial(std::string location);
    void didClickInterstitial(std::string location);
    void didCacheInterstitial(std::string location);
    void didDisplayInterstitial(std::string location);
    void didFailToRecordClick(std::string location, std::string error);
    void didFailToLoadRewardedVideo(std::string location, std::string error);
    void didDismissRewardedVideo(std::string location);
    void didCloseRewardedVideo(std::string location);
    void didClickRewardedVideo(std::string location);
    void didCacheRewardedVideo(std::string location);
    void didCompleteRewardedVideo(std::string location, int reward);
    void didDisplayRewardedVideo(std::string location);
    void didCacheInPlay(std::string location);
    void didFailToLoadInPlay(std::string location, std::string error);
    void didPauseClickForConfirmation();
    void willDisplayVideo(std::string location);

    // Not bound to any client event.
    void shouldDisplayInterstitial(std::string location, bool _returnVal);
    bool shouldDisplayRewardedVideo(std::string location, bool _val);

    bool _adLoaded = false; // the client reported a cached interstitial
    AdSubscriptions handlers_;
};

} // namespace Z
