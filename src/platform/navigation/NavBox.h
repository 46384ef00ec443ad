#pragma once
// A solid oriented box handed to the mesh builder. Unlike a triangle soup its inside
// counts as solid, so no floor is found under or inside it (the ground under a
// building). An upright box (one axis vertical: the ground, buildings, kiosks) is
// filled column by column; a tilted one (a ramp) is rasterised by its faces and then
// cleared inside.
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sc {

struct NavBox {
    Vec3 center;
    Vec3 halfExtents;
    Quat rotation; // normalised

    Vec3 corner(int i) const {
        const Vec3 local{(i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                         (i & 4) ? halfExtents.z : -halfExtents.z};
        return center + rotation * local;
    }

    // Strictly inside (on a face counts as outside).
    bool contains(Vec3 p) const {
        const Vec3 l = rotation.inverse() * (p - center);
        return std::abs(l.x) < halfExtents.x && std::abs(l.y) < halfExtents.y &&
               std::abs(l.z) < halfExtents.z;
    }

    // A box with one axis pointing straight up or down is a prism on its footprint.
    // Then gives its bottom and top heights, the footprint's centre (x, z), its two
    // horizontal axes and their half sizes.
    struct Footprint {
        float bottom, top;
        Vec3 center, u, v;
        float hu, hv;
    };
    bool upright(Footprint& f) const {
        const Vec3 axes[3] = {rotation * Vec3{1, 0, 0}, rotation * Vec3{0, 1, 0}, rotation * Vec3{0, 0, 1}};
        const float half[3] = {halfExtents.x, halfExtents.y, halfExtents.z};
        for (int i = 0; i < 3; ++i) {
            if (std::abs(axes[i].y) < 1.0f - 1e-5f) continue;
            const int a = (i + 1) % 3, b = (i + 2) % 3;
            f = {center.y - half[i],
                 center.y + half[i],
                 center,
                 {axes[a].x, 0, axes[a].z},
                 {axes[b].x, 0, axes[b].z},
                 half[a],
                 half[b]};
            return true;
        }
        return false;
    }

    void bounds(Vec3& lo, Vec3& hi) const {
        lo = hi = corner(0);
        for (int i = 1; i < 8; ++i) {
            const Vec3 c = corner(i);
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
        }
    }
};

} // namespace sc
