#pragma once
// AdAdColonyRewarded: keeps an AdColony rewarded configuration; loads and shows nothing.
//
// Covers: Configure (the base's storing, then its configuration line).
// Does not cover: any AdColony client (there is none on this platform). The rewarded-video
// manager does not create it.
#include <string>

#include "ads/rewarded/RewardedAdsBehaviour.h"

class AdAdColonyRewarded : public RewardedAdsBehaviour {
public:
    AdAdColonyRewarded() = default;
    // Not used by the game; see RewardedAdsBehaviour.
    AdAdColonyRewarded(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode);

    void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) override;

    static void describe(sc::Fields<AdAdColonyRewarded>& f);
};
