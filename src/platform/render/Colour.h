#pragma once
// RGBA colour with components in 0..1, as scenes and materials store them.
namespace sc::gfx {

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
};

} // namespace sc::gfx
