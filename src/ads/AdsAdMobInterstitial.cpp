/*
 * Puts one AdMob interstitial behind the AdsBehaviour calls, leaving the ad, its flags and its
 * handlers to slot_. Configure stores the ids and reaches Init through the base, and Init gives
 * the slot the Android id; until then there is no interstitial to request.
 */
#include "ads/AdsAdMobInterstitial.h"

#include "platform/log/Log.h"

namespace Z {

AdsAdMobInterstitial::AdsAdMobInterstitial(const std::string& _idAndroid, const std::string& _IdIOS,
                                           bool _testMode) {
    AdsLog().info("[AdsAdMobInterstitial] Constructor with parameters Called ");
    // slot_ is already built when this body runs, so the Init that Configure reaches can use it.
    Configure(_idAndroid, _IdIOS, _testMode);
}

// The handlers run on a worker thread, so they are taken back before slot_ is destroyed, even if
// onDestroy did it earlier.
AdsAdMobInterstitial::~AdsAdMobInterstitial() { slot_.clearHandlers(); }

void AdsAdMobInterstitial::onDestroy() { slot_.clearHandlers(); }

void AdsAdMobInterstitial::Configure(const std::string& _idAndroid, const std::string& _IdIOS,
                                     bool _testMode) {
    AdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdsAdMobInterstitial]");
}

// A repeated configuration replaces the interstitial; the old one's handlers go first.
void AdsAdMobInterstitial::Init() {
    AdsBehaviour::Init();
    slot_.instantiate(m_androidGameId, AdsLog());
}

void AdsAdMobInterstitial::requestInterstitial() { slot_.request(AdsLog()); }

void AdsAdMobInterstitial::LoadAd() {
    AdsBehaviour::LoadAd();
    // Before Configure there is no interstitial, and LoadAd then only logs.
    if (slot_.interstitial()) requestInterstitial();
}

void AdsAdMobInterstitial::ShowAd() {
    AdsBehaviour::ShowAd();
    slot_.show(AdsLog());
}

void AdsAdMobInterstitial::HideAd() { AdsBehaviour::HideAd(); }

bool AdsAdMobInterstitial::isAdReady() { return slot_.isLoaded(); }

void AdsAdMobInterstitial::describe(sc::Fields<AdsAdMobInterstitial>& f) {
    f.inherit<AdsBehaviour>().method("requestInterstitial", static_cast<void (AdsAdMobInterstitial::*)()>(
                                                                &AdsAdMobInterstitial::requestInterstitial));
}

} // namespace Z

template <> void sc::registerType<Z::AdsAdMobInterstitial>() {
    sc::addType<Z::AdsAdMobInterstitial>("Z.AdsAdMobInterstitial");
}
