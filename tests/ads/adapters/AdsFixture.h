#pragma once
// A run with the simulated ad networks, the ads manager's object to add adapters to, and
// helpers to drive frames and read the captured log. Each AdsFixture is a fresh run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "../AdTestKit.h"
#include "platform/adnetworks/AdNetworksService.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Value.h"
#include "platform/core/ValueResolver.h"
#include "platform/log/Log.h"

namespace adtest {

struct AdsFixture {
    QuietLog log;
    sc::Run run;
    sc::AdNetworks& hub;
    sc::SceneObject& manager;

    explicit AdsFixture(const sc::AdNetworkSettings& settings = Uniform(), sc::RunConfig config = {})
        : run(log, config),
          hub(run.addService(std::make_unique<sc::AdNetworksService>(run, settings)).networks()),
          manager(run.world().createObject("AdsManager")) {}

    template <class T> T& add() { return manager.addComponent<T>(); }

    // Headless frames of 1/60 s for `seconds` of the run's (virtual) real time.
    void runFor(double seconds) {
        const int frames = int(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) run.frame();
    }

    std::vector<std::string> lines() const { return log.capturedTexts(); }
    size_t count(const std::string& text) const { return log.count(text); }
    // Captured lines from index `from` on.
    std::vector<std::string> linesFrom(size_t from) const {
        auto all = lines();
        return {all.begin() + long(std::min(from, all.size())), all.end()};
    }
    size_t mark() const { return lines().size(); }

    nlohmann::json adMob() const { return hub.stateJson()["AdMob"]; }
    nlohmann::json state(const char* network) const { return hub.stateJson()[network]; }

    void force(const char* network, const char* format, const char* event) {
        ASSERT_EQ(hub.forceEvent(network, format, event), "");
    }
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

// Calls a registered method of `target` by name with one string argument, as the driver or
// a client that names its receiver does.
inline void CallByName(sc::Component& target, const std::string& method, const std::string& argument) {
    struct NoRefs : sc::ValueResolver {
        sc::Ref<sc::SceneObject> resolveObject(std::string_view) override { return {}; }
    } resolver;
    sc::JsonDocument doc;
    ASSERT_TRUE(doc.parse("[" + sc::jsonQuote(argument) + "]")) << doc.error();
    for (const auto& m : target.type().methods) {
        if (m.name != method) continue;
        sc::Value arg = doc.root().at(0);
        std::function<void()> call;
        ASSERT_EQ(m.bind(target, std::span<const sc::Value>(&arg, 1), resolver, call), "");
        call();
        return;
    }
    FAIL() << "no method " << method << " on " << target.type().fullName;
}

} // namespace adtest
