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
// The view, its flags and its handlers are an AdMobViewSlot (shared with the small native
// ad), with the banner's rules; the threads are as it says.
#include <memory>
#include <string>

#include "ads/AdMobViewSlot.h"
#include "ads/AdsBehaviour.h"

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

    bool Instantiated() const { return slot_.instantiated(); }
    bool ShouldShow() const { return slot_.shouldShow(); }
    // The view, for inspection; none before Init.
    std::shared_ptr<sc::AdMobView> BannerView() const { return slot_.view(); }

    // What the banner passes to its slot: its view, request, lines, and a failed load
    // that clears the loaded flag.
    static AdMobViewSlot::Rules slotRules();

    static void describe(sc::Fields<AdsAdMobBanner>& f);

protected:
    void Init() override;
    void onDestroy() override;

private:
    AdMobViewSlot slot_{slotRules()};
};

} // namespace Z
