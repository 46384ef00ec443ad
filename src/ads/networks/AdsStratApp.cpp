/*
 * Stores a configuration and answers readiness from a flag that two notification methods write.
 * Showing does not consult that flag: ShowAd runs the base step and then LoadAd, and neither
 * method here changes it. The four-argument Configure adds the orientation and hands the rest to
 * the three-argument one.
 */
#include "ads/networks/AdsStratApp.h"

#include "platform/log/Log.h"

namespace Z {

AdsStratApp::AdsStratApp(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode,
                         InterstitalAdOrientation _orientation) {
    AdsLog().info("[AdsStratApp] Constructor with parameters Called ");
    Configure(_idAndroid, _IdIOS, _testMode, _orientation);
}

void AdsStratApp::Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    AdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdsStratApp]");
}

void AdsStratApp::Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode,
                            InterstitalAdOrientation _orientation) {
    // Set before the call below, so anything that call runs already sees the new orientation.
    m_Orientation = _orientation;
    Configure(_idAndroid, _IdIOS, _testMode);
}

void AdsStratApp::Init() { AdsBehaviour::Init(); }

// Splash ads are not shown in this game.
void AdsStratApp::ShowSplashAd() {}

void AdsStratApp::LoadAd() { AdsBehaviour::LoadAd(); }

void AdsStratApp::onReceiveAd() {
    AdsLog().info("[AdsStratApp] onReceiveAd()");
    // Stays true until onFailedToReceiveAd; ShowAd does not use it up.
    m_adisLoaded = true;
}

void AdsStratApp::onFailedToReceiveAd() {
    AdsLog().info("[AdsStratApp] onFailedToReceiveAd()");
    m_adisLoaded = false;
}

void AdsStratApp::ShowAd() {
    AdsBehaviour::ShowAd();
    LoadAd();
}

void AdsStratApp::HideAd() { AdsBehaviour::HideAd(); }

bool AdsStratApp::isAdReady() { return m_adisLoaded; }

// The orientation and three methods are made known by name on top of the base's entries; the
// loaded flag is not among them.
void AdsStratApp::describe(sc::Fields<AdsStratApp>& f) {
    f.inherit<AdsBehaviour>()
        .field("m_Orientation", &AdsStratApp::m_Orientation)
        .method("ShowSplashAd", &AdsStratApp::ShowSplashAd)
        .method("onReceiveAd", &AdsStratApp::onReceiveAd)
        .method("onFailedToReceiveAd", &AdsStratApp::onFailedToReceiveAd);
}

} // namespace Z

template <> void sc::registerType<Z::AdsStratApp>() { sc::addType<Z::AdsStratApp>("Z.AdsStratApp"); }
