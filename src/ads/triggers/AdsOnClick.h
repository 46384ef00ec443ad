#pragma once
// AdsOnClick: one parameterless handler per ad request, for scene buttons to bind. Each
// forwards to the ads manager; the manager decides what is shown (and whether ads are on).
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

class AdsOnClick : public sc::Component {
public:
    void PeltaAd();
    void admobIntersitial();
    void GeneralIntersitial();
    void ShowInterstitial2();
    void ShowAdColony();
    void ShowStartAppAd();
    void ShowChartboost();
    void ShowAppLovinInterstitial();
    // Bound in scenes but does nothing.
    void toggleBanner();
    void ShowBanner();
    void HideBanner();
    void ShowNativeSmall();
    void HideNativeSmall();

    static void describe(sc::Fields<AdsOnClick>& f);
};
