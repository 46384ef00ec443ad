#pragma once
// The delegate events of the simulated Chartboost client, raised on the main thread inside
// AdNetworks::tick(). Arguments: the location name; then the error's name (failures), or the
// reward (a completed rewarded video). The rewarded-video and in-play events exist for the
// game to subscribe to; the client raises them only through forceEvent.
#include "platform/adnetworks/AdEvent.h"

#include <string>

namespace sc {

struct ChartboostDelegate {
    AdEvent<std::string, std::string> didFailToLoadInterstitial;
    AdEvent<std::string> didDismissInterstitial;
    AdEvent<std::string> didCloseInterstitial;
    AdEvent<std::string> didClickInterstitial;
    AdEvent<std::string> didCacheInterstitial;
    AdEvent<std::string> didDisplayInterstitial;
    AdEvent<std::string, std::string> didFailToRecordClick;
    AdEvent<std::string, std::string> didFailToLoadRewardedVideo;
    AdEvent<std::string> didDismissRewardedVideo;
    AdEvent<std::string> didCloseRewardedVideo;
    AdEvent<std::string> didClickRewardedVideo;
    AdEvent<std::string> didCacheRewardedVideo;
    AdEvent<std::string, int> didCompleteRewardedVideo;
    AdEvent<std::string> didDisplayRewardedVideo;
    AdEvent<std::string> didCacheInPlay;
    AdEvent<std::string, std::string> didFailToLoadInPlay;
    AdEvent<> didPauseClickForConfirmation;
    AdEvent<std::string> willDisplayVideo;
};

} // namespace sc
