#pragma once
// AdsAdMobBanner: the AdMob banner behind the ad adapter contract.
//
// Covers: one standard 320x50 banner view at the top left for the ad unit id given to
// Configure, its first request at once, and a visible state that follows what the game
// last asked for (ShowAd / HideAd), whether the banner arrives before or after the request.
// A failed load clears the loaded flag, so the next ShowAd requests again.
// Does not cover: retries or refresh timers (none), other sizes or positions, the iOS id
// and the test flag (stored, not used), choosing between networks (the ads manager).
//
// Threads: the AdMob handlers run on the AdMob client's worker thread. They only write the
// atomic flags, log through the run's (thread-safe) log and show or hide the view, under a
// small lock that keeps the decision "shown or hidden" and the view in step with HideAd and
// ShowAd on the main thread. They never touch scene objects or handles. The handlers are
// taken back (waiting for a running one) before a new view replaces the old one and when
// the adapter is destroyed.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "ads/AdSubscriptions.h"
#include "ads/AdsBehaviour.h"
#include "platform/adnetworks/AdMobView.h"

namespace Z {

class AdsAdMobBanner : public AdsBehaviour {
public:
    AdsAdMobBanner() = default;
    // Not used by the game; see AdsBehaviour.
    AdsAdMobBanner(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode);
    ~AdsAdMobBanner() override;

    using AdsBehaviour::Configure;
    void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) override;

    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;
    // Whether a banner has arrived (and the last load did not fail).
    bool isAdReady() override;

    bool Instantiated() const { return instantiated; }
    bool ShouldShow() const { return shouldShow; }
    // The view, for inspection; none before Init.
    std::shared_ptr<sc::AdMobView> BannerView() const { return bannerView; }

    static void describe(sc::Fields<AdsAdMobBanner>& f);

protected:
    void Init() override;
    void onDestroy() override;

private:
    void loadBannerReq();
    void subscribeHandlers();
    // Shows the view when the game wants it, else hides it. Caller holds visibility_.
    void applyVisibility();

    // AdMob worker thread.
    void HandleAdLoaded(sc::Log& log);
    void HandleAdFailedToLoad(sc::Log& log, const std::string& error);

    std::shared_ptr<sc::AdMobView> bannerView;
    std::atomic<bool> instantiated{false}; // the view exists and its first request was made
    std::atomic<bool> adLoaded{false};     // a banner arrived and the last load did not fail
    std::atomic<bool> shouldShow{false};   // the game wants the banner on screen
    std::mutex visibility_;
    AdSubscriptions handlers_; // last: taken back before the members above go
};

} // namespace Z
