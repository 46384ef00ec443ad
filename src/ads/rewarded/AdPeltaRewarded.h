#pragma once
// AdPeltaRewarded: rewarded videos of the Pelta video ad network, placement "rewardedVideo".
//
// Covers: initialising the Pelta client when nobody has yet (with the settings' Pelta id and
// test mode off; the adapter's own test flag is not passed on), following the placement's
// readiness once a frame (each change to ready reports AddIsLoaded; a change to not ready
// only clears the flag), showing the placement when ready with a result callback that
// reports failed, skipped or finished.
// Does not cover: asking the client to load (it caches by itself; LoadVideo does nothing),
// other placements, clearing the flag on show (the next poll does that).
//
// Threads: main thread only; the client's result callback runs inside the hub's tick.
#include <string>

#include "ads/rewarded/RewardedAdsBehaviour.h"
#include "platform/adnetworks/PeltaClient.h"

class AdPeltaRewarded : public RewardedAdsBehaviour {
public:
    static constexpr const char* Placement = "rewardedVideo";

    AdPeltaRewarded() = default;
    // Not used by the game; see RewardedAdsBehaviour.
    AdPeltaRewarded(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode);

    void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) override;
    // Nothing happens when the placement is not ready.
    void ShowVideo() override;

    // Polls the placement's readiness.
    void onFrame() override;

    static void describe(sc::Fields<AdPeltaRewarded>& f);

protected:
    void Init() override;

private:
    void HandleShowResult(sc::PeltaShowResult result);
};
