#pragma once
// RewardedVideoScript: a watch-video button that bypasses the rewarded-video manager. It
// shows the Pelta placement "rewardedVideo" itself and reports a finished video through its
// own event RewardedVideoCompleted (nothing in the game subscribes, so it pays nothing).
//
// Moments: activated: the button on `videoButton` is made usable only when the placement is
// ready; otherwise an interstitial is asked for instead; either way the banner is shown.
// Show results arrive on the main thread inside the ad networks' tick. A result that comes
// back after this component has gone is dropped.
#include "platform/adnetworks/PeltaClient.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"

class RewardedVideoScript : public sc::Component {
public:
    static constexpr const char* Placement = "rewardedVideo";

    // Raised when a shown video finished.
    sc::Event<> RewardedVideoCompleted;
    // Never raised.
    sc::Event<> UINeedsUpdate;
    // Carries the video button.
    sc::Ref<sc::SceneObject> videoButton;

    // Button handler; does not check readiness first.
    void ShowRewardedAd();

    void onActivate() override;

    static void describe(sc::Fields<RewardedVideoScript>& f);

private:
    void HandleShowResult(sc::PeltaShowResult result);
};
