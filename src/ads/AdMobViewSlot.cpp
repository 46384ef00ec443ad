/*
 * Runs one ad view from creation to display. instantiate makes the view, binds its events and
 * sends the first request; from then on the main thread's show and hide and the worker's
 * HandleAdLoaded meet in two flags, adLoaded_ and shouldShow_. Whichever side comes second puts
 * the view in its right state.
 */
#include "ads/AdMobViewSlot.h"

#include "platform/log/Log.h"

namespace Z {

void AdMobViewSlot::instantiate(const std::string& adUnitId, sc::Log& log) {
    // Must run without visibility_ held: clear waits for a running HandleAdLoaded, which may
    // itself be waiting for that lock.
    handlers_.clear();
    if (view_) view_->destroy();
    adLoaded_ = false;
    view_ = rules_.createView(adUnitId);
    log.info(rules_.instantiateLine + adUnitId);
    // Handlers are bound before the request goes out, so that even an immediate loaded event is
    // caught.
    subscribeHandlers(log);
    request(log);
    instantiated_ = true;
}

void AdMobViewSlot::subscribeHandlers(sc::Log& log) {
    sc::AdMobEvents& events = view_->events();
    std::shared_ptr<const void> owner = view_;
    const std::string& prefix = rules_.eventPrefix;
    handlers_.add(
        events.loaded, [this, &log] { HandleAdLoaded(log); }, owner);
    handlers_.add(
        events.failedToLoad, [this, &log](std::string error) { HandleAdFailedToLoad(log, error); }, owner);
    handlers_.add(
        events.opening, [&log, prefix] { log.info(prefix + "HandleAdOpened event received."); }, owner);
    // The client's one closed event, with the closing handler first.
    handlers_.add(
        events.closed, [&log, prefix] { log.info(prefix + "HandleAdClosing event received."); }, owner);
    handlers_.add(
        events.closed, [&log, prefix] { log.info(prefix + "HandleAdClosed event received."); }, owner);
    handlers_.add(
        events.leftApplication,
        [&log, prefix] { log.info(prefix + "HandleAdLeftApplication event received."); }, owner);
}

void AdMobViewSlot::request(sc::Log& log) {
    log.info(rules_.requestLine);
    view_->loadAd(rules_.request());
}

void AdMobViewSlot::show(sc::Log& log) {
    // Set before adLoaded_ is read: an ad that arrives just after the check below finds the wish
    // already there, and its handler shows the view.
    shouldShow_ = true;
    if (!instantiated_) {
        log.info(rules_.tag + "-> show () - error not instansiated");
        return;
    }
    log.info(rules_.tag + "-> show ()");
    {
        // The lock ends with this block, before request, so a loaded event raised during loadAd
        // can take it.
        std::lock_guard lock(visibility_);
        if (adLoaded_) {
            view_->show();
            return;
        }
    }
    log.info(rules_.tag + "-> show () - creating request again");
    request(log);
}

void AdMobViewSlot::hide(sc::Log& log) {
    log.info(rules_.tag + "-> hide ()");
    std::lock_guard lock(visibility_);
    // Changed under the lock so that HandleAdLoaded cannot read the old wish and show the view
    // after this hide. Before instantiate there is no view, and only the wish is kept.
    shouldShow_ = false;
    if (view_) view_->hide();
}

void AdMobViewSlot::applyVisibility() {
    if (shouldShow_)
        view_->show();
    else
        view_->hide();
}

void AdMobViewSlot::HandleAdLoaded(sc::Log& log) {
    log.info(rules_.eventPrefix + "HandleAdLoaded event received.");
    std::lock_guard lock(visibility_);
    adLoaded_ = true;
    applyVisibility();
}

void AdMobViewSlot::HandleAdFailedToLoad(sc::Log& log, const std::string& error) {
    log.info(rules_.eventPrefix + "HandleAdFailedToLoad event received." + error);
    if (rules_.failedLoadClearsLoaded) adLoaded_ = false;
}

} // namespace Z
