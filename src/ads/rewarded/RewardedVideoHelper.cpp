/*
 * Ties a play button and a coin label to the rewarded-video manager's two events. The loaded event
 * makes the button usable, a press asks the manager for a video, and the completed event raises
 * the stored total and rewrites the label. After the first frame nothing here makes the button
 * unusable again, so it stays usable once a video has been shown.
 */
#include "ads/rewarded/RewardedVideoHelper.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/rewarded/RewardedVideoManager.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

template <> void sc::registerType<RewardedVideoHelper>() {
    sc::addType<RewardedVideoHelper>("RewardedVideoHelper");
}

void RewardedVideoHelper::showVideo() {
    // Logged before the manager is asked, so the line appears even when no video is loaded and
    // nothing is shown.
    run().log().info("Showing Rewarded Video");
    Z::AdsManager::Instance()->RewardedAdsManager()->ShowRewardedVideo();
}

void RewardedVideoHelper::onActivate() {
    Z::AdsManager::Instance()->RewardedAdsManager()->RewardedVideoLoaded.subscribe(
        this, &RewardedVideoHelper::VideoLoaded);
    Z::AdsManager::Instance()->RewardedAdsManager()->RewardedVideoCompleted.subscribe(
        this, &RewardedVideoHelper::RewardedVideoCompleted);
}

void RewardedVideoHelper::onFirstFrame() { m_VideoPlayButton->interactable = false; }

void RewardedVideoHelper::onDeactivate() {
    // At quit the ads manager has closed for good, and its events go with it.
    if (run().hasQuit()) return;
    // Each unsubscribe names the same object and method as its partner in onActivate. A
    // subscription added there needs its counterpart here, or the handler would still be
    // subscribed while the helper is inactive.
    Z::AdsManager::Instance()->RewardedAdsManager()->RewardedVideoLoaded.unsubscribe(
        this, &RewardedVideoHelper::VideoLoaded);
    Z::AdsManager::Instance()->RewardedAdsManager()->RewardedVideoCompleted.unsubscribe(
        this, &RewardedVideoHelper::RewardedVideoCompleted);
}

void RewardedVideoHelper::VideoLoaded() { m_VideoPlayButton->interactable = true; }

void RewardedVideoHelper::RewardedVideoCompleted() {
    sc::PreferenceStore& prefs = run().prefs();
    // With nothing stored the first reward gives 1 + 5 = 6, the next one 6 + 5 = 11.
    const int total = prefs.getInt(TotalCoinsKey, 1) + RewardCoins;
    prefs.setInt(TotalCoinsKey, total);
    prefs.save();
    _CointText->text = std::to_string(total);
}

void RewardedVideoHelper::describe(sc::Fields<RewardedVideoHelper>& f) {
    f.field("m_VideoPlayButton", &RewardedVideoHelper::m_VideoPlayButton)
        .field("VideoObjectToHide", &RewardedVideoHelper::VideoObjectToHide)
        .field("_CointText", &RewardedVideoHelper::_CointText)
        .method("showVideo", &RewardedVideoHelper::showVideo);
}
