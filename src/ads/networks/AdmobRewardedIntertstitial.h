#pragma once
// AdmobRewardedIntertstitial: an AdMob rewarded video with a simple availability flag,
// talking to the AdMob client's one shared rewarded-video object without the ads manager.
// An ordinary scene component: not a single instance, gone with its scene.
//
// Covers: the first request when the component is created, show() of a loaded video (which
// also asks for the next one at once), Load() while none has loaded yet, and the flag
// `isAdAvailable`, set by the first loaded event and never cleared.
// Does not cover: rewards (it pays nothing: the client's rewarded event is not bound), retries
// after a failed load, the ads switch.
//
// The rewarded-video object is shared with the ads manager's rewarded adapter, so the
// loaded, failed, opening, closed and leaving events of either one's videos reach both.
//
// Threads: the AdMob handlers run on the AdMob client's worker thread. They only log through
// the run's thread-safe log and write the atomic flag, and are taken back (waiting for a
// running one) when the component is destroyed.
#include <atomic>
#include <memory>
#include <string>

#include "ads/AdSubscriptions.h"
#include "platform/adnetworks/AdMobRewardedVideo.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace sc {
class Log;
}

class AdmobRewardedIntertstitial : public sc::Component {
public:
    ~AdmobRewardedIntertstitial() override;

    // A rewarded video has loaded; set on load, never reset.
    std::atomic<bool> isAdAvailable{false};

    // Shows when one has loaded, then requests the next at once; otherwise nothing.
    void show();
    // Requests a video while none has loaded yet; otherwise nothing.
    void Load();

    // AdMob worker thread. `log` is the run's log, taken on the main thread when the
    // handlers were bound; `error` is the client's text for the failure.
    void HandleAdLoaded(sc::Log& log);
    void HandleAdFailedToLoad(sc::Log& log, const std::string& error);
    void HandleAdOpened(sc::Log& log);
    // Bound to no event.
    void HandleAdClosing(sc::Log& log);
    void HandleAdClosed(sc::Log& log);
    void HandleAdLeftApplication(sc::Log& log);

    // Runs when the component is created: a line naming its object, then Init().
    void onCreate() override;
    void onDestroy() override;

    bool IsAdAvailable() const { return isAdAvailable; }
    void SetIsAdAvailable(bool available) { isAdAvailable = available; }

    static void describe(sc::Fields<AdmobRewardedIntertstitial>& f);

protected:
    virtual void Init();

private:
    void requestVideoInterstitial();

    std::shared_ptr<sc::AdMobRewardedVideo> _RewardBasedVideoAd;
    Z::AdSubscriptions handlers_; // last: taken back before the members above go
};
