#pragma once
// Which interstitial a scene asks the ads manager for. Scenes name the values as below;
// the manager logs the same names.
#include <cstdint>
#include <utility>

#include "platform/core/Codec.h"

namespace Z {

enum class InterstitialAds : std::int32_t {
    Custom = 0, // the manager's alternating network order
    Pelta = 1,
    Admob = 2,
    Startapp = 3,
    AdColony = 4,
    charboost = 5, // Chartboost, falling back to the manager's second order
    AppLovin = 6,
    nil = 7, // no interstitial
};

} // namespace Z

template <> struct sc::EnumNames<Z::InterstitialAds> {
    using E = Z::InterstitialAds;
    static constexpr std::pair<const char*, E> values[] = {
        {"Custom", E::Custom},     {"Pelta", E::Pelta},       {"Admob", E::Admob},
        {"Startapp", E::Startapp}, {"AdColony", E::AdColony}, {"charboost", E::charboost},
        {"AppLovin", E::AppLovin}, {"nil", E::nil},
    };
};
