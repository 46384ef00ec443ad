#pragma once
// RewardedVideoHelper: a watch-video button that is made usable once a rewarded video is
// loaded, shows the video through the rewarded-video manager when pressed, and pays 5 coins
// into the rewarded-coin counter "totalCoins" (apart from the game's coin balance; 1 when
// absent) when a video has been watched to its end.
//
// Moments: activated: subscribes to the manager's loaded and completed events (the manager is
// looked up through the ads manager each time); first frame: the button is made unusable;
// deactivated: unsubscribes. Both events are raised on the main thread, so the handlers
// write the store and the widgets directly. Every active helper pays its own reward.
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class RewardedVideoHelper : public sc::Component {
public:
    sc::Ref<sc::Button> m_VideoPlayButton;
    sc::Ref<sc::SceneObject> VideoObjectToHide; // for the scene; nothing here uses it
    sc::Ref<sc::Text> _CointText;

    static constexpr const char* TotalCoinsKey = "totalCoins";
    static constexpr int RewardCoins = 5;

    // Button handler.
    void showVideo();

    void onActivate() override;
    void onFirstFrame() override;
    void onDeactivate() override;

    static void describe(sc::Fields<RewardedVideoHelper>& f);

private:
    void VideoLoaded();
    void RewardedVideoCompleted();
};
