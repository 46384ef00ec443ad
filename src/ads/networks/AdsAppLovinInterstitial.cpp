/*
 * Passes show and readiness requests on to the AppLovin client of the current ad networks service,
 * with the base class running first in every adapter step. No readiness is kept here: isAdReady
 * and ShowAd each put the same question to the client at the moment they are called, so an earlier
 * answer is never reused.
 */
#include "ads/networks/AdsAppLovinInterstitial.h"

#include "platform/adnetworks/AdNetworksService.h"
#include "platform/log/Log.h"

namespace Z {

namespace {
sc::AppLovinClient& client() { return sc::AdNetworksService::current().appLovin(); }
} // namespace

AdsAppLovinInterstitial::AdsAppLovinInterstitial() {
    // While a constructor runs, virtual calls stop at the class being built, so these two calls
    // reach the versions in this file even when a derived object is being created.
    Configure("", "", false);
    Init();
}

AdsAppLovinInterstitial::AdsAppLovinInterstitial(const std::string& _idAndroid, const std::string& _IdIOS,
                                                 bool _testMode) {
    AdsLog().info("[AdsAppLovinInterstitial] Constructor with parameters Called ");
    Configure(_idAndroid, _IdIOS, _testMode);
}

void AdsAppLovinInterstitial::Configure(const std::string& _idAndroid, const std::string& _IdIOS,
                                        bool _testMode) {
    AdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdsAppLovinInterstitial]");
}

void AdsAppLovinInterstitial::Configure(bool m_testMode) { Configure("", "", m_testMode); }

void AdsAppLovinInterstitial::Init() {
    AdsBehaviour::Init();
    AdsLog().info("[AdsAppLovinInterstitial] Init ()");
}

void AdsAppLovinInterstitial::LoadAd() { AdsBehaviour::LoadAd(); }

void AdsAppLovinInterstitial::ShowAd() {
    AdsBehaviour::ShowAd();
    // Asked again here, so a caller may skip isAdReady; when nothing is preloaded the call ends
    // with the log line and no retry is queued.
    if (client().hasPreloadedInterstitial())
        client().showInterstitial();
    else
        AdsLog().info("Applovin Advertisment not ready");
}

void AdsAppLovinInterstitial::HideAd() { AdsBehaviour::HideAd(); }

bool AdsAppLovinInterstitial::isAdReady() { return client().hasPreloadedInterstitial(); }

void AdsAppLovinInterstitial::describe(sc::Fields<AdsAppLovinInterstitial>& f) { f.inherit<AdsBehaviour>(); }

} // namespace Z

template <> void sc::registerType<Z::AdsAppLovinInterstitial>() {
    sc::addType<Z::AdsAppLovinInterstitial>("Z.AdsAppLovinInterstitial");
}
