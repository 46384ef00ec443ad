#include "ads/networks/AdmobInterstitial.h"

#include "ads/ZSettings.h"
#include "ads/networks/AdmobTestRequest.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

static const sc::Registration<AdmobInterstitial> registration{"AdmobInterstitial"};

sc::Ref<AdmobInterstitial>& AdmobInterstitial::_instance() {
    return sc::Run::current().statics<sc::Ref<AdmobInterstitial>>();
}

AdmobInterstitial::~AdmobInterstitial() { handlers_.clear(); }

sc::Ref<AdmobInterstitial> AdmobInterstitial::instance() {
    sc::Ref<AdmobInterstitial>& stored = _instance();
    if (stored) return stored;
    sc::World& world = sc::Run::current().world();
    stored = sc::Ref<AdmobInterstitial>(world.findFirst<AdmobInterstitial>());
    if (!stored) {
        sc::SceneObject& object = world.createObject("_admobinterstitial");
        world.markSurvivesSceneLoads(object);
        // Its creation step, inside addComponent, makes it the instance and sets it up.
        stored = sc::Ref<AdmobInterstitial>(&object.addComponent<AdmobInterstitial>());
    }
    return stored;
}

void AdmobInterstitial::onCreate() {
    sc::Ref<AdmobInterstitial>& stored = _instance();
    if (!stored) {
        stored = sc::Ref<AdmobInterstitial>(this);
        world().markSurvivesSceneLoads(object());
    } else if (stored.get() != this) {
        world().destroy(object());
    }
    if (!stored->instantiated) stored->instantiateInterstitital();
}

void AdmobInterstitial::onDestroy() { handlers_.clear(); }

void AdmobInterstitial::instantiateInterstitital() {
    sc::Log& log = run().log();
    const std::string& id = Z::ZSettings::Instance().GetAdmobInterstitialId();
    log.info("[AdmobInterstitial]-> instantiateInterstitital ()-ID:" + id);
    interstitial = sc::AdNetworksService::current().adMob().createInterstitial(id);
    instantiated = true;

    sc::AdMobEvents& events = interstitial->events();
    std::shared_ptr<const void> owner = interstitial;
    handlers_.add(
        events.loaded, [this, &log] { HandleAdLoaded(log); }, owner);
    handlers_.add(
        events.failedToLoad, [this, &log](std::string error) { HandleAdFailedToLoad(log, error); }, owner);
    handlers_.add(
        events.opening, [this, &log] { HandleAdOpened(log); }, owner);
    // The client's one closed event, bound twice: the closing handler (which requests the
    // next one) first.
    handlers_.add(
        events.closed, [this, &log] { HandleAdClosing(log); }, owner);
    handlers_.add(
        events.closed, [this, &log] { HandleAdClosed(log); }, owner);
    handlers_.add(
        events.leftApplication, [this, &log] { HandleAdLeftApplication(log); }, owner);

    requestInterstitial(log);
}

void AdmobInterstitial::Cache() {
    if (interstitial) requestInterstitial();
}

void AdmobInterstitial::show() {
    if (isLoaded && !isLoadingInProgress)
        interstitial->show();
    else
        requestInterstitial();
}

void AdmobInterstitial::requestInterstitial() { requestInterstitial(run().log()); }

void AdmobInterstitial::requestInterstitial(sc::Log& log) {
    if (isLoaded) return;
    if (!instantiated) {
        log.info("[AdmobInterstitial]-> requestInterstitial () - error not instansiated");
        return;
    }
    log.info("[AdmobInterstitial]-> requestInterstitial ()");
    // Marked before the request goes out: in a window run the loaded event may come back on
    // the worker before loadAd returns, and must find the flag set so that it clears it.
    // Marked after, a loaded ad would look outstanding for good and never be shown.
    isLoadingInProgress = true;
    interstitial->loadAd(Z::AdmobTestRequest::WithTestDevices());
}

void AdmobInterstitial::HandleAdLoaded(sc::Log& log) {
    log.info("[AdmobInterstitial]->HandleAdLoaded event received.");
    isLoaded = true;
    isLoadingInProgress = false;
}

void AdmobInterstitial::HandleAdFailedToLoad(sc::Log& log, const std::string&) {
    log.info("[AdmobInterstitial]->HandleAdFailedToLoad event received.");
    isLoaded = false;
    isLoadingInProgress = false;
}

void AdmobInterstitial::HandleAdOpened(sc::Log& log) {
    log.info("[AdmobInterstitial]->HandleAdOpened event received.");
}

void AdmobInterstitial::HandleAdClosing(sc::Log& log) {
    log.info("HandleAdClosing event received.");
    isLoaded = false;
    requestInterstitial(log); // the next one
}

void AdmobInterstitial::HandleAdClosed(sc::Log& log) {
    log.info("[AdmobInterstitial]->HandleAdClosed event received.");
    isLoaded = false;
}

void AdmobInterstitial::HandleAdLeftApplication(sc::Log& log) {
    log.info("[AdmobInterstitial]->HandleAdLeftApplication event received.");
    isLoaded = false;
}

void AdmobInterstitial::describe(sc::Fields<AdmobInterstitial>& f) {
    f.method("Cache", &AdmobInterstitial::Cache)
        .method("show", &AdmobInterstitial::show)
        .method("requestInterstitial",
                static_cast<void (AdmobInterstitial::*)()>(&AdmobInterstitial::requestInterstitial));
}
