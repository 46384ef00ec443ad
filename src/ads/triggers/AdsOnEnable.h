#pragma once
// AdsOnEnable: each time its object becomes active (the "activated" moment), asks the ads
// manager for the configured interstitial, then the banner request, then the native one.
// Unset fields are the first value of each request: the alternating interstitial, banner
// shown, small native ad shown.
#include "ads/BannerAds.h"
#include "ads/InterstitialAds.h"
#include "ads/NativeAds.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

class AdsOnEnable : public sc::Component {
public:
    Z::InterstitialAds _InterstitialAds = Z::InterstitialAds::Custom;
    Z::BannerAds _BannerAds = Z::BannerAds::Admob;
    Z::NativeAds _NativeAds = Z::NativeAds::admob_small;

    void onActivate() override;

    static void describe(sc::Fields<AdsOnEnable>& f);
};
