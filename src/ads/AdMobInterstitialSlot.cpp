#include "ads/AdMobInterstitialSlot.h"

#include "platform/adnetworks/AdNetworksService.h"
#include "platform/log/Log.h"

namespace Z {

void AdMobInterstitialSlot::line(sc::Log& log, const std::string& text) const { log.info(rules_.tag + text); }

void AdMobInterstitialSlot::instantiate(const std::string& id, sc::Log& log) {
    line(log, "-> instantiateInterstitital ()-ID:" + id);
    handlers_.clear();
    if (interstitial_) interstitial_->destroy();
    isLoaded_ = false;
    isLoadingInProgress_ = false;
    interstitial_ = sc::AdNetworksService::current().adMob().createInterstitial(id);
    instantiated_ = true;

    sc::AdMobEvents& events = interstitial_->events();
    std::shared_ptr<const void> owner = interstitial_;
    handlers_.add(
        events.loaded, [this, &log] { HandleAdLoaded(log); }, owner);
    handlers_.add(
        events.failedToLoad, [this, &log](std::string) { HandleAdFailedToLoad(log); }, owner);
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
    request(log);
}

void AdMobInterstitialSlot::request(sc::Log& log) {
    if (isLoaded_) return;
    if (!instantiated_) {
        line(log, "-> requestInterstitial () - error not instansiated");
        return;
    }
    line(log, "-> requestInterstitial ()");
    // Marked before the request goes out: in a window run the loaded event may come back on
    // the worker before loadAd returns, and must find the flag set so that it clears it.
    // Marked after, a loaded ad would look outstanding for good and never be shown.
    isLoadingInProgress_ = true;
    interstitial_->loadAd(rules_.request());
}

void AdMobInterstitialSlot::show(sc::Log& log) {
    if (isLoaded_ && !isLoadingInProgress_)
        interstitial_->show();
    else
        request(log);
}

void AdMobInterstitialSlot::HandleAdLoaded(sc::Log& log) {
    line(log, "->HandleAdLoaded event received.");
    isLoaded_ = true;
    isLoadingInProgress_ = false;
}

void AdMobInterstitialSlot::HandleAdFailedToLoad(sc::Log& log) {
    line(log, "->HandleAdFailedToLoad event received.");
    isLoaded_ = false;
    isLoadingInProgress_ = false;
}

void AdMobInterstitialSlot::HandleAdOpened(sc::Log& log) { line(log, "->HandleAdOpened event received."); }

void AdMobInterstitialSlot::HandleAdClosing(sc::Log& log) {
    log.info(rules_.closingLine);
    isLoaded_ = false;
    request(log); // the next one
}

void AdMobInterstitialSlot::HandleAdClosed(sc::Log& log) {
    line(log, "->HandleAdClosed event received.");
    isLoaded_ = false;
}

void AdMobInterstitialSlot::HandleAdLeftApplication(sc::Log& log) {
    line(log, "->HandleAdLeftApplication event received.");
    isLoaded_ = false;
}

} // namespace Z
