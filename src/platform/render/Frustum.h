#pragma once
// The six planes of a clip volume (a camera's frustum or a light's box), taken from a
// view-projection matrix, for testing bounding spheres against it. Planes point inwards
// and are normalised, so a plane's value at a point is its distance in world units.
#include <array>

#include "platform/math/Mat4.h"

namespace sc::gfx {

class Frustum {
public:
    Frustum() = default;
    explicit Frustum(const Mat4& viewProjection) {
        // Gribb and Hartmann: each plane is the fourth row plus or minus one of the others.
        for (int i = 0; i < 6; ++i) {
            const int row = i / 2;
            const float sign = i % 2 == 0 ? 1.0f : -1.0f;
            Plane& p = planes_[static_cast<std::size_t>(i)];
            p.n = {viewProjection.at(3, 0) + sign * viewProjection.at(row, 0),
                   viewProjection.at(3, 1) + sign * viewProjection.at(row, 1),
                   viewProjection.at(3, 2) + sign * viewProjection.at(row, 2)};
            p.d = viewProjection.at(3, 3) + sign * viewProjection.at(row, 3);
            const float l = p.n.length();
            if (l > 0) {
                p.n = p.n * (1.0f / l);
                p.d /= l;
            }
        }
    }

    // False only when the sphere lies wholly outside one of the planes.
    bool touches(Vec3 centre, float radius) const {
        for (const Plane& p : planes_)
            if (p.n.dot(centre) + p.d < -radius) return false;
        return true;
    }

private:
    struct Plane {
        Vec3 n{};
        float d = 1e30f; // a default frustum takes everything in
    };
    std::array<Plane, 6> planes_{};
};

} // namespace sc::gfx
