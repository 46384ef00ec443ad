#pragma once
// AdmobBanner: a smart banner at the top of the screen that talks to the AdMob client
// directly, without the ads manager. One instance for the run, made on the first read of
// instance() (on its own object "_admobbanner") or by placing the component in a scene.
//
// Covers: the banner view for the settings' banner ad unit id, its first request when the
// instance is set up, show() and hide() for scene widgets (a show before the banner has
// arrived requests again and the arrival shows it), the surviving single instance, and a
// surplus copy placed in a later scene, whose object is destroyed when it is created.
// Does not cover: retries after a failed load (logged only), refresh, other sizes or
// positions, the ads switch or fallback to other networks (the ads manager's business).
//
// Threads: the AdMob handlers run on the AdMob client's worker thread. They only log
// through the run's thread-safe log, write the atomic flags and show or hide the view,
// under a small lock that keeps "wanted on screen" and the view in step with show() and
// hide() on the main thread. They never touch handles or scene objects, and are taken back
// (waiting for a running one) when the component is destroyed.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "ads/AdSubscriptions.h"
#include "ads/networks/StandaloneInstance.h"
#include "platform/adnetworks/AdMobView.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace sc {
class Log;
}

class AdmobBanner : public sc::Component {
public:
    ~AdmobBanner() override;

    // The single instance: the stored one while it lives, else the first one in the
    // loaded scenes, else a new one on a new surviving object "_admobbanner".
    static sc::Ref<AdmobBanner> instance();

    void show();
    void hide();

    // AdMob worker thread. `log` is the run's log, taken on the main thread when the
    // handlers were bound; `error` is the client's text for the failure.
    void HandleAdLoaded(sc::Log& log);
    void HandleAdFailedToLoad(sc::Log& log, const std::string& error);
    void HandleAdOpened(sc::Log& log);
    void HandleAdClosing(sc::Log& log);
    void HandleAdClosed(sc::Log& log);
    void HandleAdLeftApplication(sc::Log& log);

    // Runs when the component is created: takes the instance's place when there is none,
    // destroys its own object when another one holds it, and sets the instance up once.
    void onCreate() override;
    void onDestroy() override;

    bool Instantiated() const { return instantiated; }
    bool AdLoaded() const { return adLoaded; }
    bool ShouldShow() const { return shouldShow; }
    // The view, for inspection; none before set-up.
    std::shared_ptr<sc::AdMobView> BannerView() const { return bannerView; }

    static void describe(sc::Fields<AdmobBanner>& f);

private:
    using Single = Z::StandaloneInstance<AdmobBanner>; // run-scoped, so every run starts without one

    void InstentiateBanner();
    void loadBannerReq();

    std::shared_ptr<sc::AdMobView> bannerView;
    std::atomic<bool> instantiated{false}; // the view exists and its first request was made
    std::atomic<bool> adLoaded{false};     // a banner has arrived; never reset
    std::atomic<bool> shouldShow{false};   // the banner is wanted on screen
    std::mutex visibility_;
    Z::AdSubscriptions handlers_; // last: taken back before the members above go
};
