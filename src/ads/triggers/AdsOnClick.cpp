/*
 * Gives buttons ad calls that need no argument. The manager is looked up again on each call and
 * nothing is remembered here, so the handlers can be called in any order and any number of times.
 * A handler is declared in the header, defined here and listed in describe, and a new one needs
 * all three.
 */
#include "ads/triggers/AdsOnClick.h"

#include "ads/AdsManager.h"

template <> void sc::registerType<AdsOnClick>() { sc::addType<AdsOnClick>("AdsOnClick"); }

void AdsOnClick::PeltaAd() { Z::AdsManager::Instance()->ShowPeltaAd(); }
void AdsOnClick::admobIntersitial() { Z::AdsManager::Instance()->ShowAdmobInterstitial(); }
void AdsOnClick::GeneralIntersitial() { Z::AdsManager::Instance()->ShowInterstitial(); }
void AdsOnClick::ShowInterstitial2() { Z::AdsManager::Instance()->ShowInterstitial2(); }
void AdsOnClick::ShowAdColony() { Z::AdsManager::Instance()->ShowAdColony(); }
void AdsOnClick::ShowStartAppAd() { Z::AdsManager::Instance()->ShowStartappAd(); }
void AdsOnClick::ShowChartboost() { Z::AdsManager::Instance()->ShowChartBoost(); }
void AdsOnClick::ShowAppLovinInterstitial() { Z::AdsManager::Instance()->ShowApplovin(); }
// Still listed in describe, so scenes that bind this name find a handler.
void AdsOnClick::toggleBanner() {}
// The manager has one call for showing and hiding, told apart by its argument. It is split in two
// here because a handler takes none; the native pair below does the same.
void AdsOnClick::ShowBanner() { Z::AdsManager::Instance()->ShowBanner(true); }
void AdsOnClick::HideBanner() { Z::AdsManager::Instance()->ShowBanner(false); }
void AdsOnClick::ShowNativeSmall() { Z::AdsManager::Instance()->ShowNativeSmall(true); }
void AdsOnClick::HideNativeSmall() { Z::AdsManager::Instance()->ShowNativeSmall(false); }

void AdsOnClick::describe(sc::Fields<AdsOnClick>& f) {
    // The strings are what scenes bind to, unusual spellings included. Renaming a method does not
    // change its string, and changing a string would cut off the scenes that use it.
    f.method("PeltaAd", &AdsOnClick::PeltaAd)
        .method("admobIntersitial", &AdsOnClick::admobIntersitial)
        .method("GeneralIntersitial", &AdsOnClick::GeneralIntersitial)
        .method("ShowInterstitial2", &AdsOnClick::ShowInterstitial2)
        .method("ShowAdColony", &AdsOnClick::ShowAdColony)
        .method("ShowStartAppAd", &AdsOnClick::ShowStartAppAd)
        .method("ShowChartboost", &AdsOnClick::ShowChartboost)
        .method("ShowAppLovinInterstitial", &AdsOnClick::ShowAppLovinInterstitial)
        .method("toggleBanner", &AdsOnClick::toggleBanner)
        .method("ShowBanner", &AdsOnClick::ShowBanner)
        .method("HideBanner", &AdsOnClick::HideBanner)
        .method("ShowNativeSmall", &AdsOnClick::ShowNativeSmall)
        .method("HideNativeSmall", &AdsOnClick::HideNativeSmall);
}
