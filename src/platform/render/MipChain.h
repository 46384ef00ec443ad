#pragma once
// The smaller levels of an RGBA8 image, made on the CPU: each level half the one above
// (rounded down, at least 1), every texel the rounded average of the 2x2 block at twice
// its place in the level above, straight (not premultiplied) alpha as glGenerateMipmap
// averages. An odd side leaves the last row or column above out; a side of 1 stays 1.
//
// Uploading these levels instead of asking GL for them keeps a software rasteriser from
// compiling and keeping a blit program for every image format it is asked to reduce.
#include <cstdint>
#include <vector>

namespace sc::gfx {

struct MipLevel {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes, rows top to bottom
};

class MipChain {
public:
    // Levels 1 and down of a width x height image (`rgba` holds width * height * 4
    // bytes), ending with the 1x1 level; empty for a 1x1 image.
    static std::vector<MipLevel> below(const std::uint8_t* rgba, int width, int height);
    // The level below a width x height image.
    static MipLevel halve(const std::uint8_t* rgba, int width, int height);
};

} // namespace sc::gfx
