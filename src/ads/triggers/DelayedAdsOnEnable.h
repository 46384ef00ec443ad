#pragma once
// DelayedAdsOnEnable: each time its object becomes active (the "activated" moment), asks the
// ads manager for the configured interstitial, banner and native requests, each after its own
// delay in real-time seconds (unaffected by the time scale). The manager runs the waits, so
// they run on after this object has gone; it lets one delayed interstitial wait at a time,
// and a hide request cancels delayed banner or native shows still waiting.
#include "ads/BannerAds.h"
#include "ads/InterstitialAds.h"
#include "ads/NativeAds.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

class DelayedAdsOnEnable : public sc::Component {
public:
    Z::InterstitialAds _InterstitialAds = Z::InterstitialAds::Custom;
    Z::BannerAds _BannerAds = Z::BannerAds::Admob;
    Z::NativeAds _NativeAds = Z::NativeAds::admob_small;
    float _InterstitalDelaydelay = 1.0f; // real seconds
    float _BannerDelay = 0.5f;           // real seconds
    float _NativeDelay = 0.5f;           // real seconds

    void onActivate() override;

    static void describe(sc::Fields<DelayedAdsOnEnable>& f);
};
