#pragma once
// The run's simulated ad networks as a runtime service: it owns the AdNetworks hub and
// ticks it once a frame with the run's real time (frame step 2, onFrameBegin), so network
// events fall due on the same clock as the game's real-time sequences.
//
// Built from an ad-network file (content/ads/networks.json unless another path is given,
// see AdNetworkSettings for its form) or from settings already made, seeded by the run's
// seed. Headless runs use the Deterministic mode (the AdMob worker delivers exactly the
// events due at each frame and the frame waits for it), window runs the Free mode.
//
// The ad adapters reach the hub through AdNetworksService::current(); the app and the
// tests add the service to the run before any adapter is configured.
#include "platform/adnetworks/AdNetworks.h"
#include "platform/core/RunService.h"

#include <string>

namespace sc {

class Run;

class AdNetworksService : public RunService {
public:
    // The project's own ad-network file.
    static std::string defaultFile();

    explicit AdNetworksService(Run& run, const std::string& file = defaultFile());
    AdNetworksService(Run& run, const AdNetworkSettings& settings);
    ~AdNetworksService() override;

    AdNetworks& networks() { return hub_; }

    // The hub of the current run. Asserts when the run has no AdNetworksService.
    static AdNetworks& current();

    void onFrameBegin() override;

private:
    Run& run_;
    AdNetworks hub_;
};

} // namespace sc
