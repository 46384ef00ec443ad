#pragma once
// One preference entry's value: the three types the store keeps.
#include <string>
#include <variant>

namespace sc {

using PreferenceValue = std::variant<int, float, std::string>;

} // namespace sc
