#pragma once
// The name of an ad request value as the ads code logs it: the declared name, or the
// number in decimal for a value outside the enumeration.
#include <cstdint>
#include <string>

#include "platform/core/Codec.h"

namespace Z {

template <class E> std::string AdsEnumName(E value) {
    for (const auto& [name, v] : sc::EnumNames<E>::values)
        if (v == value) return name;
    return std::to_string(static_cast<std::int64_t>(value));
}

// "True" or "False", as flags are printed in the ads log lines.
inline const char* AdsFlagText(bool flag) { return flag ? "True" : "False"; }

} // namespace Z
