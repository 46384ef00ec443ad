#pragma once
// The play modes held by GameManager; scenes name them by these names.
#include <cstdint>
#include <utility>

#include "platform/core/Codec.h"

namespace Z {

enum class GameMode : int32_t {
    free_mode = 0,
    score_mode = 1,
    night_mode = 2,
    day_mode = 3,
};

} // namespace Z

namespace sc {
template <> struct EnumNames<Z::GameMode> {
    static constexpr std::pair<const char*, Z::GameMode> values[] = {
        {"free_mode", Z::GameMode::free_mode},
        {"score_mode", Z::GameMode::score_mode},
        {"night_mode", Z::GameMode::night_mode},
        {"day_mode", Z::GameMode::day_mode},
    };
};
} // namespace sc
