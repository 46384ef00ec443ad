#pragma once
// AdmobInterstitial: an AdMob interstitial that talks to the AdMob client directly, without
// the ads manager, and requests the next one after every close. One instance for the run,
// made on the first read of instance() (on its own object "_admobinterstitial") or by placing
// the component in a scene.
//
// Covers: the interstitial for the settings' interstitial ad unit id, its first request when
// the instance is set up, Cache() and show() for scene widgets (a show without a loaded ad
// only requests one), the next request after a close, the surviving single instance, and a
// surplus copy, whose object is destroyed when it is created.
// Does not cover: retries after a failed load (the next show() or Cache() requests again),
// the ads switch, fallback to other networks, results for the caller.
//
// Threads: the AdMob handlers run on the AdMob client's worker thread. They only log through
// the run's thread-safe log, write the atomic flags and may issue the next request; they never
// touch handles or scene objects, and are taken back (waiting for a running one) when the
// component is destroyed.
#include <memory>
#include <string>

#include "ads/AdMobInterstitialSlot.h"
#include "ads/networks/AdmobTestRequest.h"
#include "ads/networks/StandaloneInstance.h"
#include "platform/adnetworks/AdMobInterstitial.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace sc {
class Log;
}

class AdmobInterstitial : public sc::Component {
public:
    ~AdmobInterstitial() override;

    // The single instance: the stored one while it lives, else the first one in the
    // loaded scenes, else a new one on a new surviving object "_admobinterstitial".
    static sc::Ref<AdmobInterstitial> instance();

    // Requests one when the interstitial object exists; otherwise nothing.
    void Cache();
    // Shows a loaded interstitial; otherwise requests one.
    void show();
    // Nothing while one is loaded; a request still outstanding does not prevent another.
    void requestInterstitial();

    // AdMob worker thread. `log` is the run's log, taken on the main thread when the
    // handlers were bound; `error` is the client's text for the failure.
    void HandleAdLoaded(sc::Log& log) { slot_.HandleAdLoaded(log); }
    void HandleAdFailedToLoad(sc::Log& log, const std::string& error) { slot_.HandleAdFailedToLoad(log); }
    void HandleAdOpened(sc::Log& log) { slot_.HandleAdOpened(log); }
    void HandleAdClosing(sc::Log& log) { slot_.HandleAdClosing(log); }
    void HandleAdClosed(sc::Log& log) { slot_.HandleAdClosed(log); }
    void HandleAdLeftApplication(sc::Log& log) { slot_.HandleAdLeftApplication(log); }

    // Runs when the component is created: takes the instance's place when there is none,
    // destroys its own object when another one holds it, and sets the instance up once.
    void onCreate() override;
    void onDestroy() override;

    bool Instantiated() const { return slot_.instantiated(); }
    bool IsLoaded() const { return slot_.isLoaded(); }
    bool IsLoadingInProgress() const { return slot_.isLoadingInProgress(); }
    std::shared_ptr<sc::AdMobInterstitial> Interstitial() const { return slot_.interstitial(); }

    static void describe(sc::Fields<AdmobInterstitial>& f);

private:
    using Single = Z::StandaloneInstance<AdmobInterstitial>; // run-scoped, so every run starts without one

    void instantiateInterstitital();

    // The closing handler's line carries no tag.
    Z::AdMobInterstitialSlot slot_{{.tag = "[AdmobInterstitial]",
                                    .closingLine = "HandleAdClosing event received.",
                                    .request = &Z::AdmobTestRequest::WithTestDevices}};
};
