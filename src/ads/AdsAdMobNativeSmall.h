#pragma once
// AdsAdMobNativeSmall: the small AdMob native express ad behind the ad adapter contract.
//
// Covers: one 280x80 native express view at the top right for the ad unit id given to
// Configure, its first request (transparent background, no test devices) at once, and a
// visible state that follows what the game last asked for, as the banner's does. Unlike the
// banner, a failed load keeps the loaded flag it had, so after an earlier success ShowAd
// shows the view again without a new request; and isAdReady always answers true.
// Does not cover: medium or large native ads (there are none), retries, the iOS id and the
// test flag (stored, not used).
//
// The view, its flags and its handlers are an AdMobViewSlot (shared with the banner), with
// the native ad's rules; the threads are as it says.
#include <memory>
#include <string>

#include "ads/AdMobViewSlot.h"
#include "ads/AdsBehaviour.h"

namespace Z {

class AdsAdMobNativeSmall : public AdsBehaviour {
public:
    AdsAdMobNativeSmall() = default;
    // Not used by the game; see AdsBehaviour.
    AdsAdMobNativeSmall(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode);
    ~AdsAdMobNativeSmall() override;

    using AdsBehaviour::Configure;
    void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) override;

    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;
    // True whatever the state (after the base's log line).
    bool isAdReady() override;

    bool Instantiated() const { return slot_.instantiated(); }
    bool AdLoaded() const { return slot_.adLoaded(); }
    bool ShouldShow() const { return slot_.shouldShow(); }
    std::shared_ptr<sc::AdMobView> NativeAdExpress() const { return slot_.view(); }

    // What the native ad passes to its slot: its view, request, lines, and a failed load
    // that keeps the loaded flag.
    static AdMobViewSlot::Rules slotRules();

    static void describe(sc::Fields<AdsAdMobNativeSmall>& f);

protected:
    void Init() override;
    void onDestroy() override;

private:
    AdMobViewSlot slot_{slotRules()};
};

} // namespace Z
