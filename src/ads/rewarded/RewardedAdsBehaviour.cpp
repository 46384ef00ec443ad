/*
 * Stores an adapter's configuration and passes its reports to the manager. Configure ends in the
 * virtual Init, which is where a derived adapter does its set-up. Each report hands the manager
 * this adapter by reference, through _RewardedVideoManager, so that reference must be set before
 * anything is reported.
 */
#include "ads/rewarded/RewardedAdsBehaviour.h"

#include "ads/AdsEnumName.h"
#include "ads/rewarded/RewardedVideoManager.h"
#include "platform/core/Run.h"
#include "platform/log/Log.h"

RewardedAdsBehaviour::RewardedAdsBehaviour(const std::string& _idAndroid, const std::string& _IdIOS,
                                           bool _testMode) {
    RewardedLog().info("[RewardedAdsBehaviour] Constructor with parameters Called ");
    RewardedAdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
}

// Components are made inside a run, before they join its world, so the run is reached
// through Run::current() rather than the component's own world.
sc::Log& RewardedAdsBehaviour::RewardedLog() const { return sc::Run::current().log(); }

void RewardedAdsBehaviour::LogConfigureLine(const char* tag) const {
    // Prints the stored members, not arguments, so it has to be called after Configure has filled
    // them.
    RewardedLog().info(std::string(tag) + " Configure(" + m_androidGameId + ", " + m_iosGameId + ", " +
                       Z::AdsFlagText(m_enableTestMode) + ") ");
}

void RewardedAdsBehaviour::Configure(const std::string& _idAndroid, const std::string& _IdIOS,
                                     bool _testMode) {
    m_androidGameId = _idAndroid;
    m_iosGameId = _IdIOS;
    m_enableTestMode = _testMode;
    m_Configued = true;
    // Last, so that an override of Init finds the ids, the test flag and m_Configued already set.
    Init();
}

void RewardedAdsBehaviour::SetVideoIsLoaded(bool value) {
    // The flag is written before the report, so a handler that answers the loaded event by asking
    // for the video at once finds IsVideoLoaded true.
    _VideoIsLoaded = value;
    if (value) _RewardedVideoManager->AddIsLoaded(*this);
}

void RewardedAdsBehaviour::VideoStartedPlaying() { _RewardedVideoManager->VideoStartedPlaying(*this); }

void RewardedAdsBehaviour::VideoFinishedPlaying() { _RewardedVideoManager->VideoFinishedPlaying(*this); }

void RewardedAdsBehaviour::VideoSkipped() { _RewardedVideoManager->VideoSkipped(*this); }

void RewardedAdsBehaviour::VideoFailedPlaying() { _RewardedVideoManager->VideoFailedPlaying(*this); }

void RewardedAdsBehaviour::describe(sc::Fields<RewardedAdsBehaviour>& f) {
    // LoadVideo and ShowVideo are virtual, so a call through these pointers reaches the adapter's
    // override.
    f.field("_logEnabled", &RewardedAdsBehaviour::_logEnabled)
        .field("_RewardedVideoManager", &RewardedAdsBehaviour::_RewardedVideoManager)
        .method("LoadVideo", &RewardedAdsBehaviour::LoadVideo)
        .method("ShowVideo", &RewardedAdsBehaviour::ShowVideo);
}
