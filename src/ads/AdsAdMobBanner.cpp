/*
 * Fits the banner to the adapter contract by handing the work to slot_. Init gives the slot the
 * Android id, ShowAd and HideAd pass the game's wish on after the base class has had its turn, and
 * isAdReady reads the slot's loaded flag.
 */
#include "ads/AdsAdMobBanner.h"

#include "ads/AdMobRequests.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/log/Log.h"

namespace Z {

AdMobViewSlot::Rules AdsAdMobBanner::slotRules() {
    return {
        .tag = "[AdmobBanner]",
        .instantiateLine = "[AdmobBanner]-> InstentiateBanner ()-- ID:",
        .requestLine = "[AdmobBanner]-> loadBannerReq ()",
        .eventPrefix = "",
        .createView =
            [](const std::string& id) {
                // The service is looked up when instantiate calls this, not when the adapter is
                // constructed.
                return sc::AdNetworksService::current().adMob().createBannerView(id, sc::AdSize::banner(),
                                                                                 sc::AdPosition::TopLeft);
            },
        .request = &AdMobRequests::TestDeviceRequest,
        .failedLoadClearsLoaded = true,
    };
}

AdsAdMobBanner::AdsAdMobBanner(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    AdsLog().info("[AdsAdMobBanner] Constructor with parameters Called ");
    Configure(_idAndroid, _IdIOS, _testMode);
}

AdsAdMobBanner::~AdsAdMobBanner() { slot_.clearHandlers(); }

// The handlers hold a pointer to slot_, so they go as soon as the component is destroyed. The
// destructor clears again for an adapter that never got this call; a second clear finds an empty
// list.
void AdsAdMobBanner::onDestroy() { slot_.clearHandlers(); }

void AdsAdMobBanner::Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    AdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdsAdMobBanner]");
}

void AdsAdMobBanner::Init() {
    AdsBehaviour::Init();
    // A repeated configuration replaces the view: the old one's handlers are taken back
    // first and it leaves the screen.
    slot_.instantiate(m_androidGameId, AdsLog());
}

void AdsAdMobBanner::LoadAd() { AdsBehaviour::LoadAd(); }

void AdsAdMobBanner::ShowAd() {
    AdsBehaviour::ShowAd();
    slot_.show(AdsLog());
}

void AdsAdMobBanner::HideAd() {
    AdsBehaviour::HideAd();
    slot_.hide(AdsLog());
}

// Stays true while a loaded banner is hidden, since hide leaves the loaded flag alone.
bool AdsAdMobBanner::isAdReady() { return slot_.adLoaded(); }

void AdsAdMobBanner::describe(sc::Fields<AdsAdMobBanner>& f) { f.inherit<AdsBehaviour>(); }

} // namespace Z

// Stands outside Z because a template of sc can be specialised only from sc or a namespace around
// it.
template <> void sc::registerType<Z::AdsAdMobBanner>() { sc::addType<Z::AdsAdMobBanner>("Z.AdsAdMobBanner"); }
