#include "platform/adnetworks/AdNetworks.h"

#include "platform/log/Log.h"

namespace sc {

AdNetworks::AdNetworks(Log& log, const AdNetworkSettings& settings, std::uint64_t seed, AdNetworksMode mode)
    : log_(log), mode_(mode), chartboost_(log, settings, seed, schedule_),
      appLovin_(log, settings, seed, schedule_), pelta_(log, settings, seed, schedule_),
      adMob_(log, settings, seed, mode, trace_) {}

AdNetworks::~AdNetworks() { adMob_.shutdown(); }

void AdNetworks::tick(double realTimeSeconds) {
    adMob_.tick(realTimeSeconds);
    if (realTimeSeconds > schedule_.now()) schedule_.setNow(realTimeSeconds);
    for (int delivered = 0;; ++delivered) {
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

nlohmann::json AdNetworks::adStateJson() const {
    return {{"AdMob", adMob_.adStateJson()},
            {"Chartboost", chartboost_.adStateJson()},
            {"AppLovin", appLovin_.adStateJson()},
            {"Pelta", pelta_.adStateJson()}};
}

} // namespace sc
