/*
 * Passes banner calls on to the AppLovin client: ShowAd and HideAd run the base step, log a line
 * and then call the client. No state is kept here about what is on screen, and the configuration
 * code here makes no client call.
 */
#include "ads/networks/AdsAppLovinBanner.h"

#include "platform/adnetworks/AdNetworksService.h"
#include "platform/log/Log.h"

namespace Z {

AdsAppLovinBanner::AdsAppLovinBanner() {
    // Inside a constructor virtual calls resolve to this class, so a derived class's Configure or
    // Init would not run here.
    Configure("", "", false);
    Init();
}

AdsAppLovinBanner::AdsAppLovinBanner(const std::string& _idAndroid, const std::string& _IdIOS,
                                     bool _testMode) {
    AdsLog().info("[AdApplovinBanner] Constructor with parameters Called ");
    Configure(_idAndroid, _IdIOS, _testMode);
}

void AdsAppLovinBanner::Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    AdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdApplovinBanner]");
}

void AdsAppLovinBanner::Configure(bool m_testMode) { Configure("", "", m_testMode); }

void AdsAppLovinBanner::Init() { AdsBehaviour::Init(); }

void AdsAppLovinBanner::LoadAd() { AdsBehaviour::LoadAd(); }

void AdsAppLovinBanner::ShowAd() {
    AdsBehaviour::ShowAd();
    AdsLog().info("[ApplovinBanner]-> show ()");
    sc::AdNetworksService::current().appLovin().showAd(sc::AppLovinClient::left, sc::AppLovinClient::top);
}

void AdsAppLovinBanner::HideAd() {
    AdsBehaviour::HideAd();
    AdsLog().info("[ApplovinBanner]-> hide ()");
    sc::AdNetworksService::current().appLovin().hideAd();
}

bool AdsAppLovinBanner::isAdReady() {
    // The base call's result is dropped, so it can only matter for its side effects; the answer
    // does not depend on it.
    AdsBehaviour::isAdReady();
    return true;
}

void AdsAppLovinBanner::describe(sc::Fields<AdsAppLovinBanner>& f) { f.inherit<AdsBehaviour>(); }

} // namespace Z

template <> void sc::registerType<Z::AdsAppLovinBanner>() {
    sc::addType<Z::AdsAppLovinBanner>("Z.AdsAppLovinBanner");
}
