#pragma once
// A run with a temporary preference store and the simulated ad networks, in which the ads
// manager is made on demand; helpers to drive headless frames by the run's (virtual) real
// time and to read the captured log and the networks' state. Each fixture is a fresh run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../AdTestKit.h"
#include "ads/AdsManager.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace adsmanagertest {

using adtest::QuietLog;
using adtest::Uniform;

// Nothing ever fills.
inline sc::AdNetworkSettings NoFill() { return Uniform(0.0); }

struct ManagerFixture {
    QuietLog log;
    sc::Run run;
    sc::AdNetworks& hub;

    explicit ManagerFixture(const sc::AdNetworkSettings& settings = Uniform(),
                            const std::function<void(sc::PreferenceStore&)>& stored = {},
                            sc::RunConfig config = {})
        : run(log, config),
          hub(run.addService(std::make_unique<sc::AdNetworksService>(run, settings)).networks()) {
        run.setPreferences(sc::PreferenceStore::openTemporary(log));
        if (stored) stored(run.prefs());
    }

    // Made (and its Init run) on the first call.
    Z::AdsManager& manager() { return *Z::AdsManager::Instance(); }
    template <class T> T& adapter() {
        T* found = manager().object().getComponent<T>();
        if (!found) throw std::runtime_error("the ads manager's object has no such adapter");
        return *found;
    }

    double now() const { return run.time().realtimeSinceStartup; }
    // Headless frames until the run's real time has reached `t`.
    void runUntil(double t) {
        while (now() < t - 1e-9) run.frame();
    }
    void runFor(double seconds) { runUntil(now() + seconds); }

    std::vector<std::string> lines() const { return log.capturedTexts(); }
    size_t count(const std::string& text) const { return log.count(text); }
    size_t mark() const { return lines().size(); }
    std::vector<std::string> linesFrom(size_t from) const {
        auto all = lines();
        return {all.begin() + long(std::min(from, all.size())), all.end()};
    }
    size_t countFrom(size_t from, const std::string& text) const {
        auto l = linesFrom(from);
        return size_t(std::count(l.begin(), l.end(), text));
    }

    nlohmann::json state(const char* network) const { return hub.stateJson()[network]; }
    bool adMobBannerVisible() const { return state("AdMob")["banners"][0]["visible"].get<bool>(); }
    bool adMobNativeVisible() const { return state("AdMob")["natives"][0]["visible"].get<bool>(); }
    bool appLovinBannerShown() const { return state("AppLovin")["banner"]["shown"].get<bool>(); }
    bool peltaShowing() const { return !state("Pelta")["showing"].is_null(); }
    bool chartboostShowing() const { return !state("Chartboost")["showing"].is_null(); }
    bool adMobInterstitialShowing() const {
        return state("AdMob")["interstitials"][0]["showing"].get<bool>();
    }
    bool appLovinInterstitialShowing() const {
        return state("AppLovin")["interstitial"]["showing"].get<bool>();
    }
    int chartboostRequests() const { return state("Chartboost")["interstitials"]["Default"]["requests"]; }
};

// `needles` appear in `haystack` in this order (other lines may come between).
inline ::testing::AssertionResult InOrder(const std::vector<std::string>& haystack,
                                          const std::vector<std::string>& needles) {
    auto it = haystack.begin();
    for (const auto& n : needles) {
        it = std::find(it, haystack.end(), n);
        if (it == haystack.end())
            return ::testing::AssertionFailure() << "missing, or out of order: \"" << n << "\"";
        ++it;
    }
    return ::testing::AssertionSuccess();
}

} // namespace adsmanagertest
