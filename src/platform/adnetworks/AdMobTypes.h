#pragma once
// Plain values of the simulated AdMob client: ad sizes, screen positions, the reward of a
// rewarded video and the events every AdMob ad object raises.
#include "platform/adnetworks/AdEvent.h"

#include <string>

namespace sc {

struct AdSize {
    int width = 320;    // dp; ignored for a smart banner, which spans the screen's width
    int height = 50;    // dp
    bool smart = false; // full screen width, the banner height

    static constexpr AdSize banner() { return AdSize{320, 50, false}; }
    static constexpr AdSize smartBanner() { return AdSize{0, 50, true}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// "top", "bottom", "topLeft", "topRight", "bottomLeft", "bottomRight", "center".
const char* adPositionName(AdPosition position);

struct AdMobReward {
    std::string type = "coins";
    double amount = 1.0;
};

// The events of one AdMob ad object. They are raised on the AdMob worker thread.
// `started` and `rewarded` are raised by the rewarded video only: `rewarded` when a video was
// watched to its end, just before `closed`.
struct AdMobEvents {
    AdEvent<> loaded;
    AdEvent<std::string> failedToLoad; // the error's text
    AdEvent<> opening;
    AdEvent<> started;
    AdEvent<AdMobReward> rewarded;
    AdEvent<> closed;
    AdEvent<> leftApplication;
};

} // namespace sc
