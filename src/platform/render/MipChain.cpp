/*
 * Builds an image's smaller levels by feeding each halved result into the next halving until both
 * sides are 1. An 8x2 image gives 4x1, 2x1 and 1x1. The input is only read, and each level owns
 * its pixels.
 */
#include "platform/render/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace sc::gfx {

MipLevel MipChain::halve(const std::uint8_t* rgba, int width, int height) {
    MipLevel out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    const auto at = [&](int x, int y, int c) {
        return static_cast<unsigned>(rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                           static_cast<std::size_t>(x)) *
                                              4 +
                                          static_cast<std::size_t>(c)]);
    };
    for (int y = 0; y < out.height; ++y) {
        // A side of 1 stays 1: its block is one texel deep on that axis.
        const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
        for (int x = 0; x < out.width; ++x) {
            // At width 5 the output is 2 wide: x = 1 reads columns 2 and 3, and column 4 is left
            // out. At width 1 both are column 0, so that texel counts twice and the average holds.
            const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
            std::uint8_t* texel =
                &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                           static_cast<std::size_t>(x)) *
                          4];
            // Adding 2 rounds to nearest: a sum of 6 gives 2. The largest sum, 1020, still gives
            // 255.
            for (int c = 0; c < 4; ++c)
                texel[c] = static_cast<std::uint8_t>(
                    (at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
        }
    }
    return out;
}

std::vector<MipLevel> MipChain::below(const std::uint8_t* rgba, int width, int height) {
    std::vector<MipLevel> levels;
    while (width > 1 || height > 1) {
        MipLevel next = halve(rgba, width, height);
        width = next.width;
        height = next.height;
        levels.push_back(std::move(next));
        // Taken after the push because `next` has been moved from. It is read before the following
        // push, so the vector's growth cannot disturb it.
        rgba = levels.back().rgba.data();
    }
    return levels;
}

} // namespace sc::gfx
