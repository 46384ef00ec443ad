#pragma once
// The simulated AdMob client.
//
// Covers: banner views and native express views (ad unit id, size, screen position, load,
// show, hide), interstitials (load, loaded?, show), the one shared rewarded-video object
// (load by request and ad unit id, loaded?, show, started and rewarded events), the request
// builder (test devices, keywords, extra parameters) and the events loaded, failed to load,
// opening, closed and leaving the application. Fill, latency, error name and show outcome come
// from AdNetworkSettings; a shown ad closes after its time or by pressClose(). What is on screen
// is kept for stateJson().
// Does not cover: real ads, networking, ad refresh timers, clicks (leaving the application is
// only raised by forceEvent), mediation, consent, or any per-device behaviour.
//
// Threads: its events are delivered on its own worker thread (AdMobWorker), as a real client
// may; handlers registered by the game run there. All calls are safe from any thread.
#include "platform/adnetworks/AdMobCore.h"
#include "platform/adnetworks/AdMobInterstitial.h"
#include "platform/adnetworks/AdMobRewardedVideo.h"
#include "platform/adnetworks/AdMobView.h"
#include "platform/adnetworks/AdScreenSignature.h"

#include <memory>
#include <string>

namespace sc {

class AdMobClient {
public:
    AdMobClient(Log& log, const AdNetworkSettings& settings, std::uint64_t seed, AdNetworksMode mode,
                AdTrace& trace);
    ~AdMobClient();
    AdMobClient(const AdMobClient&) = delete;
    AdMobClient& operator=(const AdMobClient&) = delete;

    std::shared_ptr<AdMobView> createBannerView(std::string adUnitId, AdSize size, AdPosition position);
    std::shared_ptr<AdMobView> createNativeExpressView(std::string adUnitId, AdSize size,
                                                       AdPosition position);
    std::shared_ptr<AdMobInterstitial> createInterstitial(std::string adUnitId);
    // The same object every time.
    std::shared_ptr<AdMobRewardedVideo> rewardedVideo() const { return rewarded_; }

    // Main thread, once a frame (see AdMobWorker for the two modes).
    void tick(double realTime) { core_->advance(realTime); }
    // The hub's record of full-screen shows (AdCallLog).
    void setCallHooks(AdCallHooks hooks) { core_->setCallHooks(std::move(hooks)); }
    bool pressClose() { return core_->pressClose(); }
    std::string forceEvent(std::string_view format, std::string_view event) {
        return core_->forceEvent(format, event);
    }
    // The player's consent, client-wide as the real SDKs take it: whether ads may be
    // personalised. Off until set; the request contents do not change with it.
    void setPersonalisedAds(bool personalised) { personalised_ = personalised; }
    bool personalisedAds() const { return personalised_; }
    nlohmann::json stateJson() const {
        nlohmann::json state = core_->stateJson();
        state["personalised"] = personalised_;
        return state;
    }
    void appendScreenSignature(std::string& out) const {
        adsig::add(out, personalised_);
        core_->appendScreenSignature(out);
    }
    nlohmann::json adStateJson() const { return core_->adStateJson(); }
    // See AdMobCore::setAnswerBeforeReturn (a test hook).
    void setAnswerBeforeReturn(bool on) { core_->setAnswerBeforeReturn(on); }
    // Stops the worker; no AdMob handler runs afterwards. Done by the destructor too.
    void shutdown() { core_->shutdown(); }

private:
    std::shared_ptr<AdMobCore> core_;
    std::shared_ptr<AdMobRewardedVideo> rewarded_;
    bool personalised_ = false;
};

} // namespace sc
