#pragma once
// AdsBehaviour: the component base of every interstitial, banner and small native ad
// adapter. It holds the configuration the ads manager hands over (the network's Android
// identifier, the iOS one, which is only stored, and the test flag) and gives each request
// a working default that only logs (isAdReady answers true).
//
// Configure stores the three values, marks the adapter configured and runs Init, the
// adapter's own set-up. Adapters follow these rules: their Configure does what the base
// does and then logs "<tag> Configure(<android id>, <ios id>, True|False) "; their Init
// first runs the base Init; their LoadAd, ShowAd and HideAd first run the base operation
// (for its log line). Rewarded video has a base of its own, not this one.
//
// All of it runs on the main thread, except what an adapter's header says otherwise.
#include <string>

#include "ads/IAds.h"
#include "platform/core/Component.h"
#include "platform/core/Fields.h"

namespace sc {
class Log;
}

namespace Z {

class AdsBehaviour : public sc::Component, public IAds {
public:
    // When true the base operations write their log lines. Nothing in the game changes it.
    bool _logEnabled = true;

    virtual void Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode);

    void LoadAd() override;
    void ShowAd() override;
    void HideAd() override;
    bool isAdReady() override;

    bool IsConfigured() const { return m_Configued; }
    bool TestMode() const { return m_enableTestMode; }
    const std::string& AndroidGameId() const { return m_androidGameId; }
    const std::string& IosGameId() const { return m_iosGameId; }

    // Fields and the bindable requests, inherited by every adapter's description.
    static void describe(sc::Fields<AdsBehaviour>& f);

protected:
    // Adding an adapter to a scene object runs this: it logs "[AdsBehaviour] Constructor Called ".
    AdsBehaviour();
    // Not used by the game (adapters are added as components, then configured). Being a
    // base constructor, the Configure it runs is this class's own, not an override.
    AdsBehaviour(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode);

    // Reached only through Configure.
    virtual void Init();

    // The run's log (main thread).
    sc::Log& AdsLog() const;
    // "<tag> Configure(<android id>, <ios id>, True|False) "
    void LogConfigureLine(const char* tag) const;

    bool m_enableTestMode = false;
    std::string m_androidGameId;
    std::string m_iosGameId;
    bool m_Configued = false; // set by Configure, never reset
};

} // namespace Z
