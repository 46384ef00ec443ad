/*
 * Holds a fixed table of forceable events and checks a script's network, format and event against
 * it. The check walks the table once, collecting the networks and formats it passes, so that a
 * mismatch at either level can be answered with the valid choices. It returns text rather than
 * throwing, and empty text means accepted.
 */
#include "platform/adnetworks/AdForcedEvents.h"

#include <algorithm>

namespace sc {

namespace {

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

bool contains(const std::vector<std::string>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

} // namespace

// Built on the first call and kept for the program's life, so callers may hold the reference. The
// two shared lists are declared first because the rows copy from them.
const std::vector<AdForcedEvents>& adForcedEvents() {
    static const std::vector<std::string> adMobView = {"loaded", "failedToLoad", "opening", "closed",
                                                       "leftApplication"};
    static const std::vector<std::string> chartboostShared = {"willDisplayVideo", "didFailToRecordClick",
                                                              "didPauseClickForConfirmation"};
    static const std::vector<AdForcedEvents> table = {
        {"AdMob", "banner", adMobView, {"failed", "left"}},
        {"AdMob", "native", adMobView, {"failed", "left"}},
        {"AdMob", "interstitial", adMobView, {"failed", "left", "finished", "skipped"}},
        {"AdMob",
         "rewarded",
         {"loaded", "failedToLoad", "opening", "started", "rewarded", "closed", "leftApplication"},
         {"failed", "left", "finished", "skipped"}},
        {"Chartboost",
         "interstitial",
         {"didCacheInterstitial", "didFailToLoadInterstitial", "didDisplayInterstitial",
          "didClickInterstitial", "didDismissInterstitial", "didCloseInterstitial", chartboostShared[0],
          chartboostShared[1], chartboostShared[2]},
         {"loaded", "failed", "opening", "clicked", "closed", "finished", "skipped"}},
        {"Chartboost",
         "rewarded",
         {"didCacheRewardedVideo", "didFailToLoadRewardedVideo", "didDisplayRewardedVideo",
          "didClickRewardedVideo", "didCompleteRewardedVideo", "didDismissRewardedVideo",
          "didCloseRewardedVideo", chartboostShared[0], chartboostShared[1], chartboostShared[2]},
         {"loaded", "failed", "opening", "finished", "skipped", "closed"}},
        {"Chartboost", "native", {"didCacheInPlay", "didFailToLoadInPlay"}, {}},
        {"AppLovin",
         "interstitial",
         {"LOADEDINTER", "LOADINTERFAILED", "DISPLAYEDINTER", "HIDDENINTER"},
         {"loaded", "failed", "opening", "closed", "finished", "skipped"}},
        {"AppLovin", "banner", {"LOADEDBANNER", "LOADBANNERFAILED"}, {"loaded", "failed"}},
        {"Pelta", "interstitial", {"loaded", "unready", "failed", "finished", "skipped", "closed"}, {}},
        {"Pelta", "rewarded", {"loaded", "unready", "failed", "finished", "skipped", "closed"}, {}},
    };
    return table;
}

// Matching is exact and case-sensitive. For "AppLovin" and "rewarded" the loop passes both
// AppLovin rows without a format match, and the answer ends in "(its formats: interstitial,
// banner)".
std::string checkForcedEvent(std::string_view network, std::string_view format, std::string_view event) {
    std::vector<std::string> networks, formats;
    for (const AdForcedEvents& e : adForcedEvents()) {
        // A network has one row per format, so its name would otherwise be listed several times.
        if (!contains(networks, e.network)) networks.push_back(e.network);
        if (e.network != network) continue;
        formats.push_back(e.format);
        if (e.format != format) continue;
        // Each network and format pair has a single row, so a miss here is final and need not look
        // at later rows.
        if (contains(e.events, event) || contains(e.shortForms, event)) return "";
        return std::string(network) + " " + std::string(format) + " has no event \"" + std::string(event) +
               "\" (known: " + joined(e.events) +
               (e.shortForms.empty() ? "" : "; short forms " + joined(e.shortForms)) + ")";
    }
    // A matching network adds its format before the format is compared, so an empty list means the
    // network itself was not found; by then the loop has gathered all network names.
    if (formats.empty())
        return "unknown ad network \"" + std::string(network) + "\" (known: " + joined(networks) + ")";
    return std::string(network) + " has no " + std::string(format) + " ads (its formats: " + joined(formats) +
           ")";
}

} // namespace sc
