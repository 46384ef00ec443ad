/*
 * Checks the reduced images made for a texture: the sizes of the whole chain, then the averaging
 * done in a single halving step. The chain test uses flat images, so that only sizes and evenness
 * matter, while the averaging test uses small images whose results can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/MipChain.h"

namespace sc::gfx {
namespace {

// Texels with red `v`, green v / 2, blue 0 and alpha 255 - v.
std::vector<std::uint8_t> texels(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    // 100 becomes 100, 50, 0, 155; the distinct channels expose any mix-up between them. An odd
    // value loses its half in green.
    for (int v : values)
        for (int c : {v, v / 2, 0, 255 - v}) out.push_back(static_cast<std::uint8_t>(c));
    return out;
}

TEST(MipChainTest, LevelsHalveDownToOneTexel) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sizes;
    };
    // The sizes leave out the image itself, so 1x1 expects no levels. Each side halves rounding
    // down but stops at 1: 7x3 gives 3x1, then 1x1.
    for (const Case& c :
         {Case{1, 1, {}}, Case{2, 2, {{1, 1}}},
          Case{96, 96, {{48, 48}, {24, 24}, {12, 12}, {6, 6}, {3, 3}, {1, 1}}}, Case{5, 1, {{2, 1}, {1, 1}}},
          Case{1, 4, {{1, 2}, {1, 1}}}, Case{7, 3, {{3, 1}, {1, 1}}}}) {
        const std::vector<std::uint8_t> image(static_cast<std::size_t>(c.width * c.height * 4), 7);
        const std::vector<MipLevel> levels = MipChain::below(image.data(), c.width, c.height);
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << "x" << c.height;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first) << c.width << "x" << c.height << " level " << i + 1;
            EXPECT_EQ(levels[i].height, c.sizes[i].second)
                << c.width << "x" << c.height << " level " << i + 1;
            ASSERT_EQ(levels[i].rgba.size(),
                      static_cast<std::size_t>(levels[i].width * levels[i].height * 4));
            for (std::uint8_t v : levels[i].rgba) ASSERT_EQ(v, 7) << "a flat image stays flat";
        }
    }
}

TEST(MipChainTest, EachTexelAveragesItsBlockPerChannel) {
    // 4x2: two 2x2 blocks, each channel averaged on its own and rounded to nearest.
    const std::vector<std::uint8_t> image = texels({0, 10, 100, 104, //
                                                    20, 30, 102, 106});
    const MipLevel one = MipChain::halve(image.data(), 4, 2);
    ASSERT_EQ(one.width, 2);
    ASSERT_EQ(one.height, 1);
    // Written out because texels() cuts green down: it would give 7 for red 15, while the greens
    // 0, 5, 10 and 15 average 7.5 and round up to 8.
    const std::vector<std::uint8_t> want{15, 8, 0, 240, 103, 52, 0, 152};
    EXPECT_EQ(one.rgba, want) << "red 60/4 and 412/4, green 30/4 and 206/4, alpha 960/4 and 608/4";

    // An odd width leaves its last column out; a side of 1 averages along the other.
    const std::vector<std::uint8_t> row = texels({40, 80, 250});
    // These averages are exact, so texels() can state them: red 40 and 80 give 60, green 20 and 40
    // give 30, alpha 215 and 175 give 195.
    EXPECT_EQ(MipChain::halve(row.data(), 3, 1).rgba, texels({60}));
    const std::vector<std::uint8_t> column = texels({0, 200});
    EXPECT_EQ(MipChain::halve(column.data(), 1, 2).rgba, texels({100}));
}

} // namespace
} // namespace sc::gfx
