#include "ads/AdsBehaviour.h"

#include "ads/AdsEnumName.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

namespace Z {

AdsBehaviour::AdsBehaviour() { AdsLog().info("[AdsBehaviour] Constructor Called "); }

AdsBehaviour::AdsBehaviour(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode)
    : AdsBehaviour() {
    AdsLog().info("[AdsBehaviour] Constructor with parameters Called ");
    AdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
}

// Components are made inside a run, before they join its world, so the run is reached
// through Run::current() rather than the component's own world.
sc::Log& AdsBehaviour::AdsLog() const { return sc::Run::current().log(); }

void AdsBehaviour::LogConfigureLine(const char* tag) const {
    AdsLog().info(std::string(tag) + " Configure(" + m_androidGameId + ", " + m_iosGameId + ", " +
                  AdsFlagText(m_enableTestMode) + ") ");
}

void AdsBehaviour::Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    m_androidGameId = _idAndroid;
    m_iosGameId = _IdIOS;
    m_enableTestMode = _testMode;
    m_Configued = true;
    Init();
}

void AdsBehaviour::Init() {
    if (_logEnabled) AdsLog().info("[AdsBehaviour] Init Called ");
    // Written whatever _logEnabled says; the adapter's own set-up still runs after it.
    if (!m_Configued) AdsLog().info("[AdsBehaiour] is not configured");
}

void AdsBehaviour::LoadAd() {
    if (_logEnabled) AdsLog().info("[AdsBehaviour] LoadAd Called ");
}

void AdsBehaviour::ShowAd() {
    if (_logEnabled) AdsLog().info("[AdsBehaviour] ShowAd Called ");
}

void AdsBehaviour::HideAd() {
    if (_logEnabled) AdsLog().info("[AdsBehaviour] HideAd Called ");
}

bool AdsBehaviour::isAdReady() {
    if (_logEnabled) AdsLog().info("[AdsBehaviour] isAdReady Called ");
    return true;
}

void AdsBehaviour::describe(sc::Fields<AdsBehaviour>& f) {
    f.field("_logEnabled", &AdsBehaviour::_logEnabled)
        .method("LoadAd", &AdsBehaviour::LoadAd)
        .method("ShowAd", &AdsBehaviour::ShowAd)
        .method("HideAd", &AdsBehaviour::HideAd);
}

} // namespace Z
