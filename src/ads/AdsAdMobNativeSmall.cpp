/*
 * Shows one small native express view through an AdMobViewSlot, which is steered by the rules
 * built here: how to create the view, which request to load and what a failed load does. Configure
 * reaches Init through the base, and Init has the slot create the view for the Android id. ShowAd
 * and HideAd then log through the base and pass the wish on to the slot.
 */
#include "ads/AdsAdMobNativeSmall.h"

#include "ads/AdMobRequests.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/log/Log.h"

namespace Z {

AdMobViewSlot::Rules AdsAdMobNativeSmall::slotRules() {
    return {
        .tag = "[AdsAdMobNativeSmall]",
        .instantiateLine = "[AdsAdMobNativeSmall]-> Instantiate Native Small ()-- ID:",
        .requestLine = "[AdsAdMobNativeSmalle]-> loadBannerReq ()",
        .eventPrefix = "[AdsAdMobNativeSmall]-> ",
        .createView =
            [](const std::string& id) {
                // The ad service is looked up when the slot calls this, not when the rules are
                // made, so constructing the adapter does not need it.
                return sc::AdNetworksService::current().adMob().createNativeExpressView(
                    id, sc::AdSize{280, 80, false}, sc::AdPosition::TopRight);
            },
        .request = &AdMobRequests::NativeRequest,
        // A failed load leaves the flag as it was: after an earlier success a show makes
        // the view visible again without a request.
        .failedLoadClearsLoaded = false,
    };
}

AdsAdMobNativeSmall::AdsAdMobNativeSmall(const std::string& _idAndroid, const std::string& _IdIOS,
                                         bool _testMode) {
    AdsLog().info("[AdsAdMobNativeSmall] Constructor with parameters Called ");
    Configure(_idAndroid, _IdIOS, _testMode);
}

AdsAdMobNativeSmall::~AdsAdMobNativeSmall() { slot_.clearHandlers(); }

void AdsAdMobNativeSmall::onDestroy() { slot_.clearHandlers(); }

void AdsAdMobNativeSmall::Configure(const std::string& _idAndroid, const std::string& _IdIOS,
                                    bool _testMode) {
    AdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdsAdMobNativeSmall]");
}

void AdsAdMobNativeSmall::Init() {
    AdsBehaviour::Init();
    // A repeated configuration replaces the view, as the banner's does.
    slot_.instantiate(m_androidGameId, AdsLog());
}

// Sends no request: loading starts from Init, through the slot.
void AdsAdMobNativeSmall::LoadAd() { AdsBehaviour::LoadAd(); }

void AdsAdMobNativeSmall::ShowAd() {
    AdsBehaviour::ShowAd();
    slot_.show(AdsLog());
}

void AdsAdMobNativeSmall::HideAd() {
    AdsBehaviour::HideAd();
    slot_.hide(AdsLog());
}

bool AdsAdMobNativeSmall::isAdReady() {
    // Called for its log line only. The answer below says nothing about whether the view has
    // arrived; AdLoaded tells that.
    AdsBehaviour::isAdReady();
    return true;
}

void AdsAdMobNativeSmall::describe(sc::Fields<AdsAdMobNativeSmall>& f) { f.inherit<AdsBehaviour>(); }

} // namespace Z

template <> void sc::registerType<Z::AdsAdMobNativeSmall>() {
    sc::addType<Z::AdsAdMobNativeSmall>("Z.AdsAdMobNativeSmall");
}
