#pragma once
// A rotation as a unit quaternion (x, y, z, w), identity by default. Only rotating a
// vector is needed here (placing a box's corners); input need not be normalised.
#include "platform/navigation/NavVec3.h"

#include <cmath>

namespace sc {

struct NavQuat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    NavQuat normalized() const {
        const float len = std::sqrt(x * x + y * y + z * z + w * w);
        if (len <= 0.0f) return {};
        return {x / len, y / len, z / len, w / len};
    }
    NavQuat conjugate() const { return {-x, -y, -z, w}; }

    // v' = q v q*, written as v + 2w (u x v) + 2 u x (u x v) with u = (x, y, z).
    NavVec3 rotate(NavVec3 v) const {
        const NavVec3 u{x, y, z};
        const NavVec3 t = NavVec3::cross(u, v) * 2.0f;
        return v + t * w + NavVec3::cross(u, t);
    }
};

} // namespace sc
