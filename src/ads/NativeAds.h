#pragma once
// What a scene asks the ads manager to do with the small native ad. There is only the
// small one: the medium and large requests show it too. Scenes name the values as below;
// the manager logs the same names.
#include <cstdint>
#include <utility>

#include "platform/core/Codec.h"

namespace Z {

enum class NativeAds : std::int32_t {
    admob_small = 0,
    admob_medium = 1,
    admob_large = 2,
    hide = 3,
};

} // namespace Z

template <> struct sc::EnumNames<Z::NativeAds> {
    using E = Z::NativeAds;
    static constexpr std::pair<const char*, E> values[] = {{"admob_small", E::admob_small},
                                                           {"admob_medium", E::admob_medium},
                                                           {"admob_large", E::admob_large},
                                                           {"hide", E::hide}};
};
