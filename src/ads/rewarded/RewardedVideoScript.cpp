/*
 * Runs a rewarded video from a button directly against the Pelta client. Readiness is looked at
 * once per activation, so a placement that becomes ready later leaves the button off until the
 * object is activated again. ShowRewardedAd passes a callback to the client, and the result
 * returns to HandleShowResult, where only a finished video does more than log.
 */
#include "ads/rewarded/RewardedVideoScript.h"

#include "ads/AdsManager.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"

template <> void sc::registerType<RewardedVideoScript>() {
    sc::addType<RewardedVideoScript>("RewardedVideoScript");
}

void RewardedVideoScript::onActivate() {
    sc::Button& button = *videoButton->getComponent<sc::Button>();
    button.interactable = false;
    if (sc::AdNetworksService::current().pelta().isReady(Placement))
        button.interactable = true;
    else
        Z::AdsManager::Instance()->ShowInterstitial();
    Z::AdsManager::Instance()->ShowBanner(true);
}

void RewardedVideoScript::ShowRewardedAd() {
    sc::PeltaShowOptions options;
    // The Ref is tested when the result arrives, not when it is captured, because the component
    // can go away while the video plays.
    options.resultCallback = [self = sc::Ref<RewardedVideoScript>(this)](sc::PeltaShowResult result) {
        if (self) self->HandleShowResult(result);
    };
    sc::AdNetworksService::current().pelta().show(Placement, std::move(options));
}

void RewardedVideoScript::HandleShowResult(sc::PeltaShowResult result) {
    sc::Log& log = run().log();
    switch (result) {
    case sc::PeltaShowResult::Failed: log.error("The ad failed to be shown."); break;
    case sc::PeltaShowResult::Skipped: log.info("The ad was skipped before reaching the end."); break;
    case sc::PeltaShowResult::Finished:
        log.info("The ad was successfully shown.");
        // The time scale goes back to normal speed before subscribers are told, and the banner put
        // up by onActivate is hidden after them. Failed and skipped results leave both as they
        // were.
        run().setTimeScale(1.0f);
        if (RewardedVideoCompleted.hasSubscribers()) RewardedVideoCompleted.raise();
        Z::AdsManager::Instance()->ShowBanner(false);
        break;
    }
}

void RewardedVideoScript::describe(sc::Fields<RewardedVideoScript>& f) {
    f.field("videoButton", &RewardedVideoScript::videoButton)
        .method("ShowRewardedAd", &RewardedVideoScript::ShowRewardedAd);
}
