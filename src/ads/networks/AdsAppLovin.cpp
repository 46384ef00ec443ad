#include "ads/networks/AdsAppLovin.h"

#include "ads/AdsEnumName.h"
#include "ads/networks/AdsAppLovinBanner.h"
#include "ads/networks/AdsAppLovinInterstitial.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"

namespace Z {

void AdsAppLovin::Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    AdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdAppLovin]");
}

void AdsAppLovin::Init() {
    AdsBehaviour::Init();
    AdsLog().info("[AdAppLovin] Init ()");
    sc::AppLovinClient& client = sc::AdNetworksService::current().appLovin();
    client.setSdkKey(m_androidGameId);
    client.initializeSdk();
    client.preloadInterstitial();
    client.setTestAdsEnabled(AdsFlagText(m_enableTestMode));
    // The client names its receiver by the object's text form; the texts reach this
    // component through its handle, so they stop when it is gone.
    if (!receiver_.empty()) client.unbindReceiver(receiver_);
    receiver_ = object().textForm();
    client.setEventReceiver(receiver_);
    sc::Ref<AdsAppLovin> self(this);
    client.bindReceiver(receiver_, [self](const std::string& ev) {
        if (AdsAppLovin* a = self.get()) a->onAppLovinEventReceived(ev);
    });
}

void AdsAppLovin::onDestroy() {
    if (!receiver_.empty()) sc::AdNetworksService::current().appLovin().unbindReceiver(receiver_);
}

void AdsAppLovin::ConfigureListener(sc::Ref<AdsAppLovinBanner> m_banner,
                                    sc::Ref<AdsAppLovinInterstitial> m_interstitial) {
    SetBannerLisntener(m_banner);
    SetInterstitialLisntener(m_interstitial);
}

void AdsAppLovin::SetBannerLisntener(sc::Ref<AdsAppLovinBanner> m_object) {
    if (m_object) _banner = m_object;
}

void AdsAppLovin::SetInterstitialLisntener(sc::Ref<AdsAppLovinInterstitial> m_object) {
    if (m_object) _interstitial = m_object;
}

void AdsAppLovin::onAppLovinEventReceived(const std::string& ev) {
    auto has = [&ev](const char* text) { return ev.find(text) != std::string::npos; };
    if (has("DISPLAYEDINTER")) return;
    if (has("HIDDENINTER")) {
        sc::AdNetworksService::current().appLovin().preloadInterstitial();
        return;
    }
    // "LOADEDINTER", "LOADINTERFAILED" and anything else: nothing (no retry).
}

void AdsAppLovin::describe(sc::Fields<AdsAppLovin>& f) {
    // The client delivers its texts to a receiver named by object and method, so the
    // receiving method is registered like any bindable one.
    f.inherit<AdsBehaviour>()
        .field("_banner", &AdsAppLovin::_banner)
        .field("_interstitial", &AdsAppLovin::_interstitial)
        .method("onAppLovinEventReceived", &AdsAppLovin::onAppLovinEventReceived);
}

} // namespace Z

template <> void sc::registerType<Z::AdsAppLovin>() { sc::addType<Z::AdsAppLovin>("Z.AdsAppLovin"); }
