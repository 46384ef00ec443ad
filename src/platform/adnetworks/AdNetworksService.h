#pragma once
// The run's simulated ad networks as a runtime service: it owns the AdNetworks hub and
// ticks it once a frame with the run's real time (frame step 2, onFrameBegin), so network
// events fall due on the same clock as the game's real-time sequences.
//
// Built from an ad-network file (see AdNetworkSettings for its form) or from settings already
// made, seeded by the run's seed. Without a file named, headless runs read the fixed-fill file
// content/ads/networks.json (every load fills, every video finishes: scripted runs answer the
// same every time) and window runs content/ads/networks-live.json, which fills and fails the
// way real networks do, so a player meets the fallback orders. Headless runs use the Deterministic mode (the
// AdMob worker delivers exactly the events due at each frame and the frame waits for it), window runs the
// Free mode.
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
    // The project's own ad-network files: the fixed-fill one and the live-like one.
    static std::string defaultFile();
    static std::string liveFile();
    // The one of them a run reads when no file is named.
    static std::string fileFor(const Run& run);

    // The project's file for this kind of run (headless: fixed fill; window: live-like).
    explicit AdNetworksService(Run& run);
    AdNetworksService(Run& run, const std::string& file);
    AdNetworksService(Run& run, const AdNetworkSettings& settings);
    ~AdNetworksService() override;

    AdNetworks& networks() { return hub_; }

    // The player's answer on personalised ads (AdConsent). The service reads the run's
    // store when it is made and sets the clients from it; none stored: not personalised.
    bool consentAnswered() const;
    // Stores the answer (saved at once) and sets it on every client.
    void answerConsent(bool personalised);

    // The hub of the current run. Asserts when the run has no AdNetworksService.
    static AdNetworks& current();

    void onFrameBegin() override;
    // The clients keep their clocks while the application is paused (a full-screen ad
    // is showing then, and must end, close and report).
    void onPausedFrame() override { onFrameBegin(); }

private:
    Run& run_;
    AdNetworks hub_;
};

} // namespace sc
