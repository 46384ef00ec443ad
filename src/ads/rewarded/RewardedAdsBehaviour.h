#pragma once
// RewardedAdsBehaviour: the component base of the rewarded-video adapters. It holds the
// configuration the rewarded-video manager hands over (the network's Android id, the iOS
// one, which is only stored, and the test flag), a loaded flag, and the manager that
// receives the adapter's reports: loaded, started, finished, skipped, failed. Only a
// finished report can lead to a reward.
//
// Configure stores the three values, marks the adapter configured and runs Init, the
// adapter's own set-up. The base Init, LoadVideo and ShowVideo do nothing and log nothing.
// The manager sets _RewardedVideoManager right after adding the adapter and before
// Configure, so every report has a receiver.
//
// Threads: reports go to the manager on the main thread only. The loaded flag is atomic
// because the AdMob adapter writes it from the AdMob worker thread.
#include <atomic>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Ref.h"

namespace sc {
class Log;
}

class RewardedVideoManager;

class RewardedAdsBehaviour : public sc::Component {
public:
    RewardedAdsBehaviour() = default;
    // Not used by the game (adapters are added as components, then configured). Being a
    // base constructor, the Configure it runs is this class's own, not an override.
    RewardedAdsBehaviour(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode);

    // Never consulted by the rewarded adapters.
    bool _logEnabled = true;
    // The manager that receives the reports.
    sc::Ref<RewardedVideoManager> _RewardedVideoManager;

    virtual void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode);
    virtual void LoadVideo() {}
    virtual void ShowVideo() {}

    // The loaded flag as it stands (any thread).
    bool IsVideoLoaded() const { return _VideoIsLoaded; }

    bool IsConfigured() const { return m_Configued; }
    bool TestMode() const { return m_enableTestMode; }
    const std::string& AndroidGameId() const { return m_androidGameId; }
    const std::string& IosGameId() const { return m_iosGameId; }

    static void describe(sc::Fields<RewardedAdsBehaviour>& f);

protected:
    // Reached only through Configure.
    virtual void Init() {}

    // The loaded flag as a property: writing true reports AddIsLoaded to the manager
    // (again, when it was true already); writing false reports nothing. Main thread.
    bool VideoIsLoaded() const { return _VideoIsLoaded; }
    void SetVideoIsLoaded(bool value);

    // Reports to the manager, main thread.
    void VideoStartedPlaying();
    void VideoFinishedPlaying();
    void VideoSkipped();
    void VideoFailedPlaying();

    // The run's log (main thread).
    sc::Log& RewardedLog() const;
    // "<tag> Configure(<android id>, <ios id>, True|False) "
    void LogConfigureLine(const char* tag) const;

    bool m_enableTestMode = false;
    std::string m_androidGameId;
    std::string m_iosGameId;
    bool m_Configued = false; // set by Configure, never reset
    std::atomic<bool> _VideoIsLoaded{false};
};
