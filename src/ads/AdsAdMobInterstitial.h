#pragma once
// AdsAdMobInterstitial: the AdMob interstitial behind the ad adapter contract.
//
// Covers: one interstitial for the ad unit id given to Configure, its first request at
// once, ShowAd of a loaded one (otherwise a new request and nothing shown now), and the
// next request when a shown one closes. The client's closed event has two handlers: the
// closing one (clears the loaded flag, requests the next) runs first, then the closed one.
// Does not cover: retries after a failed load (the next ShowAd or LoadAd requests again),
// falling back to another network (the ads manager), the iOS id and the test flag (stored,
// not used).
//
// Threads: the handlers run on the AdMob client's worker thread. They write the atomic
// flags, log through the run's thread-safe log and may issue the next request; they never
// touch scene objects or handles. They are taken back (waiting for a running one) before a
// repeated Init replaces the interstitial and when the adapter is destroyed.
#include <atomic>
#include <memory>
#include <string>

#include "ads/AdSubscriptions.h"
#include "ads/AdsBehaviour.h"
#include "platform/adnetworks/AdMobInterstitial.h"

namespace Z {

class AdsAdMobInterstitial : public AdsBehaviour {
public:
    AdsAdMobInterstitial() = default;
    // Not used by the game; see AdsBehaviour.
    AdsAdMobInterstitial(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode);
    ~AdsAdMobInterstitial() override;

    using AdsBehaviour::Configure;
    void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) override;

    // Nothing when one is loaded; a request in flight does not prevent another.
    void requestInterstitial();

    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;
    // Whether an interstitial is loaded and not yet shown or used up.
    bool isAdReady() override;

    bool Instantiated() const { return instantiated; }
    bool IsLoadingInProgress() const { return isLoadingInProgress; }
    std::shared_ptr<sc::AdMobInterstitial> Interstitial() const { return interstitial; }

    static void describe(sc::Fields<AdsAdMobInterstitial>& f);

protected:
    void Init() override;
    void onDestroy() override;

private:
    // Either thread: `log` is the run's log, taken on the main thread.
    void requestInterstitial(sc::Log& log);
    void subscribeHandlers();

    // AdMob worker thread.
    void HandleAdLoaded(sc::Log& log);
    void HandleAdFailedToLoad(sc::Log& log);
    void HandleAdOpened(sc::Log& log);
    void HandleAdClosing(sc::Log& log);
    void HandleAdClosed(sc::Log& log);
    void HandleAdLeftApplication(sc::Log& log);

    std::shared_ptr<sc::AdMobInterstitial> interstitial;
    std::atomic<bool> instantiated{false};        // the interstitial object exists
    std::atomic<bool> isLoaded{false};            // loaded and not yet shown or used up
    std::atomic<bool> isLoadingInProgress{false}; // a load request is in flight
    AdSubscriptions handlers_;                    // last: taken back before the members above go
};

} // namespace Z
