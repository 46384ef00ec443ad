/*
 * Creates the ad objects the game holds. Each factory method makes one event set, registers it
 * with the shared core to get an id, and gives core, id and events to the new object, so that
 * object and core refer to the same events.
 */
#include "platform/adnetworks/AdMobClient.h"

namespace sc {

AdMobClient::AdMobClient(Log& log, const AdNetworkSettings& settings, std::uint64_t seed, AdNetworksMode mode,
                         AdTrace& trace)
    : core_(std::make_shared<AdMobCore>(log, settings, seed, mode, trace)) {
    auto events = std::make_shared<AdMobEvents>();
    // The ad unit id stays empty here, since a rewarded load brings its own; size and position are
    // placeholders for a full-screen ad.
    int id = core_->create(AdMobFormat::Rewarded, "", AdSize{0, 0, false}, AdPosition::Center, events);
    rewarded_ = std::make_shared<AdMobRewardedVideo>(core_, id, events);
}

// The ad objects are given shared pointers to the core and may keep it alive, so the worker is
// stopped here instead of waiting for the core's destructor.
AdMobClient::~AdMobClient() { core_->shutdown(); }

std::shared_ptr<AdMobView> AdMobClient::createBannerView(std::string adUnitId, AdSize size,
                                                         AdPosition position) {
    auto events = std::make_shared<AdMobEvents>();
    int id = core_->create(AdMobFormat::Banner, std::move(adUnitId), size, position, events);
    return std::make_shared<AdMobView>(core_, id, events);
}

std::shared_ptr<AdMobView> AdMobClient::createNativeExpressView(std::string adUnitId, AdSize size,
                                                                AdPosition position) {
    auto events = std::make_shared<AdMobEvents>();
    int id = core_->create(AdMobFormat::Native, std::move(adUnitId), size, position, events);
    return std::make_shared<AdMobView>(core_, id, events);
}

std::shared_ptr<AdMobInterstitial> AdMobClient::createInterstitial(std::string adUnitId) {
    auto events = std::make_shared<AdMobEvents>();
    int id = core_->create(AdMobFormat::Interstitial, std::move(adUnitId), AdSize{0, 0, false},
                           AdPosition::Center, events);
    return std::make_shared<AdMobInterstitial>(core_, id, events);
}

} // namespace sc
