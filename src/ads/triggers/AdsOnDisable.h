#pragma once
// AdsOnDisable: each time its object becomes inactive (the "deactivated" moment, which also
// comes when its scene unloads), asks the ads manager for the configured interstitial, then
// the native request, then the banner one: native before banner.
//
// At quit the ads manager has already closed and hands out none: then nothing is asked.
#include "ads/BannerAds.h"
#include "ads/InterstitialAds.h"
#include "ads/NativeAds.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

class AdsOnDisable : public sc::Component {
public:
    Z::InterstitialAds _InterstitialAds = Z::InterstitialAds::Custom;
    Z::BannerAds _BannerAds = Z::BannerAds::Admob;
    Z::NativeAds _NativeAds = Z::NativeAds::admob_small;

    void onDeactivate() override;

    static void describe(sc::Fields<AdsOnDisable>& f);
};
