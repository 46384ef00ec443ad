#pragma once
// How each simulated network behaves, per network and ad format, read from an ad-network
// file (content/ads/networks.json by default). Form of the file:
//
//   { "AdMob": { "banner": { "fillRate": 1.0, "latencySeconds": 1.0, "error": "NoFill" },
//                "interstitial": { ..., "showOutcome": "finished", "showSeconds": 5.0,
//                                  "skipRate": 0.1 } },
//     "Pelta": { "rewarded": { ..., "retrySeconds": 10.0 } } }
//
// Networks and formats: AdMob banner/native/interstitial/rewarded, Chartboost
// interstitial/rewarded, AppLovin banner/interstitial, Pelta interstitial/rewarded. Anything
// left out keeps its default (fills within 1 s; a show runs 5 s and ends finished). A bad
// file or value is logged as an error naming the file and the JSON place; the defaults stand.
//
// Beside its formats, "Pelta" may carry "supported": false, which its client reports from its
// platform check (the only client with one); left out, it is supported.
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sc {

class Log;

enum class AdShowOutcome { Finished, Skipped, Failed };

// "finished", "skipped", "failed".
const char* adShowOutcomeName(AdShowOutcome outcome);

struct AdFormatSettings {
    double fillRate = 1.0;        // chance that a load request fills, 0..1
    double latencySeconds = 1.0;  // real seconds from a load request to its loaded/failed event
    std::string error = "NoFill"; // the error name a failed load reports
    AdShowOutcome showOutcome = AdShowOutcome::Finished;
    double showSeconds = 5.0; // real seconds a shown interstitial or video stays up
    double skipRate = 0.0;    // chance that a show which would finish is skipped instead, 0..1
    double retrySeconds =
        10.0; // Pelta caches by itself: after a failed load it tries again this much later; 0 = never
};

class AdNetworkSettings {
public:
    AdNetworkSettings();

    // Reads a file; errors are logged (naming `path`) and the defaults stand where they occur.
    static AdNetworkSettings load(const std::string& path, Log& log);
    // The same from text already read; `fileName` names it in error lines.
    static AdNetworkSettings parse(const std::string& text, const std::string& fileName, Log& log);

    // Every network with its formats, in a fixed order.
    static const std::vector<std::pair<std::string, std::vector<std::string>>>& layout();
    static bool known(std::string_view network, std::string_view format);

    // The settings of a known network and format (asserts on others).
    const AdFormatSettings& format(std::string_view network, std::string_view format) const;
    void set(std::string_view network, std::string_view format, AdFormatSettings settings);

    // Whether the network's client runs on this platform ("supported", true when left out).
    bool supported(std::string_view network) const;
    void setSupported(std::string_view network, bool supported);

private:
    static std::string key(std::string_view network, std::string_view format);
    std::map<std::string, AdFormatSettings> formats_;
    std::map<std::string, bool, std::less<>> unsupported_; // networks declared unsupported
};

} // namespace sc
