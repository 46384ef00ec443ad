/*
 * Adds a log tag and a registered type name to the shared rewarded-ad base, which does the
 * storing.
 */
#include "ads/rewarded/AdAdColonyRewarded.h"

#include "platform/log/Log.h"

template <> void sc::registerType<AdAdColonyRewarded>() {
    sc::addType<AdAdColonyRewarded>("AdAdColonyRewarded");
}

AdAdColonyRewarded::AdAdColonyRewarded(const std::string& _idAndroid, const std::string& _IdIOS,
                                       bool _testMode) {
    RewardedLog().info("[AdAdColonyRewarded] Constructor with parameters Called ");
    Configure(_idAndroid, _IdIOS, _testMode);
}

void AdAdColonyRewarded::Configure(const std::string& _idAndroid, const std::string& _IdIOS, bool _testMode) {
    // The base runs first, so the values are stored before the configuration line is written.
    RewardedAdsBehaviour::Configure(_idAndroid, _IdIOS, _testMode);
    LogConfigureLine("[AdAdColonyRewarded]");
}

void AdAdColonyRewarded::describe(sc::Fields<AdAdColonyRewarded>& f) { f.inherit<RewardedAdsBehaviour>(); }
