/*
 * Passes the three configured ad choices to the ads manager. No record is kept of earlier
 * requests, so activating the object again sends all three again.
 */
#include "ads/triggers/AdsOnEnable.h"

#include "ads/AdsManager.h"

template <> void sc::registerType<AdsOnEnable>() { sc::addType<AdsOnEnable>("AdsOnEnable"); }

void AdsOnEnable::onActivate() {
    Z::AdsManager::Instance()->ShowInterstitailAd(_InterstitialAds);
    Z::AdsManager::Instance()->ShowBannerAd(_BannerAds);
    Z::AdsManager::Instance()->ShowNativeAd(_NativeAds);
}

void AdsOnEnable::describe(sc::Fields<AdsOnEnable>& f) {
    f.field("_InterstitialAds", &AdsOnEnable::_InterstitialAds)
        .field("_BannerAds", &AdsOnEnable::_BannerAds)
        .field("_NativeAds", &AdsOnEnable::_NativeAds);
}
