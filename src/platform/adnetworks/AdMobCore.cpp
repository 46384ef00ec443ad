/*
 * Keeps one record per ad object under a single mutex and turns loads, shows and closes into jobs
 * for the worker. The result of a load or show is drawn when the call is made; the job later
 * brings it to completeLoad, openShow or endShow. These update or check the record under the lock,
 * copy its events pointer, and raise the events after unlocking, so a handler can call back into
 * the core. A serial number ties each job to the show that posted it. The JSON and signature
 * methods read the same records.
 */
#include "platform/adnetworks/AdMobCore.h"

#include "platform/adnetworks/AdScreenSignature.h"
#include "platform/log/Log.h"

#include <utility>
#include <vector>

namespace sc {

AdMobCore::AdMobCore(Log& log, const AdNetworkSettings& settings, std::uint64_t seed, AdNetworksMode mode,
                     AdTrace& trace)
    : log_(log), settings_(settings), random_(seed, "AdMob"), worker_(mode, trace, log) {}

// Posted jobs capture a bare `this`, so the worker has to stop before the records and statistics
// they use are destroyed.
AdMobCore::~AdMobCore() { worker_.stop(); }

// The names double as keys: they select the settings and the load statistics, head the adstate
// entries and are what forceEvent compares with. A changed spelling here has to be matched in all
// of these.
const char* AdMobCore::formatName(AdMobFormat format) {
    switch (format) {
    case AdMobFormat::Banner: return "banner";
    case AdMobFormat::Native: return "native";
    case AdMobFormat::Interstitial: return "interstitial";
    case AdMobFormat::Rewarded: return "rewarded";
    }
    return "banner";
}

// Gives, for a banner with id 3, "AdMob banner#3 loaded". It reads the record without locking, so
// the caller holds the lock.
std::string AdMobCore::label(const Record& record, std::string_view what) const {
    return std::string("AdMob ") + formatName(record.format) + "#" + std::to_string(record.id) + " " +
           std::string(what);
}

const AdFormatSettings& AdMobCore::settingsOf(AdMobFormat format) const {
    return settings_.format("AdMob", formatName(format));
}

// Remembers the last event per format, not per object, so two banners overwrite each other's
// entry. It takes the lock itself and ignores an id that has been destroyed.
void AdMobCore::noteEvent(int id, const char* event) {
    std::lock_guard lock(mutex_);
    auto it = records_.find(id);
    if (it != records_.end()) lastEvent_[it->second.format] = event;
}

// Returns a shared copy, so the events outlive a destroy() that comes between this lookup and the
// raise. Null once the record is gone.
std::shared_ptr<AdMobEvents> AdMobCore::eventsOf(int id) const {
    std::lock_guard lock(mutex_);
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : it->second.events;
}

int AdMobCore::create(AdMobFormat format, std::string adUnitId, AdSize size, AdPosition position,
                      std::shared_ptr<AdMobEvents> events) {
    std::lock_guard lock(mutex_);
    Record record;
    record.format = format;
    record.id = ++nextId_;
    record.adUnitId = std::move(adUnitId);
    record.size = size;
    record.position = position;
    record.events = std::move(events);
    records_[record.id] = std::move(record);
    // The local record has been moved from, but under the lock nextId_ still equals the id just
    // given out.
    return nextId_;
}

// Lets answers that are due run before the calling method returns. A call made from a handler is
// already on the worker thread and is left out, so the worker is not advanced from inside one of
// its own jobs.
void AdMobCore::answerIfAsked() {
    if (answerBeforeReturn_ && !worker_.onWorkerThread()) worker_.advance(worker_.now());
}

// Leaves `loaded` as it was: an ad from an earlier load can still be shown until the new answer
// arrives, and a no-fill then clears it. With overlapping loads, the answer delivered last
// decides.
void AdMobCore::load(int id, const AdMobRequest& request, std::optional<std::string> adUnitId) {
    {
        std::lock_guard lock(mutex_);
        auto it = records_.find(id);
        if (it == records_.end()) return;
        Record& record = it->second;
        if (adUnitId) record.adUnitId = *adUnitId;
        ++record.requests;
        record.lastRequest = request.toJson();
        const AdFormatSettings& s = settingsOf(record.format);
        // Drawn at the call and under the lock, so the random sequence follows the order of
        // requests and not the timing of the worker. The job carries its own copy of the result
        // and the error text.
        bool filled = random_.fills(s.fillRate);
        std::string error = s.error;
        stats_.requested(formatName(record.format));
        worker_.post(s.latencySeconds, label(record, filled ? "loaded" : "failedToLoad " + error),
                     [this, id, filled, error] { completeLoad(id, filled, error); });
    }
    answerIfAsked(); // outside the lock: the worker's handlers take it
}

bool AdMobCore::isLoaded(int id) const {
    std::lock_guard lock(mutex_);
    auto it = records_.find(id);
    return it != records_.end() && it->second.loaded;
}

void AdMobCore::show(int id) {
    std::unique_lock lock(mutex_);
    auto it = records_.find(id);
    if (it == records_.end()) return;
    Record& record = it->second;
    // Views need no loaded ad here: the flag is kept, and the state reports count a view as on
    // screen once it is both visible and loaded. Showing first and loading later therefore works.
    if (record.format == AdMobFormat::Banner || record.format == AdMobFormat::Native) {
        record.visible = true;
        return;
    }
    std::string refused;
    if (!record.loaded)
        refused = "no ad is loaded";
    else if (record.showSerial != 0)
        refused = "a show is already running";
    if (!refused.empty()) {
        // The text is built before unlocking because label() reads the record, which another
        // thread may erase as soon as the lock is released.
        std::string text = "AdMob: show() of " + label(record, "refused: " + refused);
        lock.unlock();
        log_.warning(text);
        return;
    }
    const AdFormatSettings& s = settingsOf(record.format);
    record.loaded = false; // one ad, one show
    // Marks this show as the current one. The jobs below carry the number, and openShow and
    // endShow ignore a job whose number no longer matches.
    record.showSerial = ++nextSerial_;
    AdShowOutcome outcome = random_.showOutcome(s);
    // A failed show raises no opening and is not reported as showing, yet its closed event still
    // comes after showSeconds. Until then showSerial stays set, so an ad loaded meanwhile is
    // refused with "a show is already running".
    record.showing = outcome != AdShowOutcome::Failed;
    std::uint64_t serial = record.showSerial;
    if (record.showing)
        worker_.post(0.0, label(record, "opening"), [this, id, serial] { openShow(id, serial); });
    worker_.post(s.showSeconds, label(record, std::string("closed (") + adShowOutcomeName(outcome) + ")"),
                 [this, id, serial, outcome] { endShow(id, serial, outcome); });
    // Copied while locked; `record` must not be used after the unlock. The hook is told of a
    // failed outcome too, since the show was accepted.
    const std::string format = formatName(record.format);
    lock.unlock();
    if (hooks_.shown) hooks_.shown(format); // outside the lock: the hub reads every client
    answerIfAsked();
}

// The ad stays loaded, so a later show() brings the view back without a new load.
void AdMobCore::hide(int id) {
    std::lock_guard lock(mutex_);
    auto it = records_.find(id);
    if (it != records_.end()) it->second.visible = false;
}

// Queued jobs are not cancelled. They look the id up again when they run, find nothing and return
// without raising an event.
void AdMobCore::destroy(int id) {
    std::lock_guard lock(mutex_);
    records_.erase(id);
}

// Posts the close instead of ending the show here, so the closed handlers run from the worker like
// those of a timed close. `showing` stays true until that job runs; a second press before then
// posts another close, which endShow drops by its serial. The outcome is Skipped, so a rewarded
// video closed this way pays nothing.
bool AdMobCore::pressClose() {
    std::lock_guard lock(mutex_);
    bool any = false;
    for (auto& [id, record] : records_) {
        if (!record.showing) continue;
        any = true;
        std::uint64_t serial = record.showSerial;
        // A lambda cannot capture a structured binding before C++20, hence the plain copy.
        int target = id;
        worker_.post(0.0, label(record, "closed (close button)"),
                     [this, target, serial] { endShow(target, serial, AdShowOutcome::Skipped); });
    }
    return any;
}

void AdMobCore::completeLoad(int id, bool filled, const std::string& error) {
    std::shared_ptr<AdMobEvents> events;
    {
        std::lock_guard lock(mutex_);
        auto it = records_.find(id);
        if (it == records_.end()) return;
        it->second.loaded = filled;
        it->second.lastError = filled ? "" : error;
        stats_.answered(formatName(it->second.format), filled, error);
        events = it->second.events;
    }
    // Noted before the raise, so a handler that reads the ad state already finds this event as the
    // last one.
    noteEvent(id, filled ? "loaded" : "failedToLoad");
    if (filled)
        events->loaded.raise();
    else
        events->failedToLoad.raise(error);
}

void AdMobCore::openShow(int id, std::uint64_t serial) {
    std::shared_ptr<AdMobEvents> events;
    bool rewarded = false;
    {
        std::lock_guard lock(mutex_);
        auto it = records_.find(id);
        // A show that ended before its opening job ran has another serial by now, so no opening
        // follows its closed event.
        if (it == records_.end() || it->second.showSerial != serial) return;
        events = it->second.events;
        rewarded = it->second.format == AdMobFormat::Rewarded;
    }
    noteEvent(id, "opening");
    events->opening.raise();
    if (rewarded) {
        noteEvent(id, "started");
        events->started.raise();
    }
}

// Raises rewarded before closed, and rewarded only for a finished rewarded video. The show is
// cleared before either event, so a closed handler may start the next one. `loaded` is not
// touched: an ad that arrived during the show remains available.
void AdMobCore::endShow(int id, std::uint64_t serial, AdShowOutcome outcome) {
    std::shared_ptr<AdMobEvents> events;
    bool rewarded = false;
    {
        std::lock_guard lock(mutex_);
        auto it = records_.find(id);
        if (it == records_.end()) return;
        Record& record = it->second;
        // Serial 0 comes from forceEvent and skips the check, so closed is raised even with no
        // show running. Otherwise, if show 5 was ended by the close button, showSerial is 0 when
        // its timed job arrives with 5, and closed is not raised twice.
        if (serial != 0 && record.showSerial != serial) return; // already ended (close button or forced)
        record.showSerial = 0;
        record.showing = false;
        events = record.events;
        rewarded = record.format == AdMobFormat::Rewarded;
    }
    if (rewarded && outcome == AdShowOutcome::Finished) {
        noteEvent(id, "rewarded");
        events->rewarded.raise(reward_);
    }
    noteEvent(id, "closed");
    events->closed.raise();
}

// Validates the request, then posts one action for each existing object of the format. The empty
// result means the actions were posted, not that the handlers have run.
std::string AdMobCore::forceEvent(std::string_view format, std::string_view event) {
    std::optional<AdMobFormat> target;
    for (AdMobFormat f :
         {AdMobFormat::Banner, AdMobFormat::Native, AdMobFormat::Interstitial, AdMobFormat::Rewarded}) {
        if (format == formatName(f)) target = f;
    }
    if (!target)
        return "AdMob has no format '" + std::string(format) +
               "' (known: banner, native, interstitial, rewarded)";
    bool fullScreen = *target == AdMobFormat::Interstitial || *target == AdMobFormat::Rewarded;
    std::string what(event);
    // Only these two short forms are renamed. "finished" and "skipped" stay as they are, because
    // they select an outcome for endShow and not an event of their own.
    if (what == "failed") what = "failedToLoad";
    if (what == "left") what = "leftApplication";
    bool rewardedOnly = what == "started" || what == "rewarded";
    bool showEnd = what == "finished" || what == "skipped";
    bool known = what == "loaded" || what == "failedToLoad" || what == "opening" || what == "closed" ||
                 what == "leftApplication";
    // So "finished" is refused for a banner but accepted for an interstitial, and "started" is
    // accepted for rewarded alone.
    if (!(known || (fullScreen && showEnd) || (*target == AdMobFormat::Rewarded && rewardedOnly))) {
        return "AdMob " + std::string(format) + " has no event '" + std::string(event) +
               "' (known: loaded, failedToLoad, opening, closed, leftApplication" +
               (*target == AdMobFormat::Rewarded ? ", started, rewarded" : "") +
               (fullScreen ? "; short forms failed, left, finished, skipped" : "; short forms failed, left") +
               ")";
    }
    std::vector<int> ids;
    // Held to the end of the method, so that each id collected here is still present for
    // records_.at() below. The actions run later and look their object up again.
    std::lock_guard lock(mutex_);
    for (const auto& [id, record] : records_) {
        if (record.format == *target) ids.push_back(id);
    }
    if (ids.empty())
        return "AdMob has no " + std::string(format) + " ad object to raise '" + std::string(event) + "' on";
    std::string error = settingsOf(*target).error;
    for (int id : ids) {
        std::function<void()> action;
        // Goes through the normal load path: the record becomes loaded and can be shown, and the
        // statistics count a fill.
        if (what == "loaded")
            action = [this, id] { completeLoad(id, true, ""); };
        else if (what == "failedToLoad")
            action = [this, id, error] { completeLoad(id, false, error); };
        else if (what == "finished")
            action = [this, id] { endShow(id, 0, AdShowOutcome::Finished); };
        else if (what == "closed" || what == "skipped")
            action = [this, id] { endShow(id, 0, AdShowOutcome::Skipped); };
        else if (what == "rewarded") {
            // Raises the reward alone and leaves a running show open, whereas "finished" on a
            // rewarded video pays and then closes.
            action = [this, id] {
                noteEvent(id, "rewarded");
                if (auto events = eventsOf(id)) events->rewarded.raise(reward_);
            };
        } else {
            // These three events take no arguments, so one action serves them through a member
            // pointer. It raises the event without changing the show: a forced "opening" does not
            // make the object count as showing.
            AdEvent<> AdMobEvents::*member = what == "opening"   ? &AdMobEvents::opening
                                             : what == "started" ? &AdMobEvents::started
                                                                 : &AdMobEvents::leftApplication;
            // The action outlives `what`, so it captures a pointer to a string literal and not to
            // that local string.
            const char* name = what == "opening"   ? "opening"
                               : what == "started" ? "started"
                                                   : "leftApplication";
            action = [this, id, member, name] {
                noteEvent(id, name);
                if (auto events = eventsOf(id)) ((*events).*member).raise();
            };
        }
        worker_.post(0.0, label(records_.at(id), what + " (forced)"), std::move(action));
    }
    return "";
}

// Takes no lock; stateJson() calls it while holding one. A smart size reports "full" in place of a
// width, so readers must accept text as well as a number there.
nlohmann::json AdMobCore::recordJson(const Record& r) const {
    nlohmann::json j = {{"id", r.id},
                        {"adUnitId", r.adUnitId},
                        {"loaded", r.loaded},
                        {"requests", r.requests},
                        {"lastRequest", r.lastRequest},
                        {"lastError", r.lastError}};
    if (r.format == AdMobFormat::Banner || r.format == AdMobFormat::Native) {
        j["width"] = r.size.smart ? nlohmann::json("full") : nlohmann::json(r.size.width);
        j["height"] = r.size.height;
        j["position"] = adPositionName(r.position);
        j["visible"] = r.visible;
        j["onScreen"] = r.visible && r.loaded;
    } else {
        j["showing"] = r.showing;
    }
    return j;
}

nlohmann::json AdMobCore::stateJson() const {
    std::lock_guard lock(mutex_);
    // Rewarded is a single slot, null until such an object exists, while the other formats are
    // lists.
    nlohmann::json state = {{"banners", nlohmann::json::array()},
                            {"natives", nlohmann::json::array()},
                            {"interstitials", nlohmann::json::array()},
                            {"rewarded", nullptr}};
    for (const auto& [id, r] : records_) {
        switch (r.format) {
        case AdMobFormat::Banner: state["banners"].push_back(recordJson(r)); break;
        case AdMobFormat::Native: state["natives"].push_back(recordJson(r)); break;
        case AdMobFormat::Interstitial: state["interstitials"].push_back(recordJson(r)); break;
        case AdMobFormat::Rewarded: state["rewarded"] = recordJson(r); break;
        }
    }
    return state;
}

// Appends only what is on screen, so background loads and request counts leave the text unchanged.
// A visible, loaded banner adds 'B' and its ad unit id; the closing '.' is written even when
// nothing shows.
void AdMobCore::appendScreenSignature(std::string& out) const {
    std::lock_guard lock(mutex_);
    // As stateJson() lists them, in id order; of several rewarded objects the state keeps
    // the last one.
    const Record* rewarded = nullptr;
    for (const auto& [id, r] : records_) {
        switch (r.format) {
        case AdMobFormat::Banner:
        case AdMobFormat::Native:
            if (!r.visible || !r.loaded) break;
            out.push_back(r.format == AdMobFormat::Banner ? 'B' : 'N');
            adsig::add(out, r.adUnitId);
            break;
        case AdMobFormat::Interstitial:
            if (!r.showing) break;
            out.push_back('I');
            // The id tells apart two interstitials that share an ad unit id.
            adsig::add(out, r.id);
            adsig::add(out, r.adUnitId);
            break;
        case AdMobFormat::Rewarded: rewarded = &r; break;
        }
    }
    if (rewarded && rewarded->showing) {
        out.push_back('R');
        adsig::add(out, rewarded->adUnitId);
    }
    out.push_back('.');
}

// Works in three passes: an empty entry for each format, then the records merged in, then the load
// statistics. The last pass must stay last, because addTo() derives "state" from the "loaded" and
// "onScreen" values set before it.
nlohmann::json AdMobCore::adStateJson() const {
    std::lock_guard lock(mutex_);
    nlohmann::json state = nlohmann::json::object();
    for (AdMobFormat f :
         {AdMobFormat::Banner, AdMobFormat::Native, AdMobFormat::Interstitial, AdMobFormat::Rewarded}) {
        auto last = lastEvent_.find(f);
        state[formatName(f)] = {
            {"loaded", false},
            {"onScreen", nlohmann::json::array()},
            {"requests", 0},
            {"lastEvent", last == lastEvent_.end() ? nlohmann::json(nullptr) : nlohmann::json(last->second)}};
    }
    for (const auto& [id, r] : records_) {
        nlohmann::json& s = state[formatName(r.format)];
        // Summed over the objects that exist now: banners with 3 and 2 requests give 5, and
        // destroying the second gives 3. The fill counts come from the statistics and do not drop
        // with an object.
        s["requests"] = s["requests"].get<int>() + r.requests;
        if (r.loaded) s["loaded"] = true;
        bool view = r.format == AdMobFormat::Banner || r.format == AdMobFormat::Native;
        if (view && r.visible && r.loaded) {
            const char* kind = r.format == AdMobFormat::Native ? "nativeExpress"
                               : r.size.smart                  ? "smartBanner"
                                                               : "banner";
            s["onScreen"].push_back(
                {{"kind", kind},
                 {"position", adPositionName(r.position)},
                 {"size",
                  {{"width", r.size.smart ? nlohmann::json("full") : nlohmann::json(r.size.width)},
                   {"height", r.size.height}}},
                 {"adUnitId", r.adUnitId}});
        } else if (!view && r.showing) {
            s["onScreen"].push_back(
                {{"kind", r.format == AdMobFormat::Rewarded ? "rewardedVideo" : "interstitial"},
                 {"position", "fullScreen"},
                 {"size", "fullScreen"},
                 {"adUnitId", r.adUnitId}});
        }
    }
    for (AdMobFormat f :
         {AdMobFormat::Banner, AdMobFormat::Native, AdMobFormat::Interstitial, AdMobFormat::Rewarded}) {
        std::vector<std::string> ids;
        for (const auto& [id, r] : records_)
            if (r.format == f) ids.push_back(r.adUnitId);
        // `initialised` is passed as true, so a format without any activity reads "initialised"
        // and not "idle".
        stats_.addTo(state[formatName(f)], formatName(f), true, ids);
    }
    return state;
}

// The names go into both state reports; a value that matches no case reads "top".
const char* adPositionName(AdPosition position) {
    switch (position) {
    case AdPosition::Top: return "top";
    case AdPosition::Bottom: return "bottom";
    case AdPosition::TopLeft: return "topLeft";
    case AdPosition::TopRight: return "topRight";
    case AdPosition::BottomLeft: return "bottomLeft";
    case AdPosition::BottomRight: return "bottomRight";
    case AdPosition::Center: return "center";
    }
    return "top";
}

} // namespace sc
