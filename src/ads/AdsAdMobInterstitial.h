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

#include "ads/AdMobInterstitialSlot.h"
#include "ads/AdMobRequests.h"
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

    bool Instantiated() const { return slot_.instantiated(); }
    bool IsLoadingInProgress() const { return slot_.isLoadingInProgress(); }
    std::shared_ptr<sc::AdMobInterstitial> Interstitial() const { return slot_.interstitial(); }

    static void describe(sc::Fields<AdsAdMobInterstitial>& f);

protected:
    void Init() override;
    void onDestroy() override;

private:
    AdMobInterstitialSlot slot_{{.tag = "[AdsAdMobInterstitial]",
                                 .closingLine = "[AdsAdMobInterstitial]->HandleAdClosing event received.",
                                 .request = &AdMobRequests::TestDeviceRequest}};
};

} // namespace Z
