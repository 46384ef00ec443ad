#pragma once
// Key names in driver scripts: "escape" (the back key), "up", "down", "left",
// "right", "w", "a", "s", "d", "space", "l", "f12", "return".
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Input.h"

namespace sc {

std::optional<Key> keyByName(std::string_view name);
// Every name, comma-separated (for error messages).
std::string keyNames();

} // namespace sc
