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
// Threads: as AdsAdMobBanner: handlers on the AdMob worker write atomics, log through the
// thread-safe log and show or hide the view under a small lock; nothing else.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "ads/AdSubscriptions.h"
#include "ads/AdsBehaviour.h"
#include "platform/adnetworks/AdMobView.h"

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

    bool Instantiated() const { return instantiated; }
    bool AdLoaded() const { return adLoaded; }
    bool ShouldShow() const { return shouldShow; }
    std::shared_ptr<sc::AdMobView> NativeAdExpress() const { return _NativeAdExpress; }

    static void describe(sc::Fields<AdsAdMobNativeSmall>& f);

protected:
    void Init() override;
    void onDestroy() override;

private:
    void loadBannerReq();
    void subscribeHandlers();

    // AdMob worker thread.
    void HandleAdLoaded(sc::Log& log);

    std::shared_ptr<sc::AdMobView> _NativeAdExpress;
    std::atomic<bool> instantiated{false}; // the view exists and its first request was made
    std::atomic<bool> adLoaded{false};     // a native ad has arrived
    std::atomic<bool> shouldShow{false};   // the game wants the native ad on screen
    std::mutex visibility_;
    AdSubscriptions handlers_; // last: taken back before the members above go
};

} // namespace Z
