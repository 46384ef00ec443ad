#pragma once
// The simulated Chartboost client.
//
// Covers: creation with an app id and app signature; caching, testing and showing an
// interstitial at a named location ("Default" or any other name); the 18 delegate events.
// A cache request draws its fill at once and reports didCacheInterstitial or
// didFailToLoadInterstitial (with the configured error name) after the latency. Showing a
// cached interstitial uses it up: didDisplayInterstitial now, then after the show time
// didDismissInterstitial and didCloseInterstitial (a "failed" show reports
// didFailToLoadInterstitial instead). Showing with nothing cached reports the failure at once.
// Does not cover: rewarded-video or in-play caching and showing (their events are raised only
// by forceEvent), clicks, age gates, app-store sheets, real ads or networking.
//
// Threads: main thread only; events are raised inside AdNetworks::tick(), in due order.
#include "platform/adnetworks/AdCallLog.h"
#include "platform/adnetworks/AdLoadStats.h"
#include "platform/adnetworks/AdNetworkRandom.h"
#include "platform/adnetworks/AdNetworkSettings.h"
#include "platform/adnetworks/ChartboostDelegate.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sc {

class AdSchedule;

class ChartboostClient {
public:
    static constexpr const char* defaultLocation = "Default";

    ChartboostClient(Log& log, const AdNetworkSettings& settings, std::uint64_t seed, AdSchedule& schedule);

    void create(const std::string& appId, const std::string& appSignature);
    bool isCreated() const { return created_; }
    void cacheInterstitial(const std::string& location);
    // The hub's record of readiness questions and full-screen shows (AdCallLog).
    void setCallHooks(AdCallHooks hooks) { hooks_ = std::move(hooks); }
    bool hasInterstitial(const std::string& location) const;
    void showInterstitial(const std::string& location);

    ChartboostDelegate& delegate() { return delegate_; }

    bool pressClose();
    // Raises one delegate event, by its name, at "Default" in the next tick: for
    // "interstitial" the did...Interstitial events, for "rewarded" the did...RewardedVideo
    // events, for "native" (in-play) didCacheInPlay and didFailToLoadInPlay; willDisplayVideo,
    // didFailToRecordClick and didPauseClickForConfirmation for interstitial and rewarded.
    // A cache or failed-load event sets what is cached; a dismiss or close event ends the show
    // in progress. Short forms (loaded, failed, opening, clicked, closed, finished, skipped) act
    // as the client's own load or show would.
    std::string forceEvent(std::string_view format, std::string_view event);
    // The player's consent, client-wide as the real SDKs take it: whether ads may be
    // personalised. Off until set; the request contents do not change with it.
    void setPersonalisedAds(bool personalised) { personalised_ = personalised; }
    bool personalisedAds() const { return personalised_; }
    nlohmann::json stateJson() const;
    // Appends what this client's test ads are drawn from (AdNetworks::screenSignature).
    void appendScreenSignature(std::string& out) const;
    // Per format (AdNetworks::adStateJson); no banner.
    nlohmann::json adStateJson() const;

private:
    struct Location {
        bool cached = false;
        int requests = 0;
    };
    // serial 0: end whatever show is in progress, or just raise at "Default" (forced).
    void endShow(std::uint64_t serial, AdShowOutcome outcome);
    void post(std::string what, std::function<void()> action);
    // Records the last event of a format ("interstitial", "rewarded", "native"), as it is raised.
    void note(const char* format, const char* event) { lastEvent_[format] = event; }
    std::string forceNamed(std::string_view format, std::string_view event);

    Log& log_;
    const AdFormatSettings interstitial_;
    AdNetworkRandom random_;
    AdSchedule& schedule_;
    ChartboostDelegate delegate_;
    bool created_ = false;
    bool personalised_ = false;
    std::string appId_;
    std::string appSignature_;
    AdLoadStats stats_; // loads per format, for adStateJson
    AdCallHooks hooks_;
    std::map<std::string, Location> locations_;
    std::map<std::string, std::string> lastEvent_; // by format
    bool rewardedCached_ = false;                  // forced events only: the client caches no rewarded video
    bool inPlayCached_ = false;                    // the same for in-play ads
    std::string showLocation_;                     // location of the show in progress
    bool onScreen_ = false;                        // false for a show that failed
    std::uint64_t showSerial_ = 0;                 // the show in progress, 0 = none
    std::uint64_t nextSerial_ = 0;
};

} // namespace sc
