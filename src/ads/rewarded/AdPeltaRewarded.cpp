/*
 * Connects the Pelta client to the report methods of the adapter base. Configure runs the base
 * version first, which stores the values and calls the Init below, so the client is set up before
 * the configure line is logged. After that onFrame copies the placement's readiness into the
 * loaded flag, ShowVideo hands the client a callback, and HandleShowResult turns the result into
 * one report. The reports go through _RewardedVideoManager, so that has to be set before the first
 * frame on which the placement is ready.
 */
#include "ads/rewarded/AdPeltaRewarded.h"

#include "ads/ZSettings.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/log/Log.h"

template <> void sc::registerType<AdPeltaRewarded>() { sc::addType<AdPeltaRewarded>("AdPeltaRewarded"); }

namespace {
sc::PeltaClient& client() { return sc::AdNetworksService::current().pelta(); }
} // namespace

AdPeltaRewarded::AdPeltaRewarded(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    RewardedLog().info("[AdPeltaRewarded] Constructor with parameters Called ");
    Configure(_idAndroid, _IdIOS, _testMode);
}

void AdPeltaRewarded::Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    RewardedAdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdPeltaRewarded]");
}

// The interstitial Pelta adapter, made earlier by the ads manager, has normally
// initialised the client already, with its own test flag.
void AdPeltaRewarded::Init() {
    sc::PeltaClient& pelta = client();
    // The client belongs to the service and is shared, so the check keeps this adapter from
    // initialising it a second time.
    if (!pelta.isInitialized()) pelta.initialize(Z::ZSettings::Instance().GetPeltaId(), false);
    RewardedAdsBehaviour::Init();
}

void AdPeltaRewarded::onFrame() {
    const bool ready = client().isReady(Placement);
    // Only changes are written, because SetVideoIsLoaded(true) reports on every call. A placement
    // ready from frame 10 to frame 50 gives one report, at frame 10.
    if (ready && !VideoIsLoaded())
        SetVideoIsLoaded(true);
    else if (!ready && VideoIsLoaded())
        SetVideoIsLoaded(false);
}

void AdPeltaRewarded::ShowVideo() {
    sc::PeltaClient& pelta = client();
    // Asked again here because the loaded flag the manager went by dates from the last onFrame and
    // readiness may have changed since.
    if (!pelta.isReady(Placement)) return;
    sc::Ref<AdPeltaRewarded> self(this);
    sc::PeltaShowOptions options;
    options.resultCallback = [self](sc::PeltaShowResult result) {
        if (AdPeltaRewarded* a = self.get()) a->HandleShowResult(result);
    };
    pelta.show(Placement, std::move(options));
}

void AdPeltaRewarded::HandleShowResult(sc::PeltaShowResult result) {
    switch (result) {
    case sc::PeltaShowResult::Failed:
        RewardedLog().error("The ad failed to be shown.");
        VideoFailedPlaying();
        break;
    case sc::PeltaShowResult::Skipped:
        RewardedLog().info("The ad was skipped before reaching the end.");
        VideoSkipped();
        break;
    case sc::PeltaShowResult::Finished:
        RewardedLog().info("The ad was successfully shown.");
        VideoFinishedPlaying();
        break;
    }
}

void AdPeltaRewarded::describe(sc::Fields<AdPeltaRewarded>& f) { f.inherit<RewardedAdsBehaviour>(); }
