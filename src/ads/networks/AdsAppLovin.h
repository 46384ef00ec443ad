#pragma once
// AdsAppLovin: sets up the AppLovin client and listens to it.
//
// Covers: giving the client the SDK key (the Android key, on every platform), initialising
// it, preloading the first interstitial, the test-ads switch ("True"/"False"), and
// registering its scene object (by its text form) as the receiver of the client's event
// texts. It preloads again when an interstitial has been hidden ("HIDDENINTER"), unless the
// same text also says "DISPLAYEDINTER"; every other text is ignored, a failed load too, so
// after a failure no AppLovin interstitial comes until the application restarts.
// Does not cover: showing anything (AdsAppLovinInterstitial and AdsAppLovinBanner do that;
// it keeps them as given to ConfigureListener and uses them no further). Its LoadAd,
// ShowAd, HideAd and isAdReady are the base ones.
//
// Threads: main thread only; the client delivers its texts inside the hub's tick.
#include <string>

#include "ads/AdsBehaviour.h"
#include "platform/core/Ref.h"

namespace Z {

class AdsAppLovinBanner;
class AdsAppLovinInterstitial;

class AdsAppLovin : public AdsBehaviour {
public:
    AdsAppLovin() = default;

    void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) override;
    // Keeps the two adapters (live ones only); nothing here uses them further.
    void ConfigureListener(sc::Ref<AdsAppLovinBanner> m_banner,
                           sc::Ref<AdsAppLovinInterstitial> m_interstitial);

    sc::Ref<AdsAppLovinBanner> Banner() const { return _banner; }
    sc::Ref<AdsAppLovinInterstitial> Interstitial() const { return _interstitial; }
    // The receiver name given to the client; empty before Init.
    const std::string& ReceiverName() const { return receiver_; }

    static void describe(sc::Fields<AdsAppLovin>& f);

protected:
    void Init() override;
    void onDestroy() override;

private:
    void SetBannerLisntener(sc::Ref<AdsAppLovinBanner> m_object);
    void SetInterstitialLisntener(sc::Ref<AdsAppLovinInterstitial> m_object);
    void onAppLovinEventReceived(const std::string& ev);

    sc::Ref<AdsAppLovinBanner> _banner;
    sc::Ref<AdsAppLovinInterstitial> _interstitial;
    std::string receiver_;
};

} // namespace Z
