/*
 * Turns the ad hub's JSON state into overlays for the renderer and keeps their countdowns moving.
 * update() compares screen signatures to choose between refreshing the countdowns and calling
 * build(), which reads the state network by network. Full-screen ads pass through fullScreen(),
 * which uses first-seen times carried over from the previous build. The output order matters,
 * because hit ids and countdown entries are both based on an overlay's index.
 */
#include "platform/view/AdOverlayBuilder.h"

#include <algorithm>

#include "platform/adnetworks/AdNetworks.h"

namespace sc {

namespace {

using nlohmann::json;

bool flag(const json& j, const char* key) { return j.is_object() && j.value(key, false); }

// A missing key gives an empty string; a value that is not a string is written as JSON, so the
// number 7 becomes "7".
std::string text(const json& j, const char* key) {
    if (!j.is_object() || !j.contains(key)) return {};
    const json& v = j[key];
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// Returns a reference into j, or to a shared null when the key is missing, so lookups can be
// chained without checks. The result must not outlive j. The contains() test has to come first,
// since operator[] on a const object requires the key to exist.
const json& member(const json& j, const char* key) {
    static const json none;
    return j.is_object() && j.contains(key) ? j[key] : none;
}

const json& list(const json& j, const char* key) {
    static const json empty = json::array();
    const json& v = member(j, key);
    return v.is_array() ? v : empty;
}

// A test ad says whether its network may personalise it (the player's consent).
std::string consent(const json& network, std::string label) {
    return label + (flag(network, "personalised") ? " - personalised" : " - not personalised");
}

} // namespace

// The key identifies one showing ad across builds: while it stays the same, the countdown
// continues from the time first stored for it.
void AdOverlayBuilder::fullScreen(std::vector<gfx::AdOverlay>& out, const std::string& key, gfx::AdKind kind,
                                  std::string label, double showSeconds, double realTime) {
    auto [it, fresh] = shownSince_.try_emplace(key, realTime);
    (void)fresh;
    seenNow_[key] = it->second;
    // With showSeconds 5 and a first sighting at 10.0, time 12.0 leaves 3 seconds; from 15.0 on it
    // stays at 0.
    const double left = std::max(0.0, showSeconds - (realTime - it->second));
    // Body and close button share the index: the overlay at position 2 gets 0x40000002 and
    // 0x60000002.
    const auto index = static_cast<std::uint32_t>(out.size());
    // The start time is kept, not the remainder, so update() can recompute the countdown from
    // realTime without accumulating error.
    countdowns_.push_back({.index = out.size(), .since = it->second, .showSeconds = showSeconds});
    out.push_back({.kind = kind,
                   .label = std::move(label),
                   .id = kBodyIdBase + index,
                   .closeId = kCloseIdBase + index,
                   .closable = true,
                   .countdownSeconds = static_cast<float>(left)});
}

const std::vector<gfx::AdOverlay>& AdOverlayBuilder::update(const AdNetworks& hub, double realTime) {
    hub.screenSignature(signature_);
    // updated_ matters as well as the signature: a direct build() call replaces countdowns_, whose
    // indices would then no longer describe overlays_.
    if (updated_ && signature_ == builtFrom_) {
        for (const Countdown& c : countdowns_)
            overlays_[c.index].countdownSeconds =
                static_cast<float>(std::max(0.0, c.showSeconds - (realTime - c.since)));
        return overlays_;
    }
    overlays_ = build(hub.stateJson(), realTime);
    // An ad client's worker may change its state between the signature and the state
    // read: the overlays are kept under the signature only when it still holds after the
    // read, otherwise the next frame builds again.
    hub.screenSignature(after_);
    if (after_ == signature_) {
        // Swapping reuses both string buffers; signature_ is rewritten at the start of the next
        // update().
        builtFrom_.swap(signature_);
        updated_ = true;
    }
    return overlays_;
}

std::vector<gfx::AdOverlay> AdOverlayBuilder::build(const json& state, double realTime) {
    ++builds_;
    // Cleared here and set again only by update() once the signature is confirmed, so an
    // unconfirmed result is rebuilt on the next call.
    updated_ = false;
    countdowns_.clear();
    std::vector<gfx::AdOverlay> out;
    // Banners and natives get a body id but no close button or countdown.
    auto small = [&out](gfx::AdKind kind, std::string label) {
        const auto index = static_cast<std::uint32_t>(out.size());
        out.push_back({.kind = kind, .label = std::move(label), .id = kBodyIdBase + index});
    };
    const json& adMob = member(state, "AdMob");
    const json& appLovin = member(state, "AppLovin");
    const json& chartboost = member(state, "Chartboost");
    const json& pelta = member(state, "Pelta");

    for (const json& b : list(adMob, "banners"))
        if (flag(b, "onScreen"))
            small(gfx::AdKind::Banner, consent(adMob, "AdMob banner " + text(b, "adUnitId")));
    if (flag(member(appLovin, "banner"), "onScreen"))
        small(gfx::AdKind::Banner, consent(appLovin, "AppLovin banner"));
    for (const json& n : list(adMob, "natives"))
        if (flag(n, "onScreen"))
            small(gfx::AdKind::Native, consent(adMob, "AdMob native " + text(n, "adUnitId")));

    // Still holds the older map swapped in by the previous build, so it must be emptied before the
    // full-screen ads are collected.
    seenNow_.clear();
    for (const json& i : list(adMob, "interstitials"))
        if (flag(i, "showing"))
            fullScreen(out, "AdMob interstitial " + text(i, "id"), gfx::AdKind::Interstitial,
                       consent(adMob, "AdMob interstitial " + text(i, "adUnitId")),
                       settings_.format("AdMob", "interstitial").showSeconds, realTime);
    if (const json& r = member(adMob, "rewarded"); flag(r, "showing"))
        fullScreen(out, "AdMob rewarded", gfx::AdKind::RewardedVideo,
                   consent(adMob, "AdMob rewarded video " + text(r, "adUnitId")),
                   settings_.format("AdMob", "rewarded").showSeconds, realTime);
    // Here "showing" is an object describing the ad, not a boolean; anything else means no ad is
    // up.
    if (const json& s = member(chartboost, "showing"); s.is_object())
        fullScreen(out, "Chartboost " + text(s, "location"), gfx::AdKind::Interstitial,
                   consent(chartboost, "Chartboost interstitial at " + text(s, "location")),
                   settings_.format("Chartboost", "interstitial").showSeconds, realTime);
    if (flag(member(appLovin, "interstitial"), "showing"))
        fullScreen(out, "AppLovin interstitial", gfx::AdKind::Interstitial,
                   consent(appLovin, "AppLovin interstitial"),
                   settings_.format("AppLovin", "interstitial").showSeconds, realTime);
    if (const json& s = member(pelta, "showing"); s.is_object()) {
        const std::string placement = text(s, "placement");
        // The placement name alone selects the ad kind, the label and which show time applies.
        const bool rewarded = placement == "rewardedVideo";
        fullScreen(out, "Pelta " + placement,
                   rewarded ? gfx::AdKind::RewardedVideo : gfx::AdKind::Interstitial,
                   consent(pelta, "Pelta " + std::string(rewarded ? "rewarded video" : "video") + " (" +
                                      placement + ")"),
                   settings_.format("Pelta", rewarded ? "rewarded" : "interstitial").showSeconds, realTime);
    }
    // Keeps just the keys met in this build. An ad that has gone loses its start time, and one
    // still showing keeps it.
    shownSince_.swap(seenNow_);
    return out;
}

} // namespace sc
