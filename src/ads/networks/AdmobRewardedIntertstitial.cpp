/*
 * Requests a rewarded video as soon as the component is created and offers it through the flag
 * isAdAvailable. Creation runs Init(), which fetches the client's shared video object and makes
 * the first request; the loaded handler then raises the flag on the worker thread, and show() and
 * Load() read it. While the flag is down only Load() can request again, and while it is up only
 * show() does.
 */
#include "ads/networks/AdmobRewardedIntertstitial.h"

#include "ads/ZSettings.h"
#include "ads/networks/AdmobTestRequest.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

template <> void sc::registerType<AdmobRewardedIntertstitial>() {
    sc::addType<AdmobRewardedIntertstitial>("AdmobRewardedIntertstitial");
}

AdmobRewardedIntertstitial::~AdmobRewardedIntertstitial() { handlers_.clear(); }

void AdmobRewardedIntertstitial::onCreate() {
    run().log().info("[AdmobRewardedIntertstitial] OnCreate Called of: " + object().name());
    Init();
}

void AdmobRewardedIntertstitial::onDestroy() { handlers_.clear(); }

void AdmobRewardedIntertstitial::Init() {
    run().log().info("[AdmobRewardedIntertstitial] Init Called of: " + object().name());
    // Must come before the request, which uses the pointer unchecked both to bind the handlers and
    // to load.
    _RewardBasedVideoAd = sc::AdNetworksService::current().adMob().rewardedVideo();
    requestVideoInterstitial();
}

void AdmobRewardedIntertstitial::requestVideoInterstitial() {
    sc::Log& log = run().log();
    // The handlers are bound once, at the first request, and before it goes out: a window
    // run's worker may answer a load before loadAd has returned.
    if (handlers_.empty()) {
        // Without the empty check each show() would add five more subscriptions: after two
        // requests, one loaded event would run HandleAdLoaded twice and log two lines.
        sc::AdMobEvents& events = _RewardBasedVideoAd->events();
        std::shared_ptr<const void> owner = _RewardBasedVideoAd;
        handlers_.add(
            events.loaded, [this, &log] { HandleAdLoaded(log); }, owner);
        handlers_.add(
            events.failedToLoad, [this, &log](std::string error) { HandleAdFailedToLoad(log, error); },
            owner);
        handlers_.add(
            events.opening, [this, &log] { HandleAdOpened(log); }, owner);
        handlers_.add(
            events.closed, [this, &log] { HandleAdClosed(log); }, owner);
        handlers_.add(
            events.leftApplication, [this, &log] { HandleAdLeftApplication(log); }, owner);
    }
    const std::string& id = Z::ZSettings::Instance().GetAdmobRewadedAdId();
    _RewardBasedVideoAd->loadAd(Z::AdmobTestRequest::SimulatorOnly(), id);
    log.info(id);
}

void AdmobRewardedIntertstitial::show() {
    if (!isAdAvailable) return;
    _RewardBasedVideoAd->show();
    requestVideoInterstitial();
}

void AdmobRewardedIntertstitial::Load() {
    if (!isAdAvailable) requestVideoInterstitial();
}

void AdmobRewardedIntertstitial::HandleAdLoaded(sc::Log& log) {
    log.info("[AdmobRewardedIntertstitial]->HandleAdLoaded event received.");
    isAdAvailable = true;
}

// A failure leaves isAdAvailable as it was: if nothing had loaded before, the next Load() sends a
// new request. The error text is dropped.
void AdmobRewardedIntertstitial::HandleAdFailedToLoad(sc::Log& log, const std::string&) {
    log.info("[AdmobRewardedIntertstitial]->HandleAdFailedToLoad event received.");
}

void AdmobRewardedIntertstitial::HandleAdOpened(sc::Log& log) {
    log.info("[AdmobRewardedIntertstitial]->HandleAdOpened event received.");
}

void AdmobRewardedIntertstitial::HandleAdClosing(sc::Log& log) {
    log.info("[AdmobRewardedIntertstitial]->HandleAdClosing event received.");
}

void AdmobRewardedIntertstitial::HandleAdClosed(sc::Log& log) {
    log.info("[AdmobRewardedIntertstitial]->HandleAdClosed event received.");
}

void AdmobRewardedIntertstitial::HandleAdLeftApplication(sc::Log& log) {
    log.info("[AdmobRewardedIntertstitial]->HandleAdLeftApplication event received.");
}

void AdmobRewardedIntertstitial::describe(sc::Fields<AdmobRewardedIntertstitial>& f) {
    // Registered with its setter, so the flag can also be written from outside; setting it to
    // false lets Load() request again and makes show() do nothing until the next loaded event.
    f.property("isAdAvailable", &AdmobRewardedIntertstitial::IsAdAvailable,
               &AdmobRewardedIntertstitial::SetIsAdAvailable)
        .method("show", &AdmobRewardedIntertstitial::show)
        .method("Load", &AdmobRewardedIntertstitial::Load);
}
