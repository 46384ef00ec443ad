/*
 * Ties the ad hub to a run: it picks the settings file and the mode from the run's headless flag,
 * carries the stored consent answer to the clients and ticks the hub each frame. The constructors
 * delegate in a chain, from run to file to parsed settings, so the last one alone builds the hub
 * and applies consent.
 */
#include "platform/adnetworks/AdNetworksService.h"

#include "platform/adnetworks/AdConsent.h"
#include "platform/core/Assert.h"
#include "platform/core/Run.h"

#ifndef SC_ADNETWORKS_FILE
// A path already defined by the build takes precedence over this one.
#define SC_ADNETWORKS_FILE "content/ads/networks.json"
#endif
#ifndef SC_ADNETWORKS_LIVE_FILE
#define SC_ADNETWORKS_LIVE_FILE "content/ads/networks-live.json"
#endif

namespace sc {

namespace {
AdNetworksMode modeFor(const Run& run) {
    return run.config().headless ? AdNetworksMode::Deterministic : AdNetworksMode::Free;
}
} // namespace

std::string AdNetworksService::defaultFile() { return SC_ADNETWORKS_FILE; }
std::string AdNetworksService::liveFile() { return SC_ADNETWORKS_LIVE_FILE; }

std::string AdNetworksService::fileFor(const Run& run) {
    return run.config().headless ? defaultFile() : liveFile();
}

AdNetworksService::AdNetworksService(Run& run) : AdNetworksService(run, fileFor(run)) {}

AdNetworksService::AdNetworksService(Run& run, const std::string& file)
    : AdNetworksService(run, AdNetworkSettings::load(file, run.log())) {}

AdNetworksService::AdNetworksService(Run& run, const AdNetworkSettings& settings)
    : run_(run), hub_(run.log(), settings, run.config().seed, modeFor(run)) {
    const std::optional<bool> consent = run.hasPreferences() ? AdConsent::read(run.prefs()) : std::nullopt;
    hub_.setPersonalisedAds(consent.value_or(false));
}

bool AdNetworksService::consentAnswered() const {
    // A stored refusal counts as answered too: has_value() asks whether there is an answer, not
    // which one.
    return run_.hasPreferences() && AdConsent::read(run_.prefs()).has_value();
}

void AdNetworksService::answerConsent(bool personalised) {
    // Without preferences the choice still reaches the clients, but it is not stored and
    // consentAnswered() stays false.
    if (run_.hasPreferences()) AdConsent::write(run_.prefs(), personalised);
    hub_.setPersonalisedAds(personalised);
}

// The worker stops before anything else of the hub goes; by then the run has freed its
// components, which unsubscribed their handlers.
AdNetworksService::~AdNetworksService() { hub_.shutdown(); }

AdNetworks& AdNetworksService::current() {
    auto* service = Run::current().service<AdNetworksService>();
    SC_ASSERT(service, "the run has no ad networks: add an sc::AdNetworksService to the run first");
    return service->networks();
}

void AdNetworksService::onFrameBegin() { hub_.tick(run_.time().realtimeSinceStartup); }

} // namespace sc
