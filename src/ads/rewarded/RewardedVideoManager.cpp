/*
 * Creates the two rewarded adapters, chooses between them and passes their news on as events.
 * Requests go down through ShowRewardedVideo to one adapter, and reports come back up as calls
 * from the adapter base. The adapter given with a report is not looked at, so subscribers cannot
 * tell which network a video came from.
 */
#include "ads/rewarded/RewardedVideoManager.h"

#include "ads/ZSettings.h"
#include "ads/rewarded/AdAdMobRewarded.h"
#include "ads/rewarded/AdPeltaRewarded.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

template <> void sc::registerType<RewardedVideoManager>() {
    sc::addType<RewardedVideoManager>("RewardedVideoManager");
}

// Each adapter learns its manager before Configure, so the reports of its set-up have a
// receiver. Test mode is off for both on every platform.
void RewardedVideoManager::onCreate() {
    run().log().info("[RewardedVideoManager] Created");
    const Z::ZSettings& settings = Z::ZSettings::Instance();

    AdPeltaRewarded& pelta = object().addComponent<AdPeltaRewarded>();
    _PeltaRewardedAd = sc::Ref<AdPeltaRewarded>(&pelta);
    pelta._RewardedVideoManager = sc::Ref<RewardedVideoManager>(this);
    pelta.Configure(settings.PeltaAppId_Android, settings.PeltaAppId_iOS, false);

    AdAdMobRewarded& adMob = object().addComponent<AdAdMobRewarded>();
    _AdMobRewarded = sc::Ref<AdAdMobRewarded>(&adMob);
    adMob._RewardedVideoManager = sc::Ref<RewardedVideoManager>(this);
    adMob.Configure(settings.AdMobRewardedVideoId_Android, settings.AdMobRewardedVideoId_iOS, false);
}

// The loaded flags are read directly: the AdMob one is set without a loaded report.
void RewardedVideoManager::ShowRewardedVideo() {
    // The Pelta flag alone decides: when it is set the call ends in this branch, and AdMob is
    // considered only when it is not.
    if (_PeltaRewardedAd->IsVideoLoaded()) {
        _PeltaRewardedAd->ShowVideo();
        return;
    }
    if (_AdMobRewarded->IsVideoLoaded()) _AdMobRewarded->ShowVideo();
}

void RewardedVideoManager::AddIsLoaded(RewardedAdsBehaviour&) {
    // Set before the event is raised, so a handler that asks IsRewardedVideoLoaded gets true. The
    // event itself is raised for every report: a placement that turns ready, not ready and ready
    // again raises it twice.
    _RewardedVideoLoaded = true;
    if (RewardedVideoLoaded.hasSubscribers()) RewardedVideoLoaded.raise();
}

void RewardedVideoManager::VideoStartedPlaying(RewardedAdsBehaviour&) {}

void RewardedVideoManager::VideoFinishedPlaying(RewardedAdsBehaviour&) {
    // One finished video is one raise, which reaches each subscriber. Two active
    // RewardedVideoHelper components would add 5 coins each, 10 in all.
    if (RewardedVideoCompleted.hasSubscribers()) RewardedVideoCompleted.raise();
}

void RewardedVideoManager::VideoSkipped(RewardedAdsBehaviour&) {}

void RewardedVideoManager::VideoFailedPlaying(RewardedAdsBehaviour&) {}

void RewardedVideoManager::describe(sc::Fields<RewardedVideoManager>& f) {
    f.method("ShowRewardedVideo", &RewardedVideoManager::ShowRewardedVideo);
}
