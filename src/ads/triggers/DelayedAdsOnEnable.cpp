/*
 * Hands the ads manager three requests with their delays and keeps no hold on them. There is no
 * deactivation handler, so switching the object off withdraws none.
 */
#include "ads/triggers/DelayedAdsOnEnable.h"

#include "ads/AdsManager.h"

template <> void sc::registerType<DelayedAdsOnEnable>() {
    sc::addType<DelayedAdsOnEnable>("DelayedAdsOnEnable");
}

void DelayedAdsOnEnable::onActivate() {
    // The delays, not the order of these calls, decide what is due first: with the defaults,
    // banner and native at 0.5 s and the interstitial at 1.0 s.
    Z::AdsManager::Instance()->ShowInterstitailAdWithDelay(_InterstitialAds, _InterstitalDelaydelay);
    Z::AdsManager::Instance()->ShowBannerAdWithDelay(_BannerAds, _BannerDelay);
    Z::AdsManager::Instance()->ShowNativeAdWithDelay(_NativeAds, _NativeDelay);
}

void DelayedAdsOnEnable::describe(sc::Fields<DelayedAdsOnEnable>& f) {
    f.field("_InterstitialAds", &DelayedAdsOnEnable::_InterstitialAds)
        .field("_BannerAds", &DelayedAdsOnEnable::_BannerAds)
        .field("_NativeAds", &DelayedAdsOnEnable::_NativeAds)
        .field("_InterstitalDelaydelay", &DelayedAdsOnEnable::_InterstitalDelaydelay)
        .field("_BannerDelay", &DelayedAdsOnEnable::_BannerDelay)
        .field("_NativeDelay", &DelayedAdsOnEnable::_NativeDelay);
}
