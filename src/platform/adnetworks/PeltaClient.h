#pragma once
// The simulated Pelta ads client (the Pelta video ad network).
//
// Covers: the platform check (supported unless the ad-network file says "supported": false), initialisation
// with a game id and test flag, readiness by placement and show by placement with a result callback (failed,
// skipped, finished). Two placements: "video" (the default placement, interstitial settings) and
// "rewardedVideo" (rewarded settings). The client caches by itself: initialisation starts a
// load of each placement (in that order), a show uses the video up and starts the next load
// once it has ended, and a failed load tries again after the format's retrySeconds (0: never).
// A show of a placement that is not ready reports failed at once. forceEvent: loaded, unready
// and failed (outside a show) set readiness; finished, skipped, failed, closed end the show.
// Does not cover: other placements, banners, show options other than the result callback,
// real ads or networking.
//
// Threads: main thread only; result callbacks run inside AdNetworks::tick(), in due order.
#include "platform/adnetworks/AdCallLog.h"
#include "platform/adnetworks/AdLoadStats.h"
#include "platform/adnetworks/AdNetworkRandom.h"
#include "platform/adnetworks/AdNetworkSettings.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sc {

class AdSchedule;

enum class PeltaShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct PeltaShowOptions {
    std::function<void(PeltaShowResult)> resultCallback; // may be empty
};

class PeltaClient {
public:
    static constexpr const char* defaultPlacement = "video";
    static constexpr const char* rewardedPlacement = "rewardedVideo";

    PeltaClient(Log& log, const AdNetworkSettings& settings, std::uint64_t seed, AdSchedule& schedule);

    // The hub's record of readiness questions and full-screen shows (AdCallLog).
    void setCallHooks(AdCallHooks hooks) { hooks_ = std::move(hooks); }
    bool isSupported() const { return supported_; }
    bool isInitialized() const { return initialized_; }
    void initialize(const std::string& gameId, bool testMode);
    // An empty placement means the default one.
    bool isReady(const std::string& placement = "") const;
    void show(const std::string& placement = "", PeltaShowOptions options = {});

    bool pressClose();
    std::string forceEvent(std::string_view format, std::string_view event);
    // The player's consent, client-wide as the real SDKs take it: whether ads may be
    // personalised. Off until set; the request contents do not change with it.
    void setPersonalisedAds(bool personalised) { personalised_ = personalised; }
    bool personalisedAds() const { return personalised_; }
    nlohmann::json stateJson() const;
    // Appends what this client's test ads are drawn from (AdNetworks::screenSignature).
    void appendScreenSignature(std::string& out) const;
    // Per format (AdNetworks::adStateJson): "interstitial" is the "video" placement,
    // "rewarded" the "rewardedVideo" one; no banner or native ads.
    nlohmann::json adStateJson() const;

private:
    struct Placement {
        AdFormatSettings settings;
        bool ready = false;
        bool loading = false;
        int loads = 0;
        std::string lastEvent; // loaded, unready, failed, finished, skipped or closed
    };
    Placement* find(const std::string& placement);
    const Placement* find(const std::string& placement) const;
    void load(const std::string& name);
    bool readyNow(const std::string& placement) const; // isReady without telling the hub
    // serial 0: end whatever show is in progress (forced); nothing when there is none.
    void endShow(std::uint64_t serial, PeltaShowResult result);
    static const char* resultName(PeltaShowResult result);

    Log& log_;
    AdNetworkRandom random_;
    AdSchedule& schedule_;
    bool supported_ = true;
    bool initialized_ = false;
    bool personalised_ = false;
    AdLoadStats stats_; // loads per format, for adStateJson
    AdCallHooks hooks_;
    std::string gameId_;
    bool testMode_ = false;
    std::map<std::string, Placement> placements_;
    std::string showPlacement_; // placement of the show in progress
    bool onScreen_ = false;     // false for a show that failed
    PeltaShowOptions showOptions_;
    std::uint64_t showSerial_ = 0; // the show in progress, 0 = none
    std::uint64_t nextSerial_ = 0;
};

} // namespace sc
