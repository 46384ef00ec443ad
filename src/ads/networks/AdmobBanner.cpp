/*
 * Keeps one banner view in step with two facts that arrive on different threads: whether a banner
 * is wanted, set by show() and hide(), and whether one has arrived, set by HandleAdLoaded.
 * Creation claims the single instance, builds the view, binds the handlers and sends the first
 * request, in that order. After that show(), hide() and the loaded handler each change the view
 * under visibility_, so whichever comes last leaves it right.
 */
#include "ads/networks/AdmobBanner.h"

#include "ads/ZSettings.h"
#include "ads/networks/AdmobTestRequest.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

template <> void sc::registerType<AdmobBanner>() { sc::addType<AdmobBanner>("AdmobBanner"); }

AdmobBanner::~AdmobBanner() { handlers_.clear(); }

sc::Ref<AdmobBanner> AdmobBanner::instance() { return Single::get("_admobbanner"); }

void AdmobBanner::onCreate() {
    switch (Single::claim(*this)) {
    case Single::Claim::Took: run().log().info("No Instance exists"); break;
    case Single::Claim::AnotherHoldsIt: run().log().info("Another Instance Exists"); break;
    case Single::Claim::AlreadyHeld: break;
    }
    // The claim may leave a different object in charge, so set-up goes through stored() rather
    // than this. A surplus copy keeps a null bannerView, and the instantiated check stops the
    // holder from being set up twice.
    AdmobBanner& held = *Single::stored();
    if (!held.instantiated) held.InstentiateBanner();
}

void AdmobBanner::onDestroy() { handlers_.clear(); }

void AdmobBanner::InstentiateBanner() {
    const std::string& id = Z::ZSettings::Instance().GetAdMobBannerId();
    bannerView = sc::AdNetworksService::current().adMob().createBannerView(id, sc::AdSize::smartBanner(),
                                                                           sc::AdPosition::Top);
    sc::Log& log = run().log();
    log.info("[AdmobBanner]-> InstentiateBanner ()-- ID:" + id);

    sc::AdMobEvents& events = bannerView->events();
    std::shared_ptr<const void> owner = bannerView;
    // Each lambda holds a bare this, so handlers_ has to be emptied before the component goes;
    // onDestroy and the destructor both do it.
    handlers_.add(
        events.loaded, [this, &log] { HandleAdLoaded(log); }, owner);
    handlers_.add(
        events.failedToLoad, [this, &log](std::string error) { HandleAdFailedToLoad(log, error); }, owner);
    handlers_.add(
        events.opening, [this, &log] { HandleAdOpened(log); }, owner);
    // The client's one closed event, bound twice: the closing handler first.
    handlers_.add(
        events.closed, [this, &log] { HandleAdClosing(log); }, owner);
    handlers_.add(
        events.closed, [this, &log] { HandleAdClosed(log); }, owner);
    handlers_.add(
        events.leftApplication, [this, &log] { HandleAdLeftApplication(log); }, owner);

    loadBannerReq();
    // Set last, so once show() sees it true it can use bannerView without a null check.
    instantiated = true;
}

void AdmobBanner::loadBannerReq() {
    run().log().info("[AdmobBanner]-> loadBannerReq ()");
    bannerView->loadAd(Z::AdmobTestRequest::WithTestDevices());
}

void AdmobBanner::show() {
    shouldShow = true;
    sc::Log& log = run().log();
    if (!instantiated) {
        log.info("[AdmobBanner]-> show () - error not instansiated");
        return;
    }
    log.info("[AdmobBanner]-> show ()");
    {
        // The block ends before a new request goes out, because HandleAdLoaded takes the same
        // non-recursive mutex and may run while loadAd is still busy.
        std::lock_guard lock(visibility_);
        if (adLoaded) {
            bannerView->show();
            return;
        }
    }
    // The loaded handler shows it, since it is wanted now.
    log.info("[AdmobBanner]-> show () - creating request again");
    loadBannerReq();
}

void AdmobBanner::hide() {
    run().log().info("[AdmobBanner]-> hide ()");
    std::lock_guard lock(visibility_);
    // Changed under the lock: a loaded handler that got in first may show the banner, but the hide
    // below follows it, and one that comes later reads false and hides it.
    shouldShow = false;
    if (bannerView) bannerView->hide();
}

void AdmobBanner::HandleAdLoaded(sc::Log& log) {
    log.info("HandleAdLoaded event received.");
    std::lock_guard lock(visibility_);
    adLoaded = true;
    if (shouldShow)
        bannerView->show();
    else
        bannerView->hide();
}

void AdmobBanner::HandleAdFailedToLoad(sc::Log& log, const std::string& error) {
    log.info("HandleAdFailedToLoad event received." + error);
}

void AdmobBanner::HandleAdOpened(sc::Log& log) { log.info("HandleAdOpened event received."); }

void AdmobBanner::HandleAdClosing(sc::Log& log) { log.info("HandleAdClosing event received."); }

void AdmobBanner::HandleAdClosed(sc::Log& log) { log.info("HandleAdClosed event received."); }

void AdmobBanner::HandleAdLeftApplication(sc::Log& log) {
    log.info("HandleAdLeftApplication event received.");
}

void AdmobBanner::describe(sc::Fields<AdmobBanner>& f) {
    f.method("show", &AdmobBanner::show).method("hide", &AdmobBanner::hide);
}
