#pragma once
// How a light casts shadows; scenes name the values "None", "Hard" and "Soft".
#include <utility>

#include "platform/core/Codec.h"

namespace sc {

enum class LightShadows { None, Hard, Soft };

template <> struct EnumNames<LightShadows> {
    static constexpr std::pair<const char*, LightShadows> values[] = {
        {"None", LightShadows::None}, {"Hard", LightShadows::Hard}, {"Soft", LightShadows::Soft}};
};

} // namespace sc
