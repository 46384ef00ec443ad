/*
 * The network's name is hashed and XORed into the seed, which gives each name its own repeatable
 * engine state.
 */
#include "platform/adnetworks/AdNetworkRandom.h"

namespace sc {

namespace {
std::uint64_t nameHash(std::string_view name) {
    std::uint64_t h = 14695981039346656037ull; // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
} // namespace

AdNetworkRandom::AdNetworkRandom(std::uint64_t seed, std::string_view network)
    : engine_(seed ^ nameHash(network)) {}

// Dropping 11 of 64 bits leaves 53, which a double holds exactly, so the largest result is 1 -
// 2^-53.
double AdNetworkRandom::uniform() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

} // namespace sc
