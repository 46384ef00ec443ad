/*
 * Turns the adapter's load and show calls into Chartboost client calls for one fixed location.
 * LoadAd only sends a request; the answer comes back later as a client event, and a handler turns
 * it into _adLoaded. isAdReady and ShowAd read that flag alone and do not ask the client. The
 * handlers are bound in onActivate and dropped in onDeactivate, so an answer that arrives while
 * the component is inactive does not change the flag.
 */
#include "ads/networks/AdsChartboost.h"

#include "ads/ZSettings.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/log/Log.h"

namespace Z {

namespace {
// Looked up on each call, so the adapter holds no reference that could outlast a change of the
// current service.
sc::ChartboostClient& client() { return sc::AdNetworksService::current().chartboost(); }
} // namespace

AdsChartboost::AdsChartboost(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    AdsLog().info("[AdsChartboost] Constructor with parameters Called ");
    Configure(_idAndroid, _IdIOS, _testMode);
}

void AdsChartboost::Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    AdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdsChartboost]");
}

// Goes through the virtual three-argument overload, so the base storing and the configuration line
// happen on this path too.
void AdsChartboost::Configure(bool _testMode) { Configure("", "", _testMode); }

void AdsChartboost::Init() {
    AdsBehaviour::Init();
    const ZSettings& settings = ZSettings::Instance();
    const std::string& id = settings.Chartboost_Id();
    AdsLog().info("Initialize AdsChartboost Ads using Game ID " + id + " with Test Mode " +
                  (m_enableTestMode ? "enabled" : "disabled") + ".");
    AdsLog().info("Chartboost ID: " + id);
    // The test flag ends in the log line above; the client is created from the id and signature
    // alone.
    client().create(id, settings.Chartboost_Signature());
}

void AdsChartboost::LoadAd() {
    AdsBehaviour::LoadAd();
    // Nothing is known yet when this returns. The flag changes only when didCacheInterstitial or
    // didFailToLoadInterstitial arrives, so isAdReady keeps its previous value until then.
    client().cacheInterstitial(Location);
}

void AdsChartboost::ShowAd() {
    AdsBehaviour::ShowAd();
    // Without a cached interstitial the client is not called, and this method adds no log line of
    // its own to say so.
    if (_adLoaded) client().showInterstitial(Location);
}

void AdsChartboost::HideAd() { AdsBehaviour::HideAd(); }

bool AdsChartboost::isAdReady() { return _adLoaded; }

void AdsChartboost::onActivate() {
    sc::ChartboostDelegate& d = client().delegate();
    // The handlers run inside the hub's tick on the main thread; they reach the adapter
    // through its handle, so one that outlives the component does nothing.
    sc::Ref<AdsChartboost> self(this);
    // Builds a subscriber in two steps: the outer lambda takes a member function, the inner one
    // takes whatever arguments the event carries. For didCompleteRewardedVideo the inner pack is a
    // string and an int, and the call becomes c->didCompleteRewardedVideo(location, reward). One
    // helper therefore fits handlers with no, one or two parameters, and a handler whose
    // parameters do not match its event fails to compile.
    auto bind = [self](auto handler) {
        return [self, handler](auto... args) {
            if (AdsChartboost* c = self.get()) (c->*handler)(args...);
        };
    };
    handlers_.add(d.didFailToLoadInterstitial, bind(&AdsChartboost::didFailToLoadInterstitial));
    handlers_.add(d.didDismissInterstitial, bind(&AdsChartboost::didDismissInterstitial));
    handlers_.add(d.didCloseInterstitial, bind(&AdsChartboost::didCloseInterstitial));
    handlers_.add(d.didClickInterstitial, bind(&AdsChartboost::didClickInterstitial));
    handlers_.add(d.didCacheInterstitial, bind(&AdsChartboost::didCacheInterstitial));
    handlers_.add(d.didDisplayInterstitial, bind(&AdsChartboost::didDisplayInterstitial));
    handlers_.add(d.didFailToRecordClick, bind(&AdsChartboost::didFailToRecordClick));
    handlers_.add(d.didFailToLoadRewardedVideo, bind(&AdsChartboost::didFailToLoadRewardedVideo));
    handlers_.add(d.didDismissRewardedVideo, bind(&AdsChartboost::didDismissRewardedVideo));
    handlers_.add(d.didCloseRewardedVideo, bind(&AdsChartboost::didCloseRewardedVideo));
    handlers_.add(d.didClickRewardedVideo, bind(&AdsChartboost::didClickRewardedVideo));
    handlers_.add(d.didCacheRewardedVideo, bind(&AdsChartboost::didCacheRewardedVideo));
    handlers_.add(d.didCompleteRewardedVideo, bind(&AdsChartboost::didCompleteRewardedVideo));
    handlers_.add(d.didDisplayRewardedVideo, bind(&AdsChartboost::didDisplayRewardedVideo));
    handlers_.add(d.didCacheInPlay, bind(&AdsChartboost::didCacheInPlay));
    handlers_.add(d.didFailToLoadInPlay, bind(&AdsChartboost::didFailToLoadInPlay));
    handlers_.add(d.didPauseClickForConfirmation, bind(&AdsChartboost::didPauseClickForConfirmation));
    handlers_.add(d.willDisplayVideo, bind(&AdsChartboost::willDisplayVideo));
}

// The handle check in bind only covers a component that is gone; one that is inactive but alive
// would still receive events. Clearing here stops that, and keeps a later onActivate from adding a
// second set that would handle each event twice.
void AdsChartboost::onDeactivate() { handlers_.clear(); }

// Called with "didCacheInterstitial" and "Default", it writes "Chartboost.didCacheInterstitial --
// Default".
void AdsChartboost::LogStandard(const char* handler, const std::string& location) const {
    AdsLog().info(std::string("Chartboost.") + handler + " -- " + location);
}

void AdsChartboost::didFailToLoadInterstitial(std::string location, std::string error) {
    // Written out because LogStandard has no place for the error. The error follows the word
    // directly: location "Default" and error "X" end the line with "-- Default ErrorX".
    AdsLog().info(std::string("Chartboost.") + "didFailToLoadInterstitial" + " -- " + location + " Error" +
                  error);
    // A failed request also clears a flag set by an earlier cached one, so the flag follows the
    // latest answer. The location is logged but not compared.
    _adLoaded = false;
}

void AdsChartboost::didDismissInterstitial(std::string location) {
    LogStandard("didDismissInterstitial", location);
}
void AdsChartboost::didCloseInterstitial(std::string location) {
    LogStandard("didCloseInterstitial", location);
}
void AdsChartboost::didClickInterstitial(std::string location) {
    LogStandard("didClickInterstitial", location);
}

void AdsChartboost::didCacheInterstitial(std::string location) {
    LogStandard("didCacheInterstitial", location);
    // From here on isAdReady returns true and ShowAd reaches the client.
    _adLoaded = true;
}

void AdsChartboost::didDisplayInterstitial(std::string location) {
    LogStandard("didDisplayInterstitial", location);
}

// Rewarded video and in-play ads are not used with Chartboost: these only listen.
void AdsChartboost::didFailToRecordClick(std::string, std::string) {}
void AdsChartboost::didFailToLoadRewardedVideo(std::string, std::string) {}
void AdsChartboost::didDismissRewardedVideo(std::string) {}
void AdsChartboost::didCloseRewardedVideo(std::string) {}
void AdsChartboost::didClickRewardedVideo(std::string) {}
void AdsChartboost::didCacheRewardedVideo(std::string) {}
void AdsChartboost::didCompleteRewardedVideo(std::string, int) {} // pays nothing
// The one rewarded-video handler among the bound ones that logs; it leaves _adLoaded alone, since
// that flag stands for interstitials only.
void AdsChartboost::didDisplayRewardedVideo(std::string location) {
    LogStandard("didDisplayRewardedVideo", location);
}
void AdsChartboost::didCacheInPlay(std::string) {}
void AdsChartboost::didFailToLoadInPlay(std::string, std::string) {}
void AdsChartboost::didPauseClickForConfirmation() {}
void AdsChartboost::willDisplayVideo(std::string) {}

void AdsChartboost::shouldDisplayInterstitial(std::string location, bool) {
    LogStandard("shouldDisplayInterstitial", location);
}

// Hands the caller's value back unchanged, so it adds a log line but takes no decision.
bool AdsChartboost::shouldDisplayRewardedVideo(std::string location, bool _val) {
    LogStandard("shouldDisplayRewardedVideo", location);
    return _val;
}

void AdsChartboost::didInitialize(bool) {}

void AdsChartboost::didCompleteAppStoreSheetFlow() {}

void AdsChartboost::setShouldPauseClickForConfirmation(bool) {}

void AdsChartboost::didPassAgeGate(bool) {}

void AdsChartboost::describe(sc::Fields<AdsChartboost>& f) { f.inherit<AdsBehaviour>(); }

} // namespace Z

// Registered with the namespace in the name. The specialization stands outside Z because C++
// allows it only in a namespace that encloses sc, and Z does not.
template <> void sc::registerType<Z::AdsChartboost>() { sc::addType<Z::AdsChartboost>("Z.AdsChartboost"); }
