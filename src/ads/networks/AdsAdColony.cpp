/*
 * Stores AdColony ids and otherwise leans on AdsBehaviour: loading, showing and hiding go straight
 * to the base versions. Both the constructor and the five-argument Configure end in the
 * three-argument one, which runs the base configuration and then logs it.
 */
#include "ads/networks/AdsAdColony.h"

#include "platform/log/Log.h"

namespace Z {

AdsAdColony::AdsAdColony(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode,
                         const std::string& _zoneIdAndroid, const std::string& _zoneIdiOS) {
    AdsLog().info("[AdsAdColony] Constructor with parameters Called ");
    Configure(_idAndroid, _IdIOS, _testMode, _zoneIdAndroid, _zoneIdiOS);
}

void AdsAdColony::Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    AdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdsAdColony]");
}

void AdsAdColony::Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode,
                            const std::string& _zoneIdAndroid, const std::string& _zoneIdiOS) {
    // Stored before the virtual three-argument Configure runs, so the zone ids are already in
    // place for whatever it sets off.
    m_ZoneId_Android = _zoneIdAndroid;
    m_ZoneId_iOS = _zoneIdiOS;
    Configure(_idAndroid, _IdIOS, _testMode);
}

void AdsAdColony::Init() {
    AdsBehaviour::Init();
    AdsLog().info("[AdsAdColony] Init called");
}

// The AdColony set-up has nothing to do without a client.
void AdsAdColony::ConfigureAds() {}

void AdsAdColony::LoadAd() { AdsBehaviour::LoadAd(); }
void AdsAdColony::ShowAd() { AdsBehaviour::ShowAd(); }
void AdsAdColony::HideAd() { AdsBehaviour::HideAd(); }

// Asking is not a pure read: a false flag causes a log line and a LoadAd, after which the flag is
// read again for the answer.
bool AdsAdColony::isAdReady() {
    if (IsAdAvailable) return true;
    AdsLog().info("[AdsAdColony] IsAdAvailable = false");
    LoadAd();
    return IsAdAvailable;
}

void AdsAdColony::describe(sc::Fields<AdsAdColony>& f) {
    f.inherit<AdsBehaviour>().method("ConfigureAds", &AdsAdColony::ConfigureAds);
}

} // namespace Z

template <> void sc::registerType<Z::AdsAdColony>() { sc::addType<Z::AdsAdColony>("Z.AdsAdColony"); }
