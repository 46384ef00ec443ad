/*
 * Turns calls on a simulated interstitial client into delegate events, none raised inside the call
 * that causes them: each public request changes state or draws a result, then queues an action on
 * the shared AdSchedule, and that action notes the event and raises it. The cached flag per
 * location links loading to showing, and a show serial links a show to the queued action that ends
 * it. create() has to come before caching, and a filled cache request before a show. forceEvent()
 * queues through the same post() helper, so forced events arrive the way the client's own do. The
 * JSON and signature methods at the end only read this state.
 */
#include "platform/adnetworks/ChartboostClient.h"

#include "platform/adnetworks/AdSchedule.h"
#include "platform/adnetworks/AdScreenSignature.h"
#include "platform/log/Log.h"

namespace sc {

// The interstitial settings are held as a const value, so rates, times and the error name stay as
// they were at construction. The log and the schedule are held by reference and must outlive the
// client.
ChartboostClient::ChartboostClient(Log& log, const AdNetworkSettings& settings, std::uint64_t seed,
                                   AdSchedule& schedule)
    : log_(log), interstitial_(settings.format("Chartboost", "interstitial")), random_(seed, "Chartboost"),
      schedule_(schedule) {}

// A delay of zero still goes through the schedule, so a delegate handler never runs inside the
// game call that led to it. The text becomes the label of the scheduled entry.
void ChartboostClient::post(std::string what, std::function<void()> action) {
    schedule_.post(0.0, "Chartboost " + what, std::move(action));
}

// Calling this again replaces the two ids but leaves cached ads, counts and a running show as they
// are.
void ChartboostClient::create(const std::string& appId, const std::string& appSignature) {
    created_ = true;
    appId_ = appId;
    appSignature_ = appSignature;
}

void ChartboostClient::cacheInterstitial(const std::string& location) {
    // A refused request leaves no trace in the state: no location entry, no random draw, no load
    // statistics and no delegate event, only the warning.
    if (!created_) {
        log_.warning("Chartboost: cacheInterstitial(" + location + ") before create(); nothing cached");
        return;
    }
    // The index operator creates the entry on the first request for a location. Requests are
    // counted one by one, but cached is only a flag: two filled requests for the same location
    // give requests = 2 and still just one show.
    ++locations_[location].requests;
    bool filled = random_.fills(interstitial_.fillRate);
    std::string error = interstitial_.error;
    stats_.requested("interstitial");
    std::string label = "Chartboost interstitial " + location +
                        (filled ? " didCacheInterstitial" : " didFailToLoadInterstitial " + error);
    // The result is already fixed here, so the lambda carries location, filled and error by value;
    // the caller's string may be gone when the latency has passed. It also holds this, so the
    // client must still exist when the schedule runs it.
    schedule_.post(interstitial_.latencySeconds, label, [this, location, filled, error] {
        stats_.answered("interstitial", filled, error);
        if (filled) {
            // Set before the event is raised, so a handler that calls showInterstitial() straight
            // from didCacheInterstitial finds the ad. The failure branch leaves the flag alone: an
            // ad cached by an earlier request stays usable.
            locations_[location].cached = true;
            note("interstitial", "didCacheInterstitial");
            delegate_.didCacheInterstitial.raise(location);
        } else {
            note("interstitial", "didFailToLoadInterstitial");
            delegate_.didFailToLoadInterstitial.raise(location, error);
        }
    });
}

bool ChartboostClient::hasInterstitial(const std::string& location) const {
    // Uses find() rather than the index operator, so asking about an unknown location answers
    // false without adding an entry that would then appear in stateJson().
    auto it = locations_.find(location);
    const bool cached = it != locations_.end() && it->second.cached;
    if (hooks_.asked) hooks_.asked("interstitial", location, cached);
    return cached;
}

void ChartboostClient::showInterstitial(const std::string& location) {
    std::string error = interstitial_.error;
    // The readiness test goes through hasInterstitial(), so every show attempt also reaches the
    // asked hook. The serial, not onScreen_, tells whether a show is running, because a failed
    // show keeps its serial until its end action runs and blocks other shows until then. A refusal
    // does not touch the cached flag, so an ad refused because of another show can be shown later.
    if (!hasInterstitial(location) || showSerial_ != 0) {
        log_.warning("Chartboost: showInterstitial(" + location + ") with " +
                     (showSerial_ != 0 ? "another interstitial on screen" : "nothing cached"));
        post("interstitial " + location + " didFailToLoadInterstitial " + error, [this, location, error] {
            note("interstitial", "didFailToLoadInterstitial");
            delegate_.didFailToLoadInterstitial.raise(location, error);
        });
        return;
    }
    // Cleared before the outcome is drawn, so a show that turns out to fail uses up the ad as
    // well.
    locations_[location].cached = false; // one ad, one show
    if (hooks_.shown) hooks_.shown("interstitial");
    // Serials start at 1 and are not reused, which keeps 0 free to mean no show. Example: show 1
    // is closed early and show 2 starts; when the timer of show 1 fires, endShow() compares 1 with
    // 2 and returns, so show 2 is not cut short.
    showSerial_ = ++nextSerial_;
    showLocation_ = location;
    AdShowOutcome outcome = random_.showOutcome(interstitial_);
    onScreen_ = outcome != AdShowOutcome::Failed;
    // A failed show skips the display event; its only event is the failure raised by endShow()
    // after the show time.
    if (onScreen_) {
        post("interstitial " + location + " didDisplayInterstitial", [this, location] {
            note("interstitial", "didDisplayInterstitial");
            delegate_.didDisplayInterstitial.raise(location);
        });
    }
    // Copied into the end action, since showSerial_ may belong to a later show by the time it
    // runs.
    std::uint64_t serial = showSerial_;
    schedule_.post(interstitial_.showSeconds,
                   "Chartboost interstitial " + location + " ends (" + adShowOutcomeName(outcome) + ")",
                   [this, serial, outcome] { endShow(serial, outcome); });
}

// Ends a show for the timer, the close button and forced events. Only Failed is treated
// differently; Finished and Skipped raise the same two events. A serial of 0 passes the check
// below whatever the state, even with no show running.
void ChartboostClient::endShow(std::uint64_t serial, AdShowOutcome outcome) {
    if (serial != 0 && serial != showSerial_) return; // already ended
    // Kept as a local copy, and the show state is cleared before any event goes out, so a handler
    // may start the next show from didDismissInterstitial. That overwrites showLocation_, yet
    // didCloseInterstitial below still names the old location.
    std::string location = showSerial_ != 0 ? showLocation_ : defaultLocation;
    showSerial_ = 0;
    onScreen_ = false;
    if (outcome == AdShowOutcome::Failed) {
        note("interstitial", "didFailToLoadInterstitial");
        delegate_.didFailToLoadInterstitial.raise(location, interstitial_.error);
        return;
    }
    note("interstitial", "didDismissInterstitial");
    delegate_.didDismissInterstitial.raise(location);
    note("interstitial", "didCloseInterstitial");
    delegate_.didCloseInterstitial.raise(location);
}

// Returns whether there was an ad to close, which is false during a failed show. The end itself is
// queued. Two presses before it runs queue two actions with the same serial; the first clears
// showSerial_, so the second is ignored as stale.
bool ChartboostClient::pressClose() {
    if (!onScreen_) return false;
    std::uint64_t serial = showSerial_;
    post("interstitial " + showLocation_ + " ends (close button)",
         [this, serial] { endShow(serial, AdShowOutcome::Skipped); });
    return true;
}

// Looks up a full event name and queues its action. Returns an empty string when queued and "?"
// when the pair of format and event is unknown, which forceEvent() takes as the sign to try the
// short forms.
std::string ChartboostClient::forceNamed(std::string_view format, std::string_view event) {
    const std::string at = defaultLocation;
    const std::string error = interstitial_.error;
    const std::string what = std::string(format) + " " + at + " " + std::string(event) + " (forced)";
    using Action = std::function<void()>;
    // The table is static and so shared by all clients, which is why no row can capture this.
    // Instead make receives the client at the time of the call and returns an action bound to it.
    struct Named {
        const char* format;
        const char* event;
        std::function<Action(ChartboostClient&)> make;
    };
    // Each action records the event and raises it as the client raises its own.
    static const Named named[] = {
        {"interstitial", "didCacheInterstitial",
         [](ChartboostClient& c) -> Action {
             return [&c] {
                 c.locations_[defaultLocation].cached = true;
                 c.note("interstitial", "didCacheInterstitial");
                 c.delegate_.didCacheInterstitial.raise(defaultLocation);
             };
         }},
        {"interstitial", "didFailToLoadInterstitial",
         [](ChartboostClient& c) -> Action {
             return [&c] {
                 // Unlike a failed cacheInterstitial(), the forced failure also drops an ad
                 // already cached at the default location.
                 c.locations_[defaultLocation].cached = false;
                 c.note("interstitial", "didFailToLoadInterstitial");
                 c.delegate_.didFailToLoadInterstitial.raise(defaultLocation, c.interstitial_.error);
             };
         }},
        {"interstitial", "didDisplayInterstitial",
         [](ChartboostClient& c) -> Action {
             // Only raises the event: onScreen_ and the serial stay as they are, so no show begins
             // and pressClose() finds nothing new to close.
             return [&c] {
                 c.note("interstitial", "didDisplayInterstitial");
                 c.delegate_.didDisplayInterstitial.raise(defaultLocation);
             };
         }},
        {"interstitial", "didClickInterstitial",
         [](ChartboostClient& c) -> Action {
             return [&c] {
                 c.note("interstitial", "didClickInterstitial");
                 c.delegate_.didClickInterstitial.raise(defaultLocation);
             };
         }},
        {"interstitial", "didDismissInterstitial",
         [](ChartboostClient& c) -> Action {
             return [&c] {
                 // Clearing the serial makes the timer of a running show stale. The forced event
                 // therefore stands alone: after a forced didDismissInterstitial the timer raises
                 // no didCloseInterstitial.
                 c.showSerial_ = 0;
                 c.onScreen_ = false;
                 c.note("interstitial", "didDismissInterstitial");
                 c.delegate_.didDismissInterstitial.raise(defaultLocation);
             };
         }},
        {"interstitial", "didCloseInterstitial",
         [](ChartboostClient& c) -> Action {
             return [&c] {
                 c.showSerial_ = 0;
                 c.onScreen_ = false;
                 c.note("interstitial", "didCloseInterstitial");
                 c.delegate_.didCloseInterstitial.raise(defaultLocation);
             };
         }},
        {"rewarded", "didCacheRewardedVideo",
         [](ChartboostClient& c) -> Action {
             return [&c] {
                 c.rewardedCached_ = true;
                 c.note("rewarded", "didCacheRewardedVideo");
                 c.delegate_.didCacheRewardedVideo.raise(defaultLocation);
             };
         }},
        {"rewarded", "didFailToLoadRewardedVideo",
         [](ChartboostClient& c) -> Action {
             return [&c] {
                 c.rewardedCached_ = false;
                 c.note("rewarded", "didFailToLoadRewardedVideo");
                 // Interstitial settings are the only ones this client holds, so forced rewarded
                 // and in-play failures report the interstitial error name too.
                 c.delegate_.didFailToLoadRewardedVideo.raise(defaultLocation, c.interstitial_.error);
             };
         }},
        {"rewarded", "didDisplayRewardedVideo",
         [](ChartboostClient& c) -> Action {
             return [&c] {
                 // Displaying uses up the forced ad, as a real show does for an interstitial.
                 c.rewardedCached_ = false;
                 c.note("rewarded", "didDisplayRewardedVideo");
                 c.delegate_.didDisplayRewardedVideo.raise(defaultLocation);
             };
         }},
        {"rewarded", "didClickRewardedVideo",
         [](ChartboostClient& c) -> Action {
             return [&c] {
                 c.note("rewarded", "didClickRewardedVideo");
                 c.delegate_.didClickRewardedVideo.raise(defaultLocation);
             };
         }},
        {"rewarded", "didCompleteRewardedVideo",
         [](ChartboostClient& c) -> Action {
             return [&c] {
                 c.note("rewarded", "didCompleteRewardedVideo");
                 c.delegate_.didCompleteRewardedVideo.raise(defaultLocation, 1);
             };
         }},
        {"rewarded", "didDismissRewardedVideo",
         [](ChartboostClient& c) -> Action {
             return [&c] {
                 c.note("rewarded", "didDismissRewardedVideo");
                 c.delegate_.didDismissRewardedVideo.raise(defaultLocation);
             };
         }},
        {"rewarded", "didCloseRewardedVideo",
         [](ChartboostClient& c) -> Action {
             return [&c] {
                 c.note("rewarded", "didCloseRewardedVideo");
                 c.delegate_.didCloseRewardedVideo.raise(defaultLocation);
             };
         }},
        {"native", "didCacheInPlay",
         [](ChartboostClient& c) -> Action {
             return [&c] {
                 c.inPlayCached_ = true;
                 c.note("native", "didCacheInPlay");
                 c.delegate_.didCacheInPlay.raise(defaultLocation);
             };
         }},
        {"native", "didFailToLoadInPlay",
         [](ChartboostClient& c) -> Action {
             return [&c] {
                 c.inPlayCached_ = false;
                 c.note("native", "didFailToLoadInPlay");
                 c.delegate_.didFailToLoadInPlay.raise(defaultLocation, c.interstitial_.error);
             };
         }},
    };
    for (const Named& n : named) {
        if (format == n.format && event == n.event) {
            post(what, n.make(*this));
            return "";
        }
    }
    // Events of no single format: interstitial and rewarded alike.
    if (format == "interstitial" || format == "rewarded") {
        // Points to a string literal because the action runs later, when the text behind the
        // format view may no longer exist. The format affects only which last event is noted; the
        // delegate call is the same for both.
        const char* f = format == "interstitial" ? "interstitial" : "rewarded";
        if (event == "willDisplayVideo") {
            post(what, [this, f] {
                note(f, "willDisplayVideo");
                delegate_.willDisplayVideo.raise(defaultLocation);
            });
            return "";
        }
        if (event == "didFailToRecordClick") {
            post(what, [this, f, error] {
                note(f, "didFailToRecordClick");
                delegate_.didFailToRecordClick.raise(defaultLocation, error);
            });
            return "";
        }
        if (event == "didPauseClickForConfirmation") {
            post(what, [this, f] {
                note(f, "didPauseClickForConfirmation");
                delegate_.didPauseClickForConfirmation.raise();
            });
            return "";
        }
    }
    return "?";
}

// Returns an empty string once an event is queued, otherwise a message listing what is known.
// Example: "interstitial" with "loaded" gets "?" from forceNamed(), maps to didCacheInterstitial,
// and the second forceNamed() call queues it and returns the empty string.
std::string ChartboostClient::forceEvent(std::string_view format, std::string_view event) {
    // The short forms name the delegate event they stand for, or a whole show's end.
    static const std::map<std::string, std::string, std::less<>> interstitialShort = {
        {"loaded", "didCacheInterstitial"},
        {"failed", "didFailToLoadInterstitial"},
        {"opening", "didDisplayInterstitial"},
        {"clicked", "didClickInterstitial"}};
    static const std::map<std::string, std::string, std::less<>> rewardedShort = {
        {"loaded", "didCacheRewardedVideo"},
        {"failed", "didFailToLoadRewardedVideo"},
        {"opening", "didDisplayRewardedVideo"}};
    // Full names are tried first. The comparison must be with "?", not with an empty string, since
    // empty means success here.
    if (std::string e = forceNamed(format, event); e != "?") return e;
    const std::string what =
        std::string(format) + " " + defaultLocation + " " + std::string(event) + " (forced)";
    if (format == "interstitial") {
        if (auto it = interstitialShort.find(event); it != interstitialShort.end())
            return forceNamed(format, it->second);
        // These words are not in the short-form map because they stand for two events, dismiss and
        // close, which endShow() raises together.
        if (event == "closed" || event == "finished" || event == "skipped") {
            // Serial 0 ends whichever show is running when the action executes, at that show's
            // location; with none running, both events are raised at the default location.
            post(what, [this] { endShow(0, AdShowOutcome::Finished); });
            return "";
        }
        return "Chartboost interstitial has no event '" + std::string(event) +
               "' (known: the did...Interstitial delegate events, willDisplayVideo, didFailToRecordClick, "
               "didPauseClickForConfirmation; short forms loaded, failed, opening, clicked, closed, "
               "finished, skipped)";
    }
    if (format == "rewarded") {
        if (auto it = rewardedShort.find(event); it != rewardedShort.end())
            return forceNamed(format, it->second);
        if (event == "finished" || event == "skipped" || event == "closed") {
            bool finished = event == "finished";
            // One action raises the whole sequence, so nothing else from the schedule can come
            // between the events. "finished" gives complete, dismiss, close; "skipped" and
            // "closed" give only dismiss, close. The forced rewarded cached flag is not changed.
            post(what, [this, finished] {
                if (finished) {
                    note("rewarded", "didCompleteRewardedVideo");
                    delegate_.didCompleteRewardedVideo.raise(defaultLocation, 1);
                }
                note("rewarded", "didDismissRewardedVideo");
                delegate_.didDismissRewardedVideo.raise(defaultLocation);
                note("rewarded", "didCloseRewardedVideo");
                delegate_.didCloseRewardedVideo.raise(defaultLocation);
            });
            return "";
        }
        return "Chartboost rewarded has no event '" + std::string(event) +
               "' (known: the did...RewardedVideo delegate events, willDisplayVideo, didFailToRecordClick, "
               "didPauseClickForConfirmation; short forms loaded, failed, opening, finished, skipped, "
               "closed)";
    }
    if (format == "native")
        return "Chartboost native (in-play) has no event '" + std::string(event) +
               "' (known: didCacheInPlay, didFailToLoadInPlay)";
    return "Chartboost has no format '" + std::string(format) + "' (known: interstitial, rewarded, native)";
}

nlohmann::json ChartboostClient::adStateJson() const {
    // Gives null until the format has had its first event. find() is needed because the map is
    // const here.
    auto last = [this](const char* format) {
        auto it = lastEvent_.find(format);
        return it == lastEvent_.end() ? nlohmann::json(nullptr) : nlohmann::json(it->second);
    };
    // All locations are folded into one interstitial entry. Example: one location cached after 2
    // requests and another empty after 1 request give loaded = true and requests = 3.
    bool cached = false;
    int requests = 0;
    for (const auto& [name, l] : locations_) {
        cached = cached || l.cached;
        requests += l.requests;
    }
    nlohmann::json onScreen = nlohmann::json::array();
    if (onScreen_)
        onScreen.push_back({{"kind", "interstitial"},
                            {"position", "fullScreen"},
                            {"size", "fullScreen"},
                            {"location", showLocation_}});
    // Banner is null because this client has none. The request counts of native and rewarded are
    // fixed at 0, as only forced events ever change those formats.
    nlohmann::json state = {{"banner", nullptr},
                            {"interstitial",
                             {{"loaded", cached},
                              {"onScreen", onScreen},
                              {"requests", requests},
                              {"lastEvent", last("interstitial")}}},
                            {"native",
                             {{"loaded", inPlayCached_},
                              {"onScreen", nlohmann::json::array()},
                              {"requests", 0},
                              {"lastEvent", last("native")}}},
                            {"rewarded",
                             {{"loaded", rewardedCached_},
                              {"onScreen", nlohmann::json::array()},
                              {"requests", 0},
                              {"lastEvent", last("rewarded")}}}};
    // Adds the load statistics to each format's object. Banner has to stay out of this list, since
    // its entry is null rather than an object.
    for (const char* format : {"interstitial", "native", "rewarded"})
        stats_.addTo(state[format], format, created_, {appId_, appSignature_});
    return state;
}

void ChartboostClient::appendScreenSignature(std::string& out) const {
    adsig::add(out, personalised_);
    adsig::add(out, onScreen_);
    // showLocation_ keeps its last value after a show ends, so it is added only while an ad is on
    // screen; otherwise the signature would depend on a show that is already over.
    if (onScreen_) adsig::add(out, showLocation_);
}

nlohmann::json ChartboostClient::stateJson() const {
    nlohmann::json locations = nlohmann::json::object();
    for (const auto& [name, l] : locations_)
        locations[name] = {{"cached", l.cached}, {"requests", l.requests}};
    // Follows onScreen_, so a failed show appears as null here even while its serial still blocks
    // another show.
    nlohmann::json showing = nullptr;
    if (onScreen_) showing = {{"format", "interstitial"}, {"location", showLocation_}};
    return {{"created", created_},           {"personalised", personalised_}, {"appId", appId_},
            {"appSignature", appSignature_}, {"interstitials", locations},    {"showing", showing}};
}

} // namespace sc
