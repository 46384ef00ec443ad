#include "ads/triggers/AdsOnDisable.h"

#include "ads/AdsManager.h"
#include "platform/core/Run.h"

template <> void sc::registerType<AdsOnDisable>() { sc::addType<AdsOnDisable>("AdsOnDisable"); }

void AdsOnDisable::onDeactivate() {
    // At quit the ads manager has closed for good: asking would only log its warning.
    if (run().hasQuit()) return;
    Z::AdsManager::Instance()->ShowInterstitailAd(_InterstitialAds);
    Z::AdsManager::Instance()->ShowNativeAd(_NativeAds);
    Z::AdsManager::Instance()->ShowBannerAd(_BannerAds);
}

void AdsOnDisable::describe(sc::Fields<AdsOnDisable>& f) {
    f.field("_InterstitialAds", &AdsOnDisable::_InterstitialAds)
        .field("_BannerAds", &AdsOnDisable::_BannerAds)
        .field("_NativeAds", &AdsOnDisable::_NativeAds);
}
