/*
 * Translates between the key names of driver scripts and Key values through one constant table.
 * Both functions scan that table, so a lookup and the list in an error message cannot disagree.
 */
#include "platform/driver/KeyNames.h"

#include <array>
#include <utility>

namespace sc {

namespace {
// Sized by Key::Count: an extra row fails to compile, while a missing one would leave a null name
// for the loops below to read.
constexpr std::array<std::pair<const char*, Key>, size_t(Key::Count)> names{{
    {"escape", Key::Escape},
    {"up", Key::Up},
    {"down", Key::Down},
    {"left", Key::Left},
    {"right", Key::Right},
    {"w", Key::W},
    {"a", Key::A},
    {"s", Key::S},
    {"d", Key::D},
    {"space", Key::Space},
    {"l", Key::L},
    {"f12", Key::F12},
    {"f3", Key::F3},
    {"return", Key::Return},
}};
} // namespace

std::optional<Key> keyByName(std::string_view name) {
    for (const auto& [n, k] : names)
        if (name == n) return k;
    return std::nullopt;
}

std::string keyNames() {
    std::string out;
    for (const auto& [n, k] : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

} // namespace sc
