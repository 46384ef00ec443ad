#pragma once
// What a scene asks the ads manager to do with the banner. Scenes name the values as
// below; the manager logs the same names.
#include <cstdint>
#include <utility>

#include "platform/core/Codec.h"

namespace Z {

enum class BannerAds : std::int32_t {
    Admob = 0,    // show the banner
    Startapp = 1, // nothing
    Custom = 2,   // hide the banner
    hideBanner = 3,
};

} // namespace Z

template <> struct sc::EnumNames<Z::BannerAds> {
    using E = Z::BannerAds;
    static constexpr std::pair<const char*, E> values[] = {
        {"Admob", E::Admob}, {"Startapp", E::Startapp}, {"Custom", E::Custom}, {"hideBanner", E::hideBanner}};
};
