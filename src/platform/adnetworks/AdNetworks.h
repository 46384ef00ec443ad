#pragma once
// The simulated ad networks of a run: the AdMob, Chartboost, AppLovin and Pelta clients, with
// the behaviour of AdNetworkSettings, one random stream per network from the run's seed, and
// the state of what each shows, for the renderer's labelled test ads and the driver.
//
// Covers: exactly the client calls the game's ad adapters make (see each client's header),
// their events with configured fill, latency, error names and show outcomes, closing a shown
// interstitial or video after its time or by pressClose(), forced events for the driver, and
// the on-screen state as JSON.
// Does not cover: anything of a real network (no ads, no networking, no money), other
// networks (AdColony and StartApp have no client), or drawing (the renderer does that).
//
// Threads and time: tick(realTime) runs once a frame on the main thread with the runtime's
// real time. The AdMob client's events run on its own worker thread (handlers there must only
// do thread-safe things); in Deterministic mode tick() first lets the worker deliver every
// AdMob event due by realTime and waits for it. Then the Chartboost, AppLovin and Pelta events
// due by realTime run on the main thread inside tick(), in due order, ties in the order the
// calls that caused them were made. An event caused at real time t is due at t + its delay
// (t is the last tick's time; in Free mode AdMob uses the wall clock since creation).
#include "platform/adnetworks/AdCallLog.h"
#include "platform/adnetworks/AdMobClient.h"
#include "platform/adnetworks/AdNetworkSettings.h"
#include "platform/adnetworks/AdNetworksMode.h"
#include "platform/adnetworks/AdSchedule.h"
#include "platform/adnetworks/AdTrace.h"
#include "platform/adnetworks/AppLovinClient.h"
#include "platform/adnetworks/ChartboostClient.h"
#include "platform/adnetworks/PeltaClient.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sc {

class Log;

class AdNetworks {
public:
    AdNetworks(Log& log, const AdNetworkSettings& settings, std::uint64_t seed,
               AdNetworksMode mode = AdNetworksMode::Deterministic);
    ~AdNetworks();
    AdNetworks(const AdNetworks&) = delete;
    AdNetworks& operator=(const AdNetworks&) = delete;

    AdMobClient& adMob() { return adMob_; }
    ChartboostClient& chartboost() { return chartboost_; }
    AppLovinClient& appLovin() { return appLovin_; }
    PeltaClient& pelta() { return pelta_; }
    AdNetworksMode mode() const { return mode_; }

    void tick(double realTimeSeconds);

    // The player's answer on personalised ads, set on every client (each keeps it as a
    // client-wide setting, as real SDKs take consent).
    void setPersonalisedAds(bool personalised);

    // The window's close button: ends every interstitial or video on screen, as skipped
    // (no reward). Its events follow as usual. False when nothing was on screen.
    bool pressClose();
    // Raises `event` of `format` on `network` (driver step "ad"), delivered at the next tick
    // like any other event. Returns an error text for an unknown combination, else "".
    std::string forceEvent(std::string_view network, std::string_view format, std::string_view event);

    // {"AdMob": {...}, "Chartboost": {...}, "AppLovin": {...}, "Pelta": {...}}
    nlohmann::json stateJson() const;
    // Replaces `out` with a compact record of what the test ads are drawn from out of
    // stateJson() (each network's consent flag, the banners and natives on screen, the
    // full-screen ads showing, with their ad units, ids, locations and placements): equal
    // bytes for equal on-screen states, without building any JSON. The renderer rebuilds
    // its overlays only when it changes; `out` keeps its capacity from call to call.
    void screenSignature(std::string& out) const;
    // The same four clients, each with every format ("banner", "interstitial", "native",
    // "rewarded"; null where the client has none):
    //   {"loaded": B, "onScreen": [{"kind": K, "position": P, "size": S, ...}],
    //    "requests": N, "lastEvent": NAME or null}
    // read from the clients' own state (driver step "adstate").
    nlohmann::json adStateJson() const;
    // Every event delivered so far, in order (AdTrace).
    std::vector<std::string> trace() const { return trace_.lines(); }

    // Stops the AdMob worker: no AdMob handler runs afterwards. Call before destroying what
    // AdMob handlers touch, if that goes before the hub; the destructor does it too.
    void shutdown() { adMob_.shutdown(); }

    // Main-thread events beyond this in one tick wait for the next (a handler loop guard).
    static constexpr int maxEventsPerTick = 10000;

private:
    Log& log_;
    AdNetworksMode mode_;
    AdTrace trace_;
    AdSchedule schedule_; // Chartboost, AppLovin and Pelta
    ChartboostClient chartboost_;
    AppLovinClient appLovin_;
    PeltaClient pelta_;
    AdMobClient adMob_; // last: its worker stops first
    AdCallLog calls_;
    void recordShow(const std::string& network, const std::string& format);
};

} // namespace sc
