#pragma once
// A path of a file under content/ ("sprites/coin.png"), as scenes name assets.
// Decoding refuses absolute paths and ".." so an asset never leaves content/.
#include <cstddef>
#include <string>

namespace sc {

struct AssetPath {
    // Asset files (sprites) larger than this are refused unread.
    static constexpr size_t kMaxBytes = size_t(16) << 20;

    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
    // True for a relative path without "..", "." parts or backslashes.
    static bool isSafe(const std::string& p);
};

} // namespace sc
