/*
 * Requests an AdMob rewarded video and carries its events from the client's worker thread to the
 * main thread. Init fetches the client's video object, subscribes the handlers and sends the
 * request. The handlers touch only atomics and the log: they set the loaded flag or mark a report
 * as pending, and onFrame later turns each mark into a call on the base. ShowVideo reads the
 * loaded flag, so it depends on the loaded event having arrived.
 */
#include "ads/rewarded/AdAdMobRewarded.h"

#include "ads/AdMobRequests.h"
#include "ads/AdsEnumName.h"
#include "platform/adnetworks/AdMobRequest.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/log/Log.h"

template <> void sc::registerType<AdAdMobRewarded>() { sc::addType<AdAdMobRewarded>("AdAdMobRewarded"); }

AdAdMobRewarded::AdAdMobRewarded(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    RewardedLog().info("[AdAdMobRewarded] Constructor with parameters Called ");
    Configure(_idAndroid, _IdIOS, _testMode);
}

// The handlers capture a bare this, so they have to be gone before the members they write to.
// onDestroy clears them as well; this call covers an adapter destroyed without that step.
AdAdMobRewarded::~AdAdMobRewarded() { handlers_.clear(); }

void AdAdMobRewarded::onDestroy() { handlers_.clear(); }

void AdAdMobRewarded::Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    RewardedAdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdAdMobRewarded]");
}

void AdAdMobRewarded::Init() {
    // Must come first, because the request below uses this pointer for both the events and the
    // load call.
    _RewardBasedVideoAd = sc::AdNetworksService::current().adMob().rewardedVideo();
    requestVideoInterstitial();
    RewardedAdsBehaviour::Init();
}

void AdAdMobRewarded::requestVideoInterstitial() {
    // Fetched once here and captured by reference, so the worker-thread handlers use this log and
    // do not call RewardedLog themselves.
    sc::Log& log = RewardedLog();
    log.info("[AdAdMobRewarded]-> requestVideoInterstitial ()-ID:" + m_androidGameId);
    sc::AdMobRequest::Builder builder;
    builder.addTestDevice(sc::AdMobRequest::simulatorId)
        .addTestDevice(sc::AdMobRequest::simulatorId)
        .addKeyword("pelta");
    for (const char* device : Z::AdMobRequests::TestDevices) builder.addTestDevice(device);
    builder.addKeyword("pelta");

    // Subscribed before the load call goes out: the client may answer on its worker before
    // loadAd has returned, and a loaded event heard by nobody leaves the video unshown. A
    // repeated configuration takes the earlier handlers back first, so each event reaches
    // this adapter once.
    handlers_.clear();
    sc::AdMobEvents& events = _RewardBasedVideoAd->events();
    std::shared_ptr<const void> owner = _RewardBasedVideoAd;
    handlers_.add(
        events.loaded, [this, &log] { HandleAdLoaded(log); }, owner);
    handlers_.add(
        events.failedToLoad, [this, &log](std::string error) { HandleAdFailedToLoad(log, error); }, owner);
    handlers_.add(
        events.opening, [this, &log] { HandleAdOpened(log); }, owner);
    // Raised only for a video watched to its end, just before closed.
    handlers_.add(
        events.rewarded, [this, &log](sc::AdMobReward) { HandleAdRewarded(log); }, owner);
    handlers_.add(
        events.closed, [this, &log] { HandleAdClosed(log); }, owner);
    handlers_.add(
        events.leftApplication, [this, &log] { HandleAdLeftApplication(log); }, owner);

    _RewardBasedVideoAd->loadAd(builder.build(), m_androidGameId);
}

void AdAdMobRewarded::ShowVideo() {
    RewardedLog().info(std::string("[AdAdMobRewarded]-> ShowVideo () - VideoIsLoaded: ") +
                       Z::AdsFlagText(_VideoIsLoaded));
    // In this file the flag turns true only in HandleAdLoaded, which is subscribed after Init has
    // stored the video object, so the pointer is set by the time it is used here.
    if (_VideoIsLoaded) _RewardBasedVideoAd->show();
}

void AdAdMobRewarded::HandleAdLoaded(sc::Log& log) {
    log.info("[AdAdMobRewarded]-> HandleAdLoaded event received.");
    // The field itself, not the property: the manager gets no loaded report.
    _VideoIsLoaded = true;
}

void AdAdMobRewarded::HandleAdFailedToLoad(sc::Log& log, const std::string& error) {
    log.info("[AdAdMobRewarded]-> HandleAdFailedToLoad event received." + error);
    // Only marked, since this runs on the worker; VideoFailedPlaying follows from onFrame.
    failedPending_ = true;
    _VideoIsLoaded = false;
}

void AdAdMobRewarded::HandleAdOpened(sc::Log& log) {
    log.info("[AdAdMobRewarded]-> HandleAdOpened event received.");
    startedPending_ = true;
}

void AdAdMobRewarded::HandleAdRewarded(sc::Log& log) {
    log.info("[AdAdMobRewarded]-> HandleAdRewarded event received.");
    finishedPending_ = true;
}

void AdAdMobRewarded::HandleAdClosing() {
    RewardedLog().info("[AdAdMobRewarded]-> HandleAdClosing event received.");
    finishedPending_ = true;
}

// Closing marks no report. Whether the video counts as finished was settled by the rewarded event
// before it, so a video closed early only loses its loaded flag.
void AdAdMobRewarded::HandleAdClosed(sc::Log& log) {
    log.info("[AdAdMobRewarded]-> HandleAdClosed event received.");
    _VideoIsLoaded = false;
}

void AdAdMobRewarded::HandleAdLeftApplication(sc::Log& log) {
    log.info("[AdAdMobRewarded]-> HandleAdLeftApplication event received.");
    skippedPending_ = true;
    _VideoIsLoaded = false;
}

// Each exchange reads and clears its mark in one atomic step; with a separate read and write, a
// mark set by the worker in between would be lost. If opening and reward both arrive before a
// frame, that frame calls VideoStartedPlaying and then VideoFinishedPlaying. Two marks of the same
// kind before a frame give one call, and a mark set after its line has run waits for the next
// frame.
void AdAdMobRewarded::onFrame() {
    if (startedPending_.exchange(false)) VideoStartedPlaying();
    if (finishedPending_.exchange(false)) VideoFinishedPlaying();
    if (skippedPending_.exchange(false)) VideoSkipped();
    if (failedPending_.exchange(false)) VideoFailedPlaying();
}

void AdAdMobRewarded::describe(sc::Fields<AdAdMobRewarded>& f) {
    f.inherit<RewardedAdsBehaviour>().method("HandleAdClosing", &AdAdMobRewarded::HandleAdClosing);
}
