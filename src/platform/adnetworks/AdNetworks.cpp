/*
 * Joins four simulated ad clients behind one object and drives them once a frame. Three of them
 * post their events into the shared schedule_, which tick() works off up to the current time,
 * while the AdMob client is ticked by itself and writes to the same trace_. Hooks handed to every
 * client lead back to calls_, so one call log covers all networks. The other methods pass a
 * request to one client or combine the answers of all four.
 */
#include "platform/adnetworks/AdNetworks.h"

#include "platform/log/Log.h"

namespace sc {

AdNetworks::AdNetworks(Log& log, const AdNetworkSettings& settings, std::uint64_t seed, AdNetworksMode mode)
    : log_(log), mode_(mode), chartboost_(log, settings, seed, schedule_),
      appLovin_(log, settings, seed, schedule_), pelta_(log, settings, seed, schedule_),
      adMob_(log, settings, seed, mode, trace_) {
    // Each hook keeps its own copy of the network name, because it is called long after this
    // constructor has returned.
    auto hooks = [this](const std::string& network) {
        return AdCallHooks{
            .asked = [this, network](const std::string& format, const std::string& what,
                                     bool ready) { calls_.asked(network, format, what, ready); },
            .shown = [this, network](const std::string& format) { recordShow(network, format); }};
    };
    chartboost_.setCallHooks(hooks("Chartboost"));
    appLovin_.setCallHooks(hooks("AppLovin"));
    pelta_.setCallHooks(hooks("Pelta"));
    adMob_.setCallHooks(hooks("AdMob"));
}

void AdNetworks::recordShow(const std::string& network, const std::string& format) {
    // Who else had a full-screen ad ready as this one went up (the shown one had, by
    // definition; its own ad is used up by now).
    nlohmann::json ready = nlohmann::json::array({network});
    const nlohmann::json state = adStateJson();
    for (const char* other : {"AdMob", "Chartboost", "AppLovin", "Pelta"}) {
        if (other == network) continue;
        // A format that a client lacks is null, hence the type check before value(). If Chartboost
        // shows while only AppLovin has an ad preloaded, the list becomes Chartboost, AppLovin.
        const nlohmann::json& inter = state[other]["interstitial"];
        if (inter.is_object() && inter.value("loaded", false)) ready.push_back(other);
    }
    calls_.shown(network, format, schedule_.now(), ready);
}

// This runs before any member is destroyed. calls_ is declared after adMob_ and so goes first,
// while the AdMob hooks still point to it.
AdNetworks::~AdNetworks() { adMob_.shutdown(); }

void AdNetworks::tick(double realTimeSeconds) {
    calls_.beginFrame();
    adMob_.tick(realTimeSeconds);
    // The clock does not run backwards: after a tick at 4.0, a tick at 3.5 leaves it at 4.0.
    if (realTimeSeconds > schedule_.now()) schedule_.setNow(realTimeSeconds);
    for (int delivered = 0;; ++delivered) {
        // An action may post a follow-up with delay 0, which is due at once and runs in this same
        // loop. The cap ends a chain that keeps feeding itself; what is left stays queued.
        if (delivered == maxEventsPerTick) {
            log_.warning("AdNetworks: more than " + std::to_string(maxEventsPerTick) +
                         " events due in one frame; the rest wait for the next");
            break;
        }
        auto event = schedule_.popDue(schedule_.now());
        if (!event) break;
        trace_.add(event->due, event->label);
        event->action();
    }
}

bool AdNetworks::pressClose() {
    bool closed = adMob_.pressClose();
    // The call stands before the || so that it is made even when an earlier client has already
    // closed something.
    closed = chartboost_.pressClose() || closed;
    closed = appLovin_.pressClose() || closed;
    closed = pelta_.pressClose() || closed;
    return closed;
}

std::string AdNetworks::forceEvent(std::string_view network, std::string_view format,
                                   std::string_view event) {
    if (network == "AdMob") return adMob_.forceEvent(format, event);
    if (network == "Chartboost") return chartboost_.forceEvent(format, event);
    if (network == "AppLovin") return appLovin_.forceEvent(format, event);
    if (network == "Pelta") return pelta_.forceEvent(format, event);
    return "unknown ad network '" + std::string(network) + "' (known: AdMob, Chartboost, AppLovin, Pelta)";
}

void AdNetworks::setPersonalisedAds(bool personalised) {
    adMob_.setPersonalisedAds(personalised);
    chartboost_.setPersonalisedAds(personalised);
    appLovin_.setPersonalisedAds(personalised);
    pelta_.setPersonalisedAds(personalised);
}

nlohmann::json AdNetworks::stateJson() const {
    return {{"AdMob", adMob_.stateJson()},
            {"Chartboost", chartboost_.stateJson()},
            {"AppLovin", appLovin_.stateJson()},
            {"Pelta", pelta_.stateJson()}};
}

void AdNetworks::screenSignature(std::string& out) const {
    out.clear();
    adMob_.appendScreenSignature(out);
    chartboost_.appendScreenSignature(out);
    appLovin_.appendScreenSignature(out);
    pelta_.appendScreenSignature(out);
}

nlohmann::json AdNetworks::adStateJson() const {
    return {{"AdMob", adMob_.adStateJson()},
            {"Chartboost", chartboost_.adStateJson()},
            {"AppLovin", appLovin_.adStateJson()},
            {"Pelta", pelta_.adStateJson()},
            {"lastShow", calls_.lastShow()}};
}

} // namespace sc
