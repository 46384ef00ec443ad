#pragma once
// The simulated ad networks' visible state, drawn as labelled test ads over everything.
#include <cstdint>
#include <string>

namespace sc::gfx {

enum class AdKind {
    Banner,        // 320x50, top left
    Native,        // 280x80, top right
    Interstitial,  // full screen with a close button
    RewardedVideo, // full screen with a countdown and a close button
};

struct AdOverlay {
    AdKind kind = AdKind::Banner;
    std::string label{};            // e.g. the network and ad unit, shown inside the ad
    std::uint32_t id = 0;           // hit id of the ad's body
    std::uint32_t closeId = 0;      // hit id of the close button (full-screen ads)
    bool closable = true;           // full-screen ads: the close button is shown
    float countdownSeconds = -1.0f; // shown as whole seconds when >= 0
};

} // namespace sc::gfx
