/*
 * Starts the Pelta client from the configured game id and then leaves the state of the ads to it:
 * ShowAd and isAdReady ask the client each time. Configure must have stored the id and test flag
 * before Init reads them. Init also prepares a result callback, which leads to HandleShowResult
 * and from there to the log.
 */
#include "ads/networks/AdsPelta.h"

#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Ref.h"
#include "platform/log/Log.h"

namespace Z {

namespace {
sc::PeltaClient& client() { return sc::AdNetworksService::current().pelta(); }
} // namespace

AdsPelta::AdsPelta(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    AdsLog().info("[AdsPelta] Constructor with parameters Called ");
    Configure(_idAndroid, _IdIOS, _testMode);
}

void AdsPelta::Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    AdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdsPelta]");
}

void AdsPelta::Init() {
    AdsBehaviour::Init();
    const std::string& gameId = m_androidGameId;
    sc::PeltaClient& pelta = client();
    // The order of the tests decides which single line is logged: an empty id gives the error even
    // on an unsupported platform or with a client that is already running.
    if (gameId.empty()) {
        AdsLog().error("Failed to initialize Pelta Ads. Game ID is null or empty.");
    } else if (!pelta.isSupported()) {
        AdsLog().warning("Unable to initialize Pelta Ads. Platform not supported.");
    } else if (pelta.isInitialized()) {
        AdsLog().info("Pelta Ads is already initialized.");
    } else {
        AdsLog().info("Initialize Pelta Ads using Game ID " + gameId + " with Test Mode " +
                      (m_enableTestMode ? "enabled" : "disabled") + ".");
        pelta.initialize(gameId, m_enableTestMode);
    }
    // Asked afresh rather than placed in a branch above, so the callback is prepared both for a
    // client found running and for one that reports itself initialized right after the call.
    if (pelta.isInitialized()) {
        // The callback holds a handle instead of a bare this, so a result that comes after the
        // adapter is gone does nothing.
        sc::Ref<AdsPelta> self(this);
        showOptions_.resultCallback = [self](sc::PeltaShowResult result) {
            if (AdsPelta* a = self.get()) a->HandleShowResult(result);
        };
    }
}

void AdsPelta::LoadAd() { AdsBehaviour::LoadAd(); }

void AdsPelta::ShowAd() {
    AdsBehaviour::ShowAd();
    if (client().isReady())
        client().show();
    else
        AdsLog().info("Pelta Advertisment not ready");
}

void AdsPelta::HideAd() { AdsBehaviour::HideAd(); }

bool AdsPelta::isAdReady() { return client().isReady(); }

// Each outcome differs only in log level and text; no adapter state changes here.
void AdsPelta::HandleShowResult(sc::PeltaShowResult result) {
    switch (result) {
    case sc::PeltaShowResult::Failed: AdsLog().error("Video failed to show."); break;
    case sc::PeltaShowResult::Skipped: AdsLog().warning("Video was skipped."); break;
    case sc::PeltaShowResult::Finished: AdsLog().info("Video completed. User rewarded [any] credits."); break;
    }
}

void AdsPelta::describe(sc::Fields<AdsPelta>& f) { f.inherit<AdsBehaviour>(); }

} // namespace Z

template <> void sc::registerType<Z::AdsPelta>() { sc::addType<Z::AdsPelta>("Z.AdsPelta"); }
