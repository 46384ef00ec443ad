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
//
// update() is the once-a-frame form: it builds from the hub's stateJson() only when the
// hub's screen signature changed since the overlays it last gave; otherwise it gives
// those again with their countdowns moved on to `realTime`, which is what a build from
// the same state would give.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/adnetworks/AdNetworkSettings.h"
#include "platform/render/AdOverlay.h"

namespace sc {

class AdNetworks;

class AdOverlayBuilder {
public:
    // Hit ids of the overlays: bodies from kBodyIdBase, close buttons from kCloseIdBase,
    // both above any canvas item's id.
    static constexpr std::uint32_t kBodyIdBase = 0x40000000u;
    static constexpr std::uint32_t kCloseIdBase = 0x60000000u;
    static bool isCloseId(std::uint32_t id) { return id >= kCloseIdBase; }

    explicit AdOverlayBuilder(AdNetworkSettings settings = {}) : settings_(std::move(settings)) {}

    std::vector<gfx::AdOverlay> build(const nlohmann::json& state, double realTime);
    const std::vector<gfx::AdOverlay>& update(const AdNetworks& hub, double realTime);
    // Times the overlays were built from a state (by build() or update()).
    int builds() const { return builds_; }

private:
    void fullScreen(std::vector<gfx::AdOverlay>& out, const std::string& key, gfx::AdKind kind,
                    std::string label, double showSeconds, double realTime);

    AdNetworkSettings settings_;
    std::map<std::string, double> shownSince_; // full-screen ad key -> real time first seen
    std::map<std::string, double> seenNow_;

    // What the last build's full-screen ads count down from, by their index in it.
    struct Countdown {
        std::size_t index;
        double since, showSeconds;
    };
    std::vector<Countdown> countdowns_;
    int builds_ = 0;
    // update()'s overlays and the signature they were built from; `signature_` is the
    // buffer the hub writes the current one into, `after_` the one taken again after a build.
    std::vector<gfx::AdOverlay> overlays_;
    std::string builtFrom_, signature_, after_;
    bool updated_ = false; // overlays_ came from update() and no build() came since
};

} // namespace sc
