#pragma once
// What every ads test run shares: the quiet log of every test (testsupport), and
// network settings where every network and format behaves the same.
#include "platform/adnetworks/AdNetworkSettings.h"
#include "testsupport/QuietLog.h"

namespace adtest {

using testsupport::QuietLog;

// Every network and format fills (at `fillRate`) after `latency` real seconds; shows
// last `show` seconds and end finished.
inline sc::AdNetworkSettings Uniform(double fillRate = 1.0, double latency = 0.5, double show = 2.0) {
    sc::AdNetworkSettings settings;
    for (const auto& [network, formats] : sc::AdNetworkSettings::layout())
        for (const auto& f : formats)
            settings.set(
                network, f,
                {.fillRate = fillRate, .latencySeconds = latency, .error = "NoFill", .showSeconds = show});
    return settings;
}

} // namespace adtest
