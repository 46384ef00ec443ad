#pragma once
// Helpers for the clients' screen signatures (AdNetworks::screenSignature): each piece goes
// in with its length first, so two different states never write the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace sc::adsig {

inline void add(std::string& out, std::string_view text) {
    const auto n = static_cast<std::uint32_t>(text.size());
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
    out.append(text);
}

inline void add(std::string& out, bool flag) { out.push_back(flag ? '1' : '0'); }

inline void add(std::string& out, int number) {
    out.append(reinterpret_cast<const char*>(&number), sizeof number);
}

} // namespace sc::adsig
