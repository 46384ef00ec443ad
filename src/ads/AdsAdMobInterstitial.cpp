#include "ads/AdsAdMobInterstitial.h"

#include "ads/AdMobRequests.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/log/Log.h"

namespace Z {

static const sc::Registration<AdsAdMobInterstitial> registration{"Z.AdsAdMobInterstitial"};

AdsAdMobInterstitial::AdsAdMobInterstitial(const std::string& _idAndroid, const std::string& _IdIOS,
                                           bool _testMode) {
    AdsLog().info("[AdsAdMobInterstitial] Constructor with parameters Called ");
    Configure(_idAndroid, _IdIOS, _testMode);
}

AdsAdMobInterstitial::~AdsAdMobInterstitial() { handlers_.clear(); }

void AdsAdMobInterstitial::onDestroy() { handlers_.clear(); }

void AdsAdMobInterstitial::Configure(const std::string& _idAndroid, const std::string& _IdIOS,
                                     bool _testMode) {
    AdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdsAdMobInterstitial]");
}

void AdsAdMobInterstitial::Init() {
    AdsBehaviour::Init();
    AdsLog().info("[AdsAdMobInterstitial]-> instantiateInterstitital ()-ID:" + m_androidGameId);
    // A repeated configuration replaces the interstitial; the old one's handlers go first.
    handlers_.clear();
    if (interstitial) interstitial->destroy();
    isLoaded = false;
    isLoadingInProgress = false;
    interstitial = sc::AdNetworksService::current().adMob().createInterstitial(m_androidGameId);
    instantiated = true;
    subscribeHandlers();
    requestInterstitial();
}

void AdsAdMobInterstitial::subscribeHandlers() {
    sc::Log& log = AdsLog();
    sc::AdMobEvents& events = interstitial->events();
    std::shared_ptr<const void> owner = interstitial;
    handlers_.add(
        events.loaded, [this, &log] { HandleAdLoaded(log); }, owner);
    handlers_.add(
        events.failedToLoad, [this, &log](std::string) { HandleAdFailedToLoad(log); }, owner);
    handlers_.add(
        events.opening, [this, &log] { HandleAdOpened(log); }, owner);
    // The client's one closed event: the closing handler first, then the closed one.
    handlers_.add(
        events.closed, [this, &log] { HandleAdClosing(log); }, owner);
    handlers_.add(
        events.closed, [this, &log] { HandleAdClosed(log); }, owner);
    handlers_.add(
        events.leftApplication, [this, &log] { HandleAdLeftApplication(log); }, owner);
}

void AdsAdMobInterstitial::requestInterstitial() { requestInterstitial(AdsLog()); }

void AdsAdMobInterstitial::requestInterstitial(sc::Log& log) {
    if (isLoaded) return;
    if (!instantiated) {
        log.info("[AdsAdMobInterstitial]-> requestInterstitial () - error not instansiated");
        return;
    }
    log.info("[AdsAdMobInterstitial]-> requestInterstitial ()");
    // Marked before the request goes out: in a window run the loaded event may come back
    // on the worker before loadAd returns, and must find the flag set so it can clear it.
    isLoadingInProgress = true;
    interstitial->loadAd(AdMobRequests::TestDeviceRequest());
}

void AdsAdMobInterstitial::LoadAd() {
    AdsBehaviour::LoadAd();
    if (interstitial) requestInterstitial();
}

void AdsAdMobInterstitial::ShowAd() {
    AdsBehaviour::ShowAd();
    if (isLoaded && !isLoadingInProgress)
        interstitial->show();
    else
        requestInterstitial();
}

void AdsAdMobInterstitial::HideAd() { AdsBehaviour::HideAd(); }

bool AdsAdMobInterstitial::isAdReady() { return isLoaded; }

void AdsAdMobInterstitial::HandleAdLoaded(sc::Log& log) {
    log.info("[AdsAdMobInterstitial]->HandleAdLoaded event received.");
    isLoaded = true;
    isLoadingInProgress = false;
}

void AdsAdMobInterstitial::HandleAdFailedToLoad(sc::Log& log) {
    log.info("[AdsAdMobInterstitial]->HandleAdFailedToLoad event received.");
    isLoaded = false;
    isLoadingInProgress = false;
}

void AdsAdMobInterstitial::HandleAdOpened(sc::Log& log) {
    log.info("[AdsAdMobInterstitial]->HandleAdOpened event received.");
}

void AdsAdMobInterstitial::HandleAdClosing(sc::Log& log) {
    log.info("[AdsAdMobInterstitial]->HandleAdClosing event received.");
    isLoaded = false;
    requestInterstitial(log); // the next one
}

void AdsAdMobInterstitial::HandleAdClosed(sc::Log& log) {
    log.info("[AdsAdMobInterstitial]->HandleAdClosed event received.");
    isLoaded = false;
}

void AdsAdMobInterstitial::HandleAdLeftApplication(sc::Log& log) {
    log.info("[AdsAdMobInterstitial]->HandleAdLeftApplication event received.");
    isLoaded = false;
}

void AdsAdMobInterstitial::describe(sc::Fields<AdsAdMobInterstitial>& f) {
    f.inherit<AdsBehaviour>().method("requestInterstitial", static_cast<void (AdsAdMobInterstitial::*)()>(
                                                                &AdsAdMobInterstitial::requestInterstitial));
}

} // namespace Z
