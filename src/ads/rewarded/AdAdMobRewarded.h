#pragma once
// AdAdMobRewarded: the AdMob client's shared rewarded-video object behind the rewarded
// adapter base.
//
// Covers: one video request per Configure (ad unit id: the Android id, on every platform;
// the simulator twice, keyword "pelta", six test devices, "pelta" again), the loaded flag
// (set on the loaded event without an AddIsLoaded report; cleared on close, on leaving the
// application and on a failed load), showing the loaded video, and the reports: opening
// reports started, leaving the application skipped, a failed load failed, and the client's
// reward-earned event (raised only for a video watched to its end, just before it closes)
// reports finished, so a watched AdMob video pays like a Pelta one; a video closed early
// pays nothing.
// Does not cover: requesting again after a close or a failure (it stays not loaded until
// the application restarts), the client's started event, the iOS id and the test flag
// (stored, not used). HandleAdClosing reports finished but is bound to no event.
//
// Threads: the client's events arrive on the AdMob worker thread. The handlers there only
// log (the run's log is thread-safe), write the atomic loaded flag and mark a report as
// pending. The adapter's every-frame call, on the main thread, hands the pending reports to
// the manager (started, finished, skipped, failed, in that order), so the manager's events
// and whatever pays the reward run on the main thread, at the frame after the event came.
// The handlers are subscribed before the video is requested (an answer may come before the
// load call returns), taken back (waiting for a running one) before a repeated Init
// subscribes them again, and taken back when the adapter is destroyed.
#include <atomic>
#include <memory>
#include <string>

#include "ads/AdSubscriptions.h"
#include "ads/rewarded/RewardedAdsBehaviour.h"
#include "platform/adnetworks/AdMobRewardedVideo.h"

class AdAdMobRewarded : public RewardedAdsBehaviour {
public:
    AdAdMobRewarded() = default;
    // Not used by the game; see RewardedAdsBehaviour.
    AdAdMobRewarded(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode);
    ~AdAdMobRewarded() override;

    void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) override;
    // Logs the loaded flag; shows the video only when one is loaded.
    void ShowVideo() override;

    // Bound to no client event. Main thread: the finished report goes out at the next frame.
    void HandleAdClosing();

    // The client's shared object; none before Init.
    std::shared_ptr<sc::AdMobRewardedVideo> RewardBasedVideoAd() const { return _RewardBasedVideoAd; }

    // Hands the reports that the worker marked over to the manager.
    void onFrame() override;

    static void describe(sc::Fields<AdAdMobRewarded>& f);

protected:
    void Init() override;
    void onDestroy() override;

private:
    void requestVideoInterstitial();

    // AdMob worker thread.
    void HandleAdLoaded(sc::Log& log);
    void HandleAdFailedToLoad(sc::Log& log, const std::string& error);
    void HandleAdOpened(sc::Log& log);
    void HandleAdRewarded(sc::Log& log);
    void HandleAdClosed(sc::Log& log);
    void HandleAdLeftApplication(sc::Log& log);

    std::shared_ptr<sc::AdMobRewardedVideo> _RewardBasedVideoAd;
    // Reports marked by the handlers, not yet handed to the manager.
    std::atomic<bool> startedPending_{false};
    std::atomic<bool> finishedPending_{false};
    std::atomic<bool> skippedPending_{false};
    std::atomic<bool> failedPending_{false};
    Z::AdSubscriptions handlers_; // last: taken back before the members above go
};
