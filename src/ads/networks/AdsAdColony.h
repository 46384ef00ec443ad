#pragma once
// AdsAdColony: keeps the AdColony app and zone ids; loads and shows nothing.
//
// Covers: the configuration (the zone ids are stored first and do not appear in the
// configuration line) and a readiness that stays false for the whole run: every isAdReady
// logs "[AdsAdColony] IsAdAvailable = false" and runs LoadAd, which only logs.
// Does not cover: any AdColony client (there is none on this platform).
//
// Threads: main thread only.
#include <string>

#include "ads/AdsBehaviour.h"

namespace Z {

class AdsAdColony : public AdsBehaviour {
public:
    AdsAdColony() = default;
    // Not used by the game; see AdsBehaviour.
    AdsAdColony(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode,
                const std::string& _zoneIdAndroid, const std::string& _zoneIdiOS);

    void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) override;
    void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode,
                   const std::string& _zoneIdAndroid, const std::string& _zoneIdiOS);

    void ConfigureAds();
    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;
    bool isAdReady() override;

    const std::string& ZoneIdAndroid() const { return m_ZoneId_Android; }
    const std::string& ZoneIdIOS() const { return m_ZoneId_iOS; }

    static void describe(sc::Fields<AdsAdColony>& f);

protected:
    void Init() override;

    std::string m_ZoneId_Android;
    std::string m_ZoneId_iOS;

private:
    bool IsAdAvailable = false; // never set: there is no AdColony client
};

} // namespace Z
