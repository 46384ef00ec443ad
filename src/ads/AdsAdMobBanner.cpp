#include "ads/AdsAdMobBanner.h"

#include "ads/AdMobRequests.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/log/Log.h"

namespace Z {

AdsAdMobBanner::AdsAdMobBanner(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    AdsLog().info("[AdsAdMobBanner] Constructor with parameters Called ");
    Configure(_idAndroid, _IdIOS, _testMode);
}

AdsAdMobBanner::~AdsAdMobBanner() { handlers_.clear(); }

void AdsAdMobBanner::onDestroy() { handlers_.clear(); }

void AdsAdMobBanner::Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    AdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdsAdMobBanner]");
}

void AdsAdMobBanner::Init() {
    AdsBehaviour::Init();
    // A repeated configuration replaces the view: the old one's handlers are taken back
    // first and it leaves the screen.
    handlers_.clear();
    if (bannerView) bannerView->destroy();
    adLoaded = false;
    bannerView = sc::AdNetworksService::current().adMob().createBannerView(
        m_androidGameId, sc::AdSize::banner(), sc::AdPosition::TopLeft);
    AdsLog().info("[AdmobBanner]-> InstentiateBanner ()-- ID:" + m_androidGameId);
    subscribeHandlers();
    loadBannerReq();
    instantiated = true;
}

void AdsAdMobBanner::subscribeHandlers() {
    sc::Log& log = AdsLog();
    sc::AdMobEvents& events = bannerView->events();
    std::shared_ptr<const void> owner = bannerView;
    handlers_.add(
        events.loaded, [this, &log] { HandleAdLoaded(log); }, owner);
    handlers_.add(
        events.failedToLoad, [this, &log](std::string error) { HandleAdFailedToLoad(log, error); }, owner);
    handlers_.add(
        events.opening, [&log] { log.info("HandleAdOpened event received."); }, owner);
    // The client's one closed event, with the closing handler first.
    handlers_.add(
        events.closed, [&log] { log.info("HandleAdClosing event received."); }, owner);
    handlers_.add(
        events.closed, [&log] { log.info("HandleAdClosed event received."); }, owner);
    handlers_.add(
        events.leftApplication, [&log] { log.info("HandleAdLeftApplication event received."); }, owner);
}

void AdsAdMobBanner::loadBannerReq() {
    AdsLog().info("[AdmobBanner]-> loadBannerReq ()");
    bannerView->loadAd(AdMobRequests::TestDeviceRequest());
}

void AdsAdMobBanner::LoadAd() { AdsBehaviour::LoadAd(); }

void AdsAdMobBanner::ShowAd() {
    AdsBehaviour::ShowAd();
    shouldShow = true;
    if (!instantiated) {
        AdsLog().info("[AdmobBanner]-> show () - error not instansiated");
        return;
    }
    AdsLog().info("[AdmobBanner]-> show ()");
    {
        std::lock_guard lock(visibility_);
        if (adLoaded) {
            bannerView->show();
            return;
        }
    }
    AdsLog().info("[AdmobBanner]-> show () - creating request again");
    loadBannerReq();
}

void AdsAdMobBanner::HideAd() {
    AdsBehaviour::HideAd();
    AdsLog().info("[AdmobBanner]-> hide ()");
    std::lock_guard lock(visibility_);
    shouldShow = false;
    if (bannerView) bannerView->hide();
}

bool AdsAdMobBanner::isAdReady() { return adLoaded; }

void AdsAdMobBanner::applyVisibility() {
    if (shouldShow)
        bannerView->show();
    else
        bannerView->hide();
}

void AdsAdMobBanner::HandleAdLoaded(sc::Log& log) {
    log.info("HandleAdLoaded event received.");
    std::lock_guard lock(visibility_);
    adLoaded = true;
    applyVisibility();
}

void AdsAdMobBanner::HandleAdFailedToLoad(sc::Log& log, const std::string& error) {
    log.info("HandleAdFailedToLoad event received." + error);
    adLoaded = false;
}

void AdsAdMobBanner::describe(sc::Fields<AdsAdMobBanner>& f) { f.inherit<AdsBehaviour>(); }

} // namespace Z

template <> void sc::registerType<Z::AdsAdMobBanner>() { sc::addType<Z::AdsAdMobBanner>("Z.AdsAdMobBanner"); }
