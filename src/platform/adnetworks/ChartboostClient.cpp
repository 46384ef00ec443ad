#include "platform/adnetworks/ChartboostClient.h"

#include "platform/adnetworks/AdSchedule.h"
#include "platform/log/Log.h"

namespace sc {

ChartboostClient::ChartboostClient(Log& log, const AdNetworkSettings& settings, std::uint64_t seed,
                                   AdSchedule& schedule)
    : log_(log), interstitial_(settings.format("Chartboost", "interstitial")), random_(seed, "Chartboost"),
      schedule_(schedule) {}

void ChartboostClient::post(std::string what, std::function<void()> action) {
    schedule_.post(0.0, "Chartboost " + what, std::move(action));
}

void ChartboostClient::create(const std::string& appId, const std::string& appSignature) {
    created_ = true;
    appId_ = appId;
    appSignature_ = appSignature;
}

void ChartboostClient::cacheInterstitial(const std::string& location) {
    if (!created_) {
        log_.warning("Chartboost: cacheInterstitial(" + location + ") before create(); nothing cached");
        return;
    }
    ++locations_[location].requests;
    bool filled = random_.fills(interstitial_.fillRate);
    std::string error = interstitial_.error;
    std::string label = "Chartboost interstitial " + location +
                        (filled ? " didCacheInterstitial" : " didFailToLoadInterstitial " + error);
    schedule_.post(interstitial_.latencySeconds, label, [this, location, filled, error] {
        if (filled) {
            locations_[location].cached = true;
            delegate_.didCacheInterstitial.raise(location);
        } else {
            delegate_.didFailToLoadInterstitial.raise(location, error);
        }
    });
}

bool ChartboostClient::hasInterstitial(const std::string& location) const {
    auto it = locations_.find(location);
    return it != locations_.end() && it->second.cached;
}

void ChartboostClient::showInterstitial(const std::string& location) {
    std::string error = interstitial_.error;
    if (!hasInterstitial(location) || showSerial_ != 0) {
        log_.warning("Chartboost: showInterstitial(" + location + ") with " +
                     (showSerial_ != 0 ? "another interstitial on screen" : "nothing cached"));
        post("interstitial " + location + " didFailToLoadInterstitial " + error,
             [this, location, error] { delegate_.didFailToLoadInterstitial.raise(location, error); });
        return;
    }
    locations_[location].cached = false; // one ad, one show
    showSerial_ = ++nextSerial_;
    showLocation_ = location;
    AdShowOutcome outcome = random_.showOutcome(interstitial_);
    onScreen_ = outcome != AdShowOutcome::Failed;
    if (onScreen_) {
        post("interstitial " + location + " didDisplayInterstitial",
             [this, location] { delegate_.didDisplayInterstitial.raise(location); });
    }
    std::uint64_t serial = showSerial_;
    schedule_.post(interstitial_.showSeconds,
                   "Chartboost interstitial " + location + " ends (" + adShowOutcomeName(outcome) + ")",
                   [this, serial, outcome] { endShow(serial, outcome); });
}

void ChartboostClient::endShow(std::uint64_t serial, AdShowOutcome outcome) {
    if (serial != 0 && serial != showSerial_) return; // already ended
    std::string location = showSerial_ != 0 ? showLocation_ : defaultLocation;
    showSerial_ = 0;
    onScreen_ = false;
    if (outcome == AdShowOutcome::Failed) {
        delegate_.didFailToLoadInterstitial.raise(location, interstitial_.error);
        return;
    }
    delegate_.didDismissInterstitial.raise(location);
    delegate_.didCloseInterstitial.raise(location);
}

bool ChartboostClient::pressClose() {
    if (!onScreen_) return false;
    std::uint64_t serial = showSerial_;
    post("interstitial " + showLocation_ + " ends (close button)",
         [this, serial] { endShow(serial, AdShowOutcome::Skipped); });
    return true;
}

std::string ChartboostClient::forceEvent(std::string_view format, std::string_view event) {
    const std::string at = defaultLocation;
    const std::string what = std::string(format) + " " + at + " " + std::string(event) + " (forced)";
    std::string error = interstitial_.error;
    if (format == "interstitial") {
        if (event == "loaded") {
            post(what, [this, at] {
                locations_[at].cached = true;
                delegate_.didCacheInterstitial.raise(at);
            });
        } else if (event == "failed") {
            post(what, [this, at, error] { delegate_.didFailToLoadInterstitial.raise(at, error); });
        } else if (event == "opening") {
            post(what, [this, at] { delegate_.didDisplayInterstitial.raise(at); });
        } else if (event == "clicked") {
            post(what, [this, at] { delegate_.didClickInterstitial.raise(at); });
        } else if (event == "closed" || event == "finished" || event == "skipped") {
            post(what, [this] { endShow(0, AdShowOutcome::Finished); });
        } else {
            return "Chartboost interstitial has no event '" + std::string(event) +
                   "' (known: loaded, failed, opening, clicked, closed, finished, skipped)";
        }
        return "";
    }
    if (format == "rewarded") {
        if (event == "loaded") {
            post(what, [this, at] { delegate_.didCacheRewardedVideo.raise(at); });
        } else if (event == "failed") {
            post(what, [this, at, error] { delegate_.didFailToLoadRewardedVideo.raise(at, error); });
        } else if (event == "opening") {
            post(what, [this, at] { delegate_.didDisplayRewardedVideo.raise(at); });
        } else if (event == "finished" || event == "skipped" || event == "closed") {
            bool finished = event == "finished";
            post(what, [this, at, finished] {
                if (finished) delegate_.didCompleteRewardedVideo.raise(at, 1);
                delegate_.didDismissRewardedVideo.raise(at);
                delegate_.didCloseRewardedVideo.raise(at);
            });
        } else {
            return "Chartboost rewarded has no event '" + std::string(event) +
                   "' (known: loaded, failed, opening, finished, skipped, closed)";
        }
        return "";
    }
    return "Chartboost has no format '" + std::string(format) + "' (known: interstitial, rewarded)";
}

nlohmann::json ChartboostClient::stateJson() const {
    nlohmann::json locations = nlohmann::json::object();
    for (const auto& [name, l] : locations_)
        locations[name] = {{"cached", l.cached}, {"requests", l.requests}};
    nlohmann::json showing = nullptr;
    if (onScreen_) showing = {{"format", "interstitial"}, {"location", showLocation_}};
    return {{"created", created_},
            {"appId", appId_},
            {"appSignature", appSignature_},
            {"interstitials", locations},
            {"showing", showing}};
}

} // namespace sc
