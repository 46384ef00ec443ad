#pragma once
// RewardedVideoManager: owns the rewarded-video adapters, picks the one to show and turns
// their reports into two events: a video became loaded, a video was watched to its end.
//
// Moments: when created it adds and configures, on its own scene object, the Pelta adapter
// first, then the AdMob one (test mode off for both, on every platform). The ads manager adds
// it to the ads manager's surviving object, so it and its adapters exist once per run.
//
// Reports: AddIsLoaded marks a video loaded for good and raises RewardedVideoLoaded;
// VideoFinishedPlaying raises RewardedVideoCompleted; started, skipped and failed change
// nothing. Reports arrive on the main thread (the AdMob adapter hands its worker-thread
// events over at its next frame), so handlers may touch the store and widgets.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

class RewardedAdsBehaviour;
class AdPeltaRewarded;
class AdAdMobRewarded;

class RewardedVideoManager : public sc::Component {
public:
    // Both take nothing; raised on the main thread.
    sc::Event<> RewardedVideoCompleted;
    sc::Event<> RewardedVideoLoaded;

    // True from the first loaded report on; never cleared.
    bool IsRewardedVideoLoaded() const { return _RewardedVideoLoaded; }

    // Shows the Pelta video when one is loaded, else the AdMob one when loaded, else
    // nothing (no line, no report).
    virtual void ShowRewardedVideo();

    void AddIsLoaded(RewardedAdsBehaviour& m_ad);
    void VideoStartedPlaying(RewardedAdsBehaviour& m_ad);
    void VideoFinishedPlaying(RewardedAdsBehaviour& m_ad);
    void VideoSkipped(RewardedAdsBehaviour& m_ad);
    void VideoFailedPlaying(RewardedAdsBehaviour& m_ad);

    sc::Ref<AdPeltaRewarded> PeltaRewardedAd() const { return _PeltaRewardedAd; }
    sc::Ref<AdAdMobRewarded> AdMobRewarded() const { return _AdMobRewarded; }

    void onCreate() override;

    static void describe(sc::Fields<RewardedVideoManager>& f);

private:
    bool _RewardedVideoLoaded = false;
    sc::Ref<AdPeltaRewarded> _PeltaRewardedAd;
    sc::Ref<AdAdMobRewarded> _AdMobRewarded;
};
