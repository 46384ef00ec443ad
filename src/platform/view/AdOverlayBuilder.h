#pragma once
// The simulated ad networks' on-screen state (AdNetworks::stateJson()) as the
// renderer's labelled test ads, in this order: banners (AdMob, AppLovin), AdMob
// natives, then the full-screen ads (AdMob interstitials and rewarded video,
// Chartboost, AppLovin and Pelta interstitials, Pelta rewarded video), each with a
// close button and a countdown of the real seconds left of its show time.
//
// The hub's state says what is on screen, not since when: the builder remembers the
// real time it first saw each full-screen ad and counts its settings' showSeconds down
// from there. An ad that leaves the screen is forgotten, so its next show counts from
// the start again.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/adnetworks/AdNetworkSettings.h"
#include "platform/render/AdOverlay.h"

namespace sc {

class AdOverlayBuilder {
public:
    // Hit ids of the overlays: bodies from kBodyIdBase, close buttons from kCloseIdBase,
    // both above any canvas item's id.
    static constexpr std::uint32_t kBodyIdBase = 0x40000000u;
    static constexpr std::uint32_t kCloseIdBase = 0x60000000u;
    static bool isCloseId(std::uint32_t id) { return id >= kCloseIdBase; }

    explicit AdOverlayBuilder(AdNetworkSettings settings = {}) : settings_(std::move(settings)) {}

    std::vector<gfx::AdOverlay> build(const nlohmann::json& state, double realTime);

private:
    void fullScreen(std::vector<gfx::AdOverlay>& out, const std::string& key, gfx::AdKind kind,
                    std::string label, double showSeconds, double realTime);

    AdNetworkSettings settings_;
    std::map<std::string, double> shownSince_; // full-screen ad key -> real time first seen
    std::map<std::string, double> seenNow_;
};

} // namespace sc
