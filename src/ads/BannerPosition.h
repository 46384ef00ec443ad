#pragma once
// A banner position as scenes may name it. Nothing reads it: the adapters place their
// banners themselves.
#include <cstdint>
#include <utility>

#include "platform/core/Codec.h"

namespace Z {

enum class BannerPosition : std::int32_t { top = 0, bottom = 1 };

} // namespace Z

template <> struct sc::EnumNames<Z::BannerPosition> {
    using E = Z::BannerPosition;
    static constexpr std::pair<const char*, E> values[] = {{"top", E::top}, {"bottom", E::bottom}};
};
