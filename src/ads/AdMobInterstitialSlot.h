#pragma once
// AdMobInterstitialSlot: the interstitial logic that the ads manager's AdMob adapter
// (AdsAdMobInterstitial) and the stand-alone AdmobInterstitial share — one client
// interstitial, its loaded and loading flags, and the handlers of its events. The owners
// differ only in what they pass in (`Rules`): the log tag, the line the closing handler
// writes, and the request they send.
//
// Threads: instantiate runs on the main thread; the handlers run on the AdMob worker,
// `request` and `show` on either (the flags are atomic). `log` is the run's log, taken on
// the main thread.
#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdSubscriptions.h"
#include "platform/adnetworks/AdMobInterstitial.h"
#include "platform/adnetworks/AdMobRequest.h"

namespace sc {
class Log;
}

namespace Z {

class AdMobInterstitialSlot {
public:
    struct Rules {
        std::string tag;         // "[AdsAdMobInterstitial]", before every line but the closing one
        std::string closingLine; // what HandleAdClosing writes, as it stands
        std::function<sc::AdMobRequest()> request;
    };

    explicit AdMobInterstitialSlot(Rules rules) : rules_(std::move(rules)) {}

    // Drops an earlier interstitial (its handlers first), creates one for `id`, binds the
    // handlers and requests the first ad.
    void instantiate(const std::string& id, sc::Log& log);
    // Nothing while one is loaded; a request still outstanding does not prevent another.
    void request(sc::Log& log);
    // Shows a loaded interstitial; otherwise requests one.
    void show(sc::Log& log);
    // Takes the handlers back (the owner's destruction).
    void clearHandlers() { handlers_.clear(); }

    void HandleAdLoaded(sc::Log& log);
    void HandleAdFailedToLoad(sc::Log& log);
    void HandleAdOpened(sc::Log& log);
    void HandleAdClosing(sc::Log& log);
    void HandleAdClosed(sc::Log& log);
    void HandleAdLeftApplication(sc::Log& log);

    bool instantiated() const { return instantiated_; }
    bool isLoaded() const { return isLoaded_; }
    bool isLoadingInProgress() const { return isLoadingInProgress_; }
    const std::shared_ptr<sc::AdMobInterstitial>& interstitial() const { return interstitial_; }

private:
    void line(sc::Log& log, const std::string& text) const;

    Rules rules_;
    std::shared_ptr<sc::AdMobInterstitial> interstitial_;
    std::atomic<bool> instantiated_{false};        // the interstitial object exists
    std::atomic<bool> isLoaded_{false};            // loaded and not yet shown or used up
    std::atomic<bool> isLoadingInProgress_{false}; // a load request is in flight
    AdSubscriptions handlers_;                     // last: taken back before the members above go
};

} // namespace Z
