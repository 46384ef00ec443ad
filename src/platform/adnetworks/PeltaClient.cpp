/*
 * Plays the part of a video ad network on top of a shared schedule: load answers, show results and
 * forced events are posted to AdSchedule and take effect when their entry runs. A load's answer
 * sets a placement's ready flag, show() uses that flag up and posts endShow(), and endShow()
 * starts the next load before it calls the game back. One show at a time exists across both
 * placements, marked by a nonzero showSerial_. Random fills and outcomes are drawn when a load or
 * show starts, so the entry's label can already name the result.
 */
#include "platform/adnetworks/PeltaClient.h"

#include "platform/adnetworks/AdSchedule.h"
#include "platform/adnetworks/AdScreenSignature.h"
#include "platform/log/Log.h"

namespace sc {

PeltaClient::PeltaClient(Log& log, const AdNetworkSettings& settings, std::uint64_t seed,
                         AdSchedule& schedule)
    : log_(log), random_(seed, "Pelta"), schedule_(schedule), supported_(settings.supported("Pelta")) {
    // Both entries are made here and none is removed later, so load(), forceEvent() and
    // adStateJson() can dereference find() for these two names without a null check.
    placements_[defaultPlacement].settings = settings.format("Pelta", "interstitial");
    placements_[rewardedPlacement].settings = settings.format("Pelta", "rewarded");
}

// Null means an unknown placement, which readyNow() turns into "not ready" and show() into a
// failed result.
PeltaClient::Placement* PeltaClient::find(const std::string& placement) {
    auto it = placements_.find(placement.empty() ? defaultPlacement : placement);
    return it == placements_.end() ? nullptr : &it->second;
}

const PeltaClient::Placement* PeltaClient::find(const std::string& placement) const {
    auto it = placements_.find(placement.empty() ? defaultPlacement : placement);
    return it == placements_.end() ? nullptr : &it->second;
}

const char* PeltaClient::resultName(PeltaShowResult result) {
    switch (result) {
    case PeltaShowResult::Failed: return "failed";
    case PeltaShowResult::Skipped: return "skipped";
    case PeltaShowResult::Finished: return "finished";
    }
    return "failed";
}

// A second call keeps the first game id and test flag. An empty id changes nothing, so a later
// call with a real id still initialises the client.
void PeltaClient::initialize(const std::string& gameId, bool testMode) {
    if (initialized_) {
        log_.warning("Pelta: initialize() again; already initialised");
        return;
    }
    if (gameId.empty()) {
        log_.warning("Pelta: initialize() with an empty game id; not initialised");
        return;
    }
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    load(defaultPlacement);
    load(rewardedPlacement);
}

// The name must be one of the two known placements. The callbacks capture it by value, so they
// don't depend on the caller's string, which in endShow() is a local.
void PeltaClient::load(const std::string& name) {
    Placement& p = *find(name);
    p.loading = true;
    ++p.loads;
    bool filled = random_.fills(p.settings.fillRate);
    stats_.requested(name);
    schedule_.post(
        p.settings.latencySeconds, "Pelta " + name + (filled ? " ready" : " load failed " + p.settings.error),
        [this, name, filled] {
            // The answer overwrites ready either way: a failed load clears a flag that
            // forceEvent("loaded") set while the load was under way.
            Placement& placement = *find(name);
            placement.loading = false;
            placement.ready = filled;
            stats_.answered(name, filled, placement.settings.error);
            placement.lastEvent = filled ? "loaded" : "failed";
            // A retry is itself a load, so failures repeat at this interval until one fills; a
            // retrySeconds of 0 ends the chain.
            if (!filled && placement.settings.retrySeconds > 0) {
                schedule_.post(placement.settings.retrySeconds, "Pelta " + name + " retries", [this, name] {
                    // Things may have changed during the wait: a forced "loaded" or a load started
                    // by endShow() makes this retry unnecessary, and the check prevents two loads
                    // at once.
                    if (!find(name)->ready && !find(name)->loading) load(name);
                });
            }
        });
}

bool PeltaClient::readyNow(const std::string& placement) const {
    const Placement* p = find(placement);
    // initialized_ is tested too, because forceEvent("loaded") can set the flag before
    // initialize() has run.
    return initialized_ && p && p->ready;
}

// Reports the question and its answer to the hook, if one is set. Any name other than the rewarded
// placement, even an unknown one, is reported as "interstitial".
bool PeltaClient::isReady(const std::string& placement) const {
    const bool ready = readyNow(placement);
    const std::string name = placement.empty() ? defaultPlacement : placement;
    if (hooks_.asked) hooks_.asked(name == rewardedPlacement ? "rewarded" : "interstitial", name, ready);
    return ready;
}

void PeltaClient::show(const std::string& placement, PeltaShowOptions options) {
    std::string name = placement.empty() ? defaultPlacement : placement;
    // Uses readyNow() so that the client's own check is not recorded as a question from the game.
    if (!readyNow(name) || showSerial_ != 0) {
        log_.warning("Pelta: show(" + name + ") with " +
                     (showSerial_ != 0 ? "another video on screen" : "no video ready") + "; result failed");
        // The callback travels in the lambda rather than in showOptions_, which may belong to the
        // show in progress. The refusal leaves that show, and any loaded video, untouched.
        schedule_.post(0.0, "Pelta " + name + " result failed",
                       [this, name, callback = options.resultCallback] {
                           if (Placement* p = find(name)) p->lastEvent = "failed";
                           if (callback) callback(PeltaShowResult::Failed);
                       });
        return;
    }
    Placement& p = *find(name);
    p.ready = false; // one video, one show
    if (hooks_.shown) hooks_.shown(name == rewardedPlacement ? "rewarded" : "interstitial");
    // Serials start at 1, which keeps 0 free to mean "no show" here and "whichever show is
    // running" in endShow().
    showSerial_ = ++nextSerial_;
    showPlacement_ = name;
    showOptions_ = std::move(options);
    const AdShowOutcome outcome = random_.showOutcome(p.settings);
    PeltaShowResult result = outcome == AdShowOutcome::Finished  ? PeltaShowResult::Finished
                             : outcome == AdShowOutcome::Skipped ? PeltaShowResult::Skipped
                                                                 : PeltaShowResult::Failed;
    // A show that will fail is never on screen, so pressClose() ignores it, yet it holds
    // showSerial_ until showSeconds have passed and other shows are refused meanwhile.
    onScreen_ = result != PeltaShowResult::Failed;
    std::uint64_t serial = showSerial_;
    schedule_.post(p.settings.showSeconds, "Pelta " + name + " result " + resultName(result),
                   [this, serial, result] { endShow(serial, result); });
}

// Ends a show once, however many entries ask for it. If show 1 is closed by the button, its timed
// result still runs later with serial 1, finds showSerial_ at 0 or already at 2, and does nothing.
void PeltaClient::endShow(std::uint64_t serial, PeltaShowResult result) {
    if (showSerial_ == 0 || (serial != 0 && serial != showSerial_)) return; // already ended
    showSerial_ = 0;
    onScreen_ = false;
    std::string name = showPlacement_;
    if (Placement* p = find(name)) p->lastEvent = resultName(result);
    // The callback is moved out and the show state cleared before it runs, so a callback that
    // calls show() finds no show in progress, and the options it passes are not wiped afterwards.
    auto callback = std::move(showOptions_.resultCallback);
    showOptions_ = {};
    load(name); // cache the next video
    if (callback) callback(result);
}

// Returns whether a video was there to close. The end is posted with this show's serial, so a
// press that comes due after the show has ended can't cut off a later one.
bool PeltaClient::pressClose() {
    if (!onScreen_) return false;
    std::uint64_t serial = showSerial_;
    schedule_.post(0.0, "Pelta " + showPlacement_ + " result skipped (close button)",
                   [this, serial] { endShow(serial, PeltaShowResult::Skipped); });
    return true;
}

// Returns an empty string when the event was posted, otherwise a message saying why not. Whether a
// show is in progress is judged at the call, while the effect waits for the schedule.
std::string PeltaClient::forceEvent(std::string_view format, std::string_view event) {
    std::string name;
    if (format == "interstitial")
        name = defaultPlacement;
    else if (format == "rewarded")
        name = rewardedPlacement;
    else
        return "Pelta has no format '" + std::string(format) + "' (known: interstitial, rewarded)";
    std::string what = "Pelta " + name + " " + std::string(event) + " (forced)";
    bool showing = showSerial_ != 0 && showPlacement_ == name;
    if (event == "loaded" || event == "unready" || (event == "failed" && !showing)) {
        bool ready = event == "loaded"; // a failure outside a show is a failed load
        std::string ev(event);
        // Only ready and lastEvent change: the loading flag, load count and statistics stay as
        // they are, and no load or retry is started.
        schedule_.post(0.0, what, [this, name, ready, ev] {
            find(name)->ready = ready;
            find(name)->lastEvent = ev;
        });
    } else if (event == "finished" || event == "skipped" || event == "failed" || event == "closed") {
        if (!showing) {
            return "Pelta has no " + std::string(format) + " show in progress to end as '" +
                   std::string(event) + "'";
        }
        PeltaShowResult result = event == "finished" ? PeltaShowResult::Finished
                                 : event == "failed" ? PeltaShowResult::Failed
                                                     : PeltaShowResult::Skipped;
        bool closed = event == "closed";
        schedule_.post(0.0, what, [this, name, result, closed] {
            // endShow() records "skipped" for a closed video, so "closed" has to be written after
            // it.
            endShow(0, result);
            if (closed) find(name)->lastEvent = "closed";
        });
    } else {
        return "Pelta " + std::string(format) + " has no event '" + std::string(event) +
               "' (known: loaded, unready, finished, skipped, failed, closed)";
    }
    return "";
}

nlohmann::json PeltaClient::stateJson() const {
    nlohmann::json placements = nlohmann::json::object();
    for (const auto& [name, p] : placements_) {
        placements[name] = {{"ready", initialized_ && p.ready}, {"loading", p.loading}, {"loads", p.loads}};
    }
    nlohmann::json showing = nullptr;
    if (onScreen_) showing = {{"placement", showPlacement_}};
    return {{"personalised", personalised_},
            {"supported", isSupported()},
            {"initialized", initialized_},
            {"gameId", gameId_},
            {"testMode", testMode_},
            {"placements", placements},
            {"showing", showing}};
}

void PeltaClient::appendScreenSignature(std::string& out) const {
    adsig::add(out, personalised_);
    adsig::add(out, onScreen_);
    // showPlacement_ keeps its name after a show ends, so it counts only while a video is on
    // screen.
    if (onScreen_) adsig::add(out, showPlacement_);
}

nlohmann::json PeltaClient::adStateJson() const {
    auto format = [this](const char* name, const char* kind) {
        const Placement& p = *find(name);
        nlohmann::json onScreen = nlohmann::json::array();
        // A show drawn as failed gives an empty list here, because onScreen_ stays false for it.
        if (onScreen_ && showPlacement_ == name)
            onScreen.push_back(
                {{"kind", kind}, {"position", "fullScreen"}, {"size", "fullScreen"}, {"placement", name}});
        return nlohmann::json{
            {"loaded", initialized_ && p.ready},
            {"onScreen", onScreen},
            {"requests", p.loads},
            {"lastEvent", p.lastEvent.empty() ? nlohmann::json(nullptr) : nlohmann::json(p.lastEvent)}};
    };
    nlohmann::json state = {{"banner", nullptr},
                            {"interstitial", format(defaultPlacement, "video")},
                            {"native", nullptr},
                            {"rewarded", format(rewardedPlacement, "rewardedVideo")}};
    stats_.addTo(state["interstitial"], defaultPlacement, initialized_, {gameId_});
    stats_.addTo(state["rewarded"], rewardedPlacement, initialized_, {gameId_});
    return state;
}

} // namespace sc
