#pragma once
// AdsAppLovinBanner: shows and hides the AppLovin banner at the top left.
//
// Covers: ShowAd asks the client for its banner at the position codes for left and top,
// HideAd asks it to hide the banner (whether one is shown or not). isAdReady is always
// true: whether a banner is really on screen is the client's business.
// Does not cover: loading (the client loads its banner at the first show), other
// positions, the ids and the test flag (stored, not used).
//
// Threads: main thread only.
#include <string>

#include "ads/AdsBehaviour.h"

namespace Z {

class AdsAppLovinBanner : public AdsBehaviour {
public:
    // Configures itself with empty ids and no test mode, then runs Init once more.
    AdsAppLovinBanner();
    // Not used by the game; see AdsBehaviour.
    AdsAppLovinBanner(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode);

    void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) override;
    void Configure(bool m_testMode);

    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;
    bool isAdReady() override;

    static void describe(sc::Fields<AdsAppLovinBanner>& f);

protected:
    void Init() override;
};

} // namespace Z
