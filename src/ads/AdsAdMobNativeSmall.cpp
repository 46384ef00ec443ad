#include "ads/AdsAdMobNativeSmall.h"

#include "ads/AdMobRequests.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/log/Log.h"

namespace Z {

AdsAdMobNativeSmall::AdsAdMobNativeSmall(const std::string& _idAndroid, const std::string& _IdIOS,
                                         bool _testMode) {
    AdsLog().info("[AdsAdMobNativeSmall] Constructor with parameters Called ");
    Configure(_idAndroid, _IdIOS, _testMode);
}

AdsAdMobNativeSmall::~AdsAdMobNativeSmall() { handlers_.clear(); }

void AdsAdMobNativeSmall::onDestroy() { handlers_.clear(); }

void AdsAdMobNativeSmall::Configure(const std::string& _idAndroid, const std::string& _IdIOS,
                                    bool _testMode) {
    AdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdsAdMobNativeSmall]");
}

void AdsAdMobNativeSmall::Init() {
    AdsBehaviour::Init();
    // A repeated configuration replaces the view (see AdsAdMobBanner::Init).
    handlers_.clear();
    if (_NativeAdExpress) _NativeAdExpress->destroy();
    adLoaded = false;
    _NativeAdExpress = sc::AdNetworksService::current().adMob().createNativeExpressView(
        m_androidGameId, sc::AdSize{280, 80, false}, sc::AdPosition::TopRight);
    AdsLog().info("[AdsAdMobNativeSmall]-> Instantiate Native Small ()-- ID:" + m_androidGameId);
    subscribeHandlers();
    loadBannerReq();
    instantiated = true;
}

void AdsAdMobNativeSmall::subscribeHandlers() {
    sc::Log& log = AdsLog();
    sc::AdMobEvents& events = _NativeAdExpress->events();
    std::shared_ptr<const void> owner = _NativeAdExpress;
    handlers_.add(
        events.loaded, [this, &log] { HandleAdLoaded(log); }, owner);
    // A failed load leaves adLoaded as it was.
    handlers_.add(
        events.failedToLoad,
        [&log](std::string error) {
            log.info("[AdsAdMobNativeSmall]-> HandleAdFailedToLoad event received." + error);
        },
        owner);
    handlers_.add(
        events.opening, [&log] { log.info("[AdsAdMobNativeSmall]-> HandleAdOpened event received."); },
        owner);
    // The client's one closed event, with the closing handler first.
    handlers_.add(
        events.closed, [&log] { log.info("[AdsAdMobNativeSmall]-> HandleAdClosing event received."); },
        owner);
    handlers_.add(
        events.closed, [&log] { log.info("[AdsAdMobNativeSmall]-> HandleAdClosed event received."); }, owner);
    handlers_.add(
        events.leftApplication,
        [&log] { log.info("[AdsAdMobNativeSmall]-> HandleAdLeftApplication event received."); }, owner);
}

void AdsAdMobNativeSmall::loadBannerReq() {
    AdsLog().info("[AdsAdMobNativeSmalle]-> loadBannerReq ()");
    _NativeAdExpress->loadAd(AdMobRequests::NativeRequest());
}

void AdsAdMobNativeSmall::LoadAd() { AdsBehaviour::LoadAd(); }

void AdsAdMobNativeSmall::ShowAd() {
    AdsBehaviour::ShowAd();
    shouldShow = true;
    if (!instantiated) {
        AdsLog().info("[AdsAdMobNativeSmall]-> show () - error not instansiated");
        return;
    }
    AdsLog().info("[AdsAdMobNativeSmall]-> show ()");
    {
        std::lock_guard lock(visibility_);
        if (adLoaded) {
            _NativeAdExpress->show();
            return;
        }
    }
    AdsLog().info("[AdsAdMobNativeSmall]-> show () - creating request again");
    loadBannerReq();
}

void AdsAdMobNativeSmall::HideAd() {
    AdsBehaviour::HideAd();
    AdsLog().info("[AdsAdMobNativeSmall]-> hide ()");
    std::lock_guard lock(visibility_);
    shouldShow = false;
    if (_NativeAdExpress) _NativeAdExpress->hide();
}

bool AdsAdMobNativeSmall::isAdReady() {
    AdsBehaviour::isAdReady();
    return true;
}

void AdsAdMobNativeSmall::HandleAdLoaded(sc::Log& log) {
    log.info("[AdsAdMobNativeSmall]-> HandleAdLoaded event received.");
    std::lock_guard lock(visibility_);
    adLoaded = true;
    if (shouldShow)
        _NativeAdExpress->show();
    else
        _NativeAdExpress->hide();
}

void AdsAdMobNativeSmall::describe(sc::Fields<AdsAdMobNativeSmall>& f) { f.inherit<AdsBehaviour>(); }

} // namespace Z

template <> void sc::registerType<Z::AdsAdMobNativeSmall>() {
    sc::addType<Z::AdsAdMobNativeSmall>("Z.AdsAdMobNativeSmall");
}
