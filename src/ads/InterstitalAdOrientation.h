/*
 * Pairs a three-value enum with the table of names that stands for it in text form.
 */
#pragma once
// The interstitial orientation setting of the StartApp adapter.
#include <cstdint>
#include <utility>

#include "platform/core/Codec.h"

namespace Z {

enum class InterstitalAdOrientation : std::int32_t {
    InterstitalAdOrientationPortrait = 0,
    InterstitalAdOrientationLandscape = 1,
    InterstitalAdOrientationAutoRotation = 2,
};

} // namespace Z

template <> struct sc::EnumNames<Z::InterstitalAdOrientation> {
    using E = Z::InterstitalAdOrientation;
    // Nothing derives this table from the enum, so a value added above needs its own row here to
    // have a name.
    static constexpr std::pair<const char*, E> values[] = {
        {"InterstitalAdOrientationPortrait", E::InterstitalAdOrientationPortrait},
        {"InterstitalAdOrientationLandscape", E::InterstitalAdOrientationLandscape},
        {"InterstitalAdOrientationAutoRotation", E::InterstitalAdOrientationAutoRotation},
    };
};
