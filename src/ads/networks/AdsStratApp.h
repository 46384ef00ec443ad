#pragma once
// AdsStratApp: keeps the StartApp ids and an interstitial orientation, and a loaded flag
// that the StartApp client's notifications may change; it shows nothing.
//
// Covers: the configuration (the orientation is stored first), readiness from the flag,
// which starts true and changes only through onReceiveAd / onFailedToReceiveAd (public
// entry points for the client's notifications), and ShowAd, which only logs and runs
// LoadAd (which only logs too).
// Does not cover: any StartApp client (there is none on this platform; nothing calls the
// two notification entry points but tests and the driver), splash ads.
//
// Threads: main thread only.
#include <string>

#include "ads/AdsBehaviour.h"
#include "ads/InterstitalAdOrientation.h"

namespace Z {

class AdsStratApp : public AdsBehaviour {
public:
    AdsStratApp() = default;
    // Not used by the game; see AdsBehaviour.
    AdsStratApp(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode,
                InterstitalAdOrientation _orientation);

    InterstitalAdOrientation m_Orientation = InterstitalAdOrientation::InterstitalAdOrientationAutoRotation;

    void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) override;
    void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode,
                   InterstitalAdOrientation _orientation);

    void ShowSplashAd();
    void LoadAd() override;
    void onReceiveAd();
    void onFailedToReceiveAd();
    void ShowAd() override;
    void HideAd() override;
    bool isAdReady() override;

    static void describe(sc::Fields<AdsStratApp>& f);

protected:
    void Init() override;

private:
    bool m_adisLoaded = true; // a StartApp ad has been received
};

} // namespace Z
