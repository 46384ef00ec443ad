#pragma once
// Vector helpers of the renderer whose rounding the drawn pictures depend on: the
// renderer normalises by multiplying with the reciprocal length and treats only
// near-zero lengths (below 1e-12) as no direction, unlike `Vec3::normalized`.
#include "platform/math/Mat4.h"
#include "platform/math/Vec3.h"

namespace sc::gfx::math {

inline Vec3 normalize(Vec3 a) {
    float l = a.length();
    return l > 1e-12f ? a * (1.0f / l) : Vec3{0, 0, 0};
}

// View matrix for an eye at `eye` with world-space axes right/up/forward, where the
// world is y-up with the eye looking along its local +z. The final z flip turns that
// into OpenGL's eye space (looking down -z).
inline Mat4 viewFromBasis(Vec3 eye, Vec3 right, Vec3 up, Vec3 forward) {
    Mat4 v;
    v.at(0, 0) = right.x;
    v.at(0, 1) = right.y;
    v.at(0, 2) = right.z;
    v.at(1, 0) = up.x;
    v.at(1, 1) = up.y;
    v.at(1, 2) = up.z;
    v.at(2, 0) = -forward.x;
    v.at(2, 1) = -forward.y;
    v.at(2, 2) = -forward.z;
    v.at(0, 3) = -right.dot(eye);
    v.at(1, 3) = -up.dot(eye);
    v.at(2, 3) = forward.dot(eye);
    return v;
}

} // namespace sc::gfx::math
