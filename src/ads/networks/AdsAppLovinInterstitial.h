#pragma once
// AdsAppLovinInterstitial: shows an AppLovin interstitial that the client reports preloaded.
//
// Covers: isAdReady and ShowAd from the client's own preloaded state (the adapter keeps no
// flag); "Applovin Advertisment not ready" when nothing is preloaded.
// Does not cover: loading (AdsAppLovin preloads; LoadAd here requests nothing), the ids and
// the test flag (stored, not used).
//
// Threads: main thread only.
#include <string>

#include "ads/AdsBehaviour.h"

namespace Z {

class AdsAppLovinInterstitial : public AdsBehaviour {
public:
    // Configures itself with empty ids and no test mode, then runs Init once more.
    AdsAppLovinInterstitial();
    // Not used by the game; see AdsBehaviour.
    AdsAppLovinInterstitial(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode);

    void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) override;
    void Configure(bool m_testMode);

    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;
    bool isAdReady() override;

    static void describe(sc::Fields<AdsAppLovinInterstitial>& f);

protected:
    void Init() override;
};

} // namespace Z
