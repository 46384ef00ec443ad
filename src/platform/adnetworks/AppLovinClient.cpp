/*
 * Simulates an ad client that answers through named text receivers. A request draws its result at
 * once, then send() queues the matching event; at delivery the client's state changes first and
 * the receiver is called after it, so a handler that queries the client sees the new state.
 * Interstitials go from preloaded to showing to hidden, guarded by a serial number, while a banner
 * is visible only when it is both wanted and loaded. Both formats share one random stream and the
 * schedule passed in by the owner, which must outlive this client.
 */
#include "platform/adnetworks/AppLovinClient.h"

#include "platform/adnetworks/AdSchedule.h"
#include "platform/adnetworks/AdScreenSignature.h"
#include "platform/log/Log.h"

namespace sc {

AppLovinClient::AppLovinClient(Log& log, const AdNetworkSettings& settings, std::uint64_t seed,
                               AdSchedule& schedule)
    : log_(log), interstitial_(settings.format("AppLovin", "interstitial")),
      banner_(settings.format("AppLovin", "banner")), random_(seed, "AppLovin"), schedule_(schedule) {}

void AppLovinClient::initializeSdk() {
    if (sdkKey_.empty()) log_.warning("AppLovin: initializeSdk() with an empty SDK key");
    initialized_ = true;
}

void AppLovinClient::setTestAdsEnabled(const std::string& trueOrFalse) {
    if (trueOrFalse == "True")
        testAds_ = true;
    else if (trueOrFalse == "False")
        testAds_ = false;
    else
        log_.warning("AppLovin: setTestAdsEnabled(\"" + trueOrFalse +
                     "\") is neither \"True\" nor \"False\"; unchanged");
}

void AppLovinClient::bindReceiver(const std::string& name, std::function<void(const std::string&)> handler) {
    receivers_[name] = std::move(handler);
}

// `before` changes the client's state at delivery, just before the receiver hears of it.
void AppLovinClient::send(double delaySeconds, const std::string& text, std::function<void()> before) {
    // The text decides where the event is recorded: one containing BANNER becomes the banner's
    // last event, any other the interstitial's.
    schedule_.post(delaySeconds, "AppLovin " + text, [this, text, before = std::move(before)] {
        if (before) before();
        (text.find("BANNER") != std::string::npos ? lastBannerEvent_ : lastInterstitialEvent_) = text;
        // The receiver is looked up at delivery, not when the event is queued, so one bound in
        // between still gets it.
        auto it = receivers_.find(receiver_);
        if (it == receivers_.end()) {
            log_.warning("AppLovin: event " + text + " has no receiver named \"" + receiver_ + "\"");
            return;
        }
        // A copy: the receiver may rebind itself.
        auto handler = it->second;
        handler(text);
    });
}

void AppLovinClient::preloadInterstitial() {
    if (!initialized_) {
        log_.warning("AppLovin: preloadInterstitial() before initializeSdk(); nothing preloaded");
        return;
    }
    ++preloads_;
    // The draw happens at the request, so the result is fixed before the latency runs out and the
    // order of draws follows the order of calls.
    bool filled = random_.fills(interstitial_.fillRate);
    stats_.requested("interstitial");
    if (filled)
        send(interstitial_.latencySeconds, "LOADEDINTER", [this] {
            preloaded_ = true;
            stats_.answered("interstitial", true, {});
        });
    else
        send(interstitial_.latencySeconds, "LOADINTERFAILED",
             [this] { stats_.answered("interstitial", false, interstitial_.error); });
}

void AppLovinClient::showInterstitial() {
    // A showSerial_ of 0 means that no show is running. One show at a time is allowed, and each
    // needs its own preload.
    if (!preloaded_ || showSerial_ != 0) {
        log_.warning(std::string("AppLovin: showInterstitial() with ") +
                     (showSerial_ != 0 ? "another interstitial on screen" : "nothing preloaded"));
        return;
    }
    preloaded_ = false; // one ad, one show
    // The serial ties the end timer to this show. If show 1 is closed early and show 2 starts
    // before the first timer fires, that timer finds 2 instead of 1 and leaves the new show alone.
    showSerial_ = ++nextSerial_;
    AdShowOutcome outcome = random_.showOutcome(interstitial_);
    // A failed show is not on screen and sends no DISPLAYEDINTER, but it holds showSerial_ until
    // its timer ends, so further shows are refused for showSeconds.
    onScreen_ = outcome != AdShowOutcome::Failed;
    if (onScreen_) send(0.0, "DISPLAYEDINTER");
    if (hooks_.shown) hooks_.shown("interstitial");
    std::uint64_t serial = showSerial_;
    schedule_.post(interstitial_.showSeconds,
                   std::string("AppLovin interstitial ends (") + adShowOutcomeName(outcome) + ")",
                   [this, serial] {
                       if (serial != showSerial_) return; // closed already
                       showSerial_ = 0;
                       onScreen_ = false;
                       send(0.0, "HIDDENINTER");
                   });
}

void AppLovinClient::loadBanner() {
    // Set until the answer is delivered, so that repeated showAd() calls in the meantime do not
    // each start a request.
    bannerLoading_ = true;
    ++bannerLoads_;
    bool filled = random_.fills(banner_.fillRate);
    stats_.requested("banner");
    send(banner_.latencySeconds, filled ? "LOADEDBANNER" : "LOADBANNERFAILED", [this, filled] {
        bannerLoading_ = false;
        bannerLoaded_ = filled;
        stats_.answered("banner", filled, banner_.error);
    });
}

void AppLovinClient::showAd(int x, int y) {
    if (!initialized_) {
        log_.warning("AppLovin: showAd() before initializeSdk(); no banner");
        return;
    }
    bannerShown_ = true;
    bannerX_ = x;
    bannerY_ = y;
    // A failed load leaves both flags false, so the next showAd() tries again. While a load is
    // pending, the call just updates the position, and the banner appears when the load fills.
    if (!bannerLoaded_ && !bannerLoading_) loadBanner();
}

// The loaded banner is kept, so a later showAd() brings it back without a new request.
void AppLovinClient::hideAd() { bannerShown_ = false; }

bool AppLovinClient::pressClose() {
    if (!onScreen_) return false;
    // Clearing the serial makes the pending end timer stale; otherwise HIDDENINTER would be sent a
    // second time when it fires.
    showSerial_ = 0;
    onScreen_ = false;
    send(0.0, "HIDDENINTER");
    return true;
}

// Forced events go through send() with no delay, so the state changes when the schedule delivers
// them and not during this call. They bypass the random draw and the request counters. The short
// names closed, finished and skipped all lead to the same HIDDENINTER.
std::string AppLovinClient::forceEvent(std::string_view format, std::string_view event) {
    if (format == "interstitial") {
        if (event == "loaded" || event == "LOADEDINTER")
            send(0.0, "LOADEDINTER", [this] { preloaded_ = true; });
        else if (event == "failed" || event == "LOADINTERFAILED")
            send(0.0, "LOADINTERFAILED", [this] { preloaded_ = false; });
        else if (event == "opening" || event == "DISPLAYEDINTER")
            send(0.0, "DISPLAYEDINTER");
        else if (event == "closed" || event == "finished" || event == "skipped" || event == "HIDDENINTER") {
            // Resetting the serial here also cancels the end timer of a running show.
            send(0.0, "HIDDENINTER", [this] {
                showSerial_ = 0;
                onScreen_ = false;
            });
        } else {
            return "AppLovin interstitial has no event '" + std::string(event) +
                   "' (known: LOADEDINTER, LOADINTERFAILED, DISPLAYEDINTER, HIDDENINTER; short forms loaded, "
                   "failed, opening, closed, finished, skipped)";
        }
        return "";
    }
    if (format == "banner") {
        if (event == "loaded" || event == "LOADEDBANNER")
            send(0.0, "LOADEDBANNER", [this] { bannerLoaded_ = true; });
        else if (event == "failed" || event == "LOADBANNERFAILED")
            send(0.0, "LOADBANNERFAILED", [this] { bannerLoaded_ = false; });
        else
            return "AppLovin banner has no event '" + std::string(event) +
                   "' (known: LOADEDBANNER, LOADBANNERFAILED; short forms loaded, failed)";
        return "";
    }
    return "AppLovin has no format '" + std::string(format) + "' (known: banner, interstitial)";
}

// Turns a position code into a name for its axis: left and right count for x alone, top and bottom
// for y alone, center for both. Any other code stays a number.
nlohmann::json AppLovinClient::codeJson(int code, bool horizontal) {
    if (code == center) return "center";
    if (horizontal && code == left) return "left";
    if (horizontal && code == right) return "right";
    if (!horizontal && code == top) return "top";
    if (!horizontal && code == bottom) return "bottom";
    return code;
}

nlohmann::json AppLovinClient::stateJson() const {
    return {{"sdkKey", sdkKey_},
            {"personalised", personalised_},
            {"initialized", initialized_},
            {"testAds", testAds_},
            {"receiver", receiver_},
            {"interstitial", {{"preloaded", preloaded_}, {"preloads", preloads_}, {"showing", onScreen_}}},
            {"banner",
             {{"shown", bannerShown_},
              {"loaded", bannerLoaded_},
              {"onScreen", bannerShown_ && bannerLoaded_},
              {"x", codeJson(bannerX_, true)},
              {"y", codeJson(bannerY_, false)},
              {"width", bannerWidth},
              {"height", bannerHeight}}}};
}

// Each flag adds one character, so the record has a fixed length and order: 101 means
// personalised, no visible banner, interstitial on screen.
void AppLovinClient::appendScreenSignature(std::string& out) const {
    adsig::add(out, personalised_);
    adsig::add(out, bannerShown_ && bannerLoaded_);
    adsig::add(out, onScreen_);
}

nlohmann::json AppLovinClient::adStateJson() const {
    // An empty name means that no event has been delivered yet and is reported as null.
    auto last = [](const std::string& e) { return e.empty() ? nlohmann::json(nullptr) : nlohmann::json(e); };
    nlohmann::json banner = nlohmann::json::array();
    if (bannerShown_ && bannerLoaded_) {
        nlohmann::json x = codeJson(bannerX_, true), y = codeJson(bannerY_, false);
        banner.push_back({{"kind", "banner"},
                          {"position", {{"x", x}, {"y", y}}},
                          {"size", {{"width", bannerWidth}, {"height", bannerHeight}}}});
    }
    nlohmann::json inter = nlohmann::json::array();
    if (onScreen_)
        inter.push_back({{"kind", "interstitial"}, {"position", "fullScreen"}, {"size", "fullScreen"}});
    nlohmann::json state = {{"banner",
                             {{"loaded", bannerLoaded_},
                              {"onScreen", banner},
                              {"requests", bannerLoads_},
                              {"lastEvent", last(lastBannerEvent_)}}},
                            {"interstitial",
                             {{"loaded", preloaded_},
                              {"onScreen", inter},
                              {"requests", preloads_},
                              {"lastEvent", last(lastInterstitialEvent_)}}},
                            {"native", nullptr},
                            {"rewarded", nullptr}};
    // Just these two formats are objects that can take the extra statistics; native and rewarded
    // stay null.
    for (const char* format : {"banner", "interstitial"})
        stats_.addTo(state[format], format, initialized_, {sdkKey_});
    return state;
}

} // namespace sc
