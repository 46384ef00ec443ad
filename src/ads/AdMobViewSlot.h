#pragma once
// AdMobViewSlot: the view logic that the AdMob banner (AdsAdMobBanner) and the small
// native ad (AdsAdMobNativeSmall) share — one client view, its instantiated, loaded and
// wanted-on-screen flags, the handlers of its events, and a visible state that follows
// what the game last asked for (show / hide), whether the ad arrives before or after the
// request. The owners differ only in what they pass in (`Rules`): the view they create,
// the request they send, their log lines, and whether a failed load clears the loaded
// flag (the banner's does, so its next show requests again; the native's keeps it).
//
// Threads: instantiate, show and hide run on the main thread; the handlers on the AdMob
// worker. The handlers only write the atomic flags, log through the run's (thread-safe)
// log and show or hide the view, under a small lock that keeps the decision "shown or
// hidden" and the view in step with hide and show on the main thread. They never touch
// scene objects or handles. They are taken back (waiting for a running one) before a new
// view replaces the old one and when the owner goes.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "ads/AdSubscriptions.h"
#include "platform/adnetworks/AdMobRequest.h"
#include "platform/adnetworks/AdMobView.h"

namespace sc {
class Log;
}

namespace Z {

class AdMobViewSlot {
public:
    struct Rules {
        std::string tag;             // "[AdmobBanner]", before the show and hide lines
        std::string instantiateLine; // written when the view is made, the ad unit id after it
        std::string requestLine;     // written before every request, as it stands
        std::string eventPrefix;     // before each event handler's line ("" for the banner)
        std::function<std::shared_ptr<sc::AdMobView>(const std::string& adUnitId)> createView;
        std::function<sc::AdMobRequest()> request;
        bool failedLoadClearsLoaded = true;
    };

    explicit AdMobViewSlot(Rules rules) : rules_(std::move(rules)) {}

    // Drops an earlier view (its handlers first, then it leaves the screen), creates one
    // for `adUnitId`, binds the handlers and requests the first ad.
    void instantiate(const std::string& adUnitId, sc::Log& log);
    // The game wants the ad on screen: shown at once when one is loaded, else requested
    // (and shown when it arrives). Before instantiate, only remembered.
    void show(sc::Log& log);
    // The game wants the ad off screen, now and when one arrives.
    void hide(sc::Log& log);
    // Takes the handlers back (the owner's destruction).
    void clearHandlers() { handlers_.clear(); }

    // AdMob worker thread.
    void HandleAdLoaded(sc::Log& log);
    void HandleAdFailedToLoad(sc::Log& log, const std::string& error);

    bool instantiated() const { return instantiated_; }
    bool adLoaded() const { return adLoaded_; }
    bool shouldShow() const { return shouldShow_; }
    const std::shared_ptr<sc::AdMobView>& view() const { return view_; }

private:
    void request(sc::Log& log);
    void subscribeHandlers(sc::Log& log);
    // Shows the view when the game wants it, else hides it. Caller holds visibility_.
    void applyVisibility();

    Rules rules_;
    std::shared_ptr<sc::AdMobView> view_;
    std::atomic<bool> instantiated_{false}; // the view exists and its first request was made
    std::atomic<bool> adLoaded_{false};     // an ad arrived (and, by the rules, no load failed since)
    std::atomic<bool> shouldShow_{false};   // the game wants the ad on screen
    std::mutex visibility_;
    AdSubscriptions handlers_; // last: taken back before the members above go
};

} // namespace Z
