#pragma once
// The state and timing behind the simulated AdMob client's ad objects. The public face is
// AdMobClient and the handles it gives out (AdMobView, AdMobInterstitial, AdMobRewardedVideo).
//
// Every call is safe from any thread: the main thread, and handlers running on the worker,
// may call in at once. State is guarded by one lock, which is never held while an event is
// raised, so handlers may call back in. Events run on the worker (AdMobWorker).
//
// A load request draws its fill at once from the AdMob random stream and reports loaded or
// failedToLoad after the format's latency. A show consumes the loaded ad: opening now (a
// rewarded video also raises started), then after the show time rewarded (a finished rewarded
// video only) and closed. A "failed" show never opens and closes after its time. A view (banner
// or native) is on screen while it is visible and holds an ad; a failed load empties it.
#include "platform/adnetworks/AdCallLog.h"
#include "platform/adnetworks/AdLoadStats.h"
#include "platform/adnetworks/AdMobRequest.h"
#include "platform/adnetworks/AdMobTypes.h"
#include "platform/adnetworks/AdMobWorker.h"
#include "platform/adnetworks/AdNetworkRandom.h"
#include "platform/adnetworks/AdNetworkSettings.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace sc {

enum class AdMobFormat { Banner, Native, Interstitial, Rewarded };

class AdMobCore {
public:
    AdMobCore(Log& log, const AdNetworkSettings& settings, std::uint64_t seed, AdNetworksMode mode,
              AdTrace& trace);
    ~AdMobCore();
    AdMobCore(const AdMobCore&) = delete;
    AdMobCore& operator=(const AdMobCore&) = delete;

    int create(AdMobFormat format, std::string adUnitId, AdSize size, AdPosition position,
               std::shared_ptr<AdMobEvents> events);
    // `adUnitId`, when given, replaces the object's (the rewarded video is loaded with one).
    void load(int id, const AdMobRequest& request, std::optional<std::string> adUnitId = std::nullopt);
    bool isLoaded(int id) const;
    // The hub's record of readiness questions and full-screen shows (AdCallLog).
    void setCallHooks(AdCallHooks hooks) { hooks_ = std::move(hooks); }
    void show(int id); // a view: make visible; an interstitial or video: start its show
    void hide(int id); // a view only
    void destroy(int id);

    // The close button of a window: ends the interstitial or video on screen as skipped.
    bool pressClose();
    // Raises one of the ad objects' own events (AdMobEvents' names: loaded, failedToLoad,
    // opening, started, rewarded, closed, leftApplication) on every object of `format`, at
    // the next advance, on the worker. Short forms: failed, left; finished and skipped end a
    // show as it would end (a finished video raises rewarded, then closed).
    std::string forceEvent(std::string_view format, std::string_view event);
    nlohmann::json stateJson() const;
    // What the renderer's test ads read of stateJson(): the views on screen, the shows in
    // progress, each with its ad unit (AdNetworks::screenSignature).
    void appendScreenSignature(std::string& out) const;
    // Per format ("banner", "native", "interstitial", "rewarded"): what is loaded, what is
    // on screen, the requests so far and the last event raised (AdNetworks::adStateJson).
    nlohmann::json adStateJson() const;

    void advance(double realTime) { worker_.advance(realTime); }
    // Deterministic mode: a load or show called from outside the worker returns only once
    // the worker has delivered every event already due, as the fastest real client may do:
    // a zero-latency answer arrives before the call that asked for it has returned. Off by
    // default; for tests of handler order.
    void setAnswerBeforeReturn(bool on) { answerBeforeReturn_ = on; }
    void shutdown() { worker_.stop(); }

private:
    struct Record {
        AdMobFormat format = AdMobFormat::Banner;
        int id = 0;
        std::string adUnitId;
        AdSize size;
        AdPosition position = AdPosition::Top;
        bool visible = true; // views: shown unless hidden
        bool loaded = false;
        bool showing = false;         // interstitial or video on screen
        std::uint64_t showSerial = 0; // the show in progress, 0 = none
        int requests = 0;
        nlohmann::json lastRequest;
        std::string lastError;
        std::shared_ptr<AdMobEvents> events;
    };

    static const char* formatName(AdMobFormat format);
    // Records `event` as the last one of the object's format; called just before it is raised.
    void noteEvent(int id, const char* event);
    std::string label(const Record& record, std::string_view what) const;
    const AdFormatSettings& settingsOf(AdMobFormat format) const;
    std::shared_ptr<AdMobEvents> eventsOf(int id) const;
    nlohmann::json recordJson(const Record& record) const;

    // Lets the worker deliver what is due now when answerBeforeReturn_ asks for it.
    void answerIfAsked();

    // These run on the worker.
    void completeLoad(int id, bool filled, const std::string& error);
    void openShow(int id, std::uint64_t serial);
    // serial 0: end whatever show is in progress, or just raise when there is none (forced).
    void endShow(int id, std::uint64_t serial, AdShowOutcome outcome);

    Log& log_;
    AdNetworkSettings settings_;
    AdMobReward reward_;
    mutable std::mutex mutex_;
    AdNetworkRandom random_;
    std::map<int, Record> records_;
    AdLoadStats stats_; // loads per format, for adStateJson
    AdCallHooks hooks_;
    std::map<AdMobFormat, std::string> lastEvent_;
    int nextId_ = 0;
    std::uint64_t nextSerial_ = 0;
    std::atomic<bool> answerBeforeReturn_ = false;
    AdMobWorker worker_; // last: stopped first, before the state its events touch
};

} // namespace sc
