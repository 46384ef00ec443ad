#pragma once
// The simulated AppLovin client.
//
// Covers: the SDK key, SDK initialisation, the test-ads switch given as "True"/"False", the
// interstitial (preload, preloaded?, show) and the banner (show at a position given by two
// codes, hide). Events go out as texts to the receiver named with setEventReceiver():
//   "LOADEDINTER", "LOADINTERFAILED", "DISPLAYEDINTER", "HIDDENINTER",
//   "LOADEDBANNER", "LOADBANNERFAILED".
// A preload draws its fill at once and reports after the latency. Showing a preloaded
// interstitial uses it up: "DISPLAYEDINTER" now, "HIDDENINTER" after the show time (a "failed"
// show reports only "HIDDENINTER"). The banner loads at its first show after init (and again at
// a show after a failure) and is on screen while shown and loaded.
// Does not cover: rewarded ads, banner refresh, clicks, real ads or networking. Receivers are
// not looked up in a scene: the game binds a handler to the receiver's name with bindReceiver().
//
// Threads: main thread only; event texts are delivered inside AdNetworks::tick(), in due order.
#include "platform/adnetworks/AdCallLog.h"
#include "platform/adnetworks/AdLoadStats.h"
#include "platform/adnetworks/AdNetworkRandom.h"
#include "platform/adnetworks/AdNetworkSettings.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sc {

class AdSchedule;

class AppLovinClient {
public:
    // Position codes; any other value is a pixel coordinate.
    static constexpr int left = -20000;
    static constexpr int top = -40000;
    static constexpr int center = -10000;
    static constexpr int right = -30000;
    static constexpr int bottom = -50000;
    static constexpr int bannerWidth = 320;
    static constexpr int bannerHeight = 50;

    AppLovinClient(Log& log, const AdNetworkSettings& settings, std::uint64_t seed, AdSchedule& schedule);

    void setSdkKey(const std::string& key) { sdkKey_ = key; }
    void initializeSdk();
    bool isInitialized() const { return initialized_; }
    void setTestAdsEnabled(const std::string& trueOrFalse);

    void preloadInterstitial();
    // The hub's record of readiness questions and full-screen shows (AdCallLog).
    void setCallHooks(AdCallHooks hooks) { hooks_ = std::move(hooks); }
    bool hasPreloadedInterstitial() const {
        if (hooks_.asked) hooks_.asked("interstitial", "interstitial", preloaded_);
        return preloaded_;
    }
    void showInterstitial();

    void showAd(int x, int y);
    void hideAd();

    // Names the receiver of the event texts (the text form of the game's scene object).
    void setEventReceiver(const std::string& name) { receiver_ = name; }
    // Where texts for `name` go; one handler per name, a later bind replaces it.
    void bindReceiver(const std::string& name, std::function<void(const std::string&)> handler);
    void unbindReceiver(const std::string& name) { receivers_.erase(name); }

    bool pressClose();
    // Sends one event text of `format` ("interstitial": LOADEDINTER, LOADINTERFAILED,
    // DISPLAYEDINTER, HIDDENINTER; "banner": LOADEDBANNER, LOADBANNERFAILED) at the next tick,
    // with the state change the text stands for. Short forms: loaded, failed, opening (an
    // interstitial), closed, finished, skipped (the same as HIDDENINTER).
    std::string forceEvent(std::string_view format, std::string_view event);
    // The player's consent, client-wide as the real SDKs take it: whether ads may be
    // personalised. Off until set; the request contents do not change with it.
    void setPersonalisedAds(bool personalised) { personalised_ = personalised; }
    bool personalisedAds() const { return personalised_; }
    nlohmann::json stateJson() const;
    // Appends what this client's test ads are drawn from (AdNetworks::screenSignature).
    void appendScreenSignature(std::string& out) const;
    // Per format (AdNetworks::adStateJson); no native or rewarded ads.
    nlohmann::json adStateJson() const;

private:
    void send(double delaySeconds, const std::string& text, std::function<void()> before = {});
    void loadBanner();
    static nlohmann::json codeJson(int code, bool horizontal);

    Log& log_;
    const AdFormatSettings interstitial_;
    const AdFormatSettings banner_;
    AdNetworkRandom random_;
    AdSchedule& schedule_;
    std::string sdkKey_;
    AdLoadStats stats_; // loads per format, for adStateJson
    AdCallHooks hooks_;
    bool initialized_ = false;
    bool personalised_ = false;
    bool testAds_ = false;
    bool preloaded_ = false;
    int preloads_ = 0;
    bool onScreen_ = false;        // an interstitial is showing
    std::uint64_t showSerial_ = 0; // the show in progress, 0 = none
    std::uint64_t nextSerial_ = 0;
    bool bannerShown_ = false;
    bool bannerLoaded_ = false;
    bool bannerLoading_ = false;
    int bannerLoads_ = 0;
    std::string lastInterstitialEvent_;
    std::string lastBannerEvent_;
    int bannerX_ = left;
    int bannerY_ = top;
    std::string receiver_;
    std::map<std::string, std::function<void(const std::string&)>> receivers_;
};

} // namespace sc
