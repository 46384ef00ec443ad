#pragma once
// Small rotation helpers for posing the rig.
#include <cmath>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sc::rig {

// The shortest rotation turning direction `from` into direction `to` (any lengths).
inline Quat rotationBetween(Vec3 from, Vec3 to) {
    const Vec3 a = from.normalized();
    const Vec3 b = to.normalized();
    if (a.sqrLength() == 0.0f || b.sqrLength() == 0.0f) return Quat::identity();
    const float d = a.dot(b);
    if (d < -0.999999f) {
        // Opposite: half a turn about any axis perpendicular to a.
        Vec3 axis = Vec3::right().cross(a);
        if (axis.sqrLength() < 1e-6f) axis = Vec3::up().cross(a);
        return Quat::angleAxis(180.0f, axis);
    }
    const Vec3 c = a.cross(b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

// Tilts a bone that hangs down (local -y) towards +z by `degrees` (negative: towards -z).
inline Quat tiltForward(float degrees) { return Quat::angleAxis(-degrees, Vec3::right()); }

// The angle between two directions, in degrees.
inline float angleBetween(Vec3 a, Vec3 b) {
    const float la = a.length(), lb = b.length();
    if (la == 0.0f || lb == 0.0f) return 0.0f;
    float c = a.dot(b) / (la * lb);
    c = c > 1.0f ? 1.0f : (c < -1.0f ? -1.0f : c);
    return std::acos(c) * 57.29577951f;
}

} // namespace sc::rig
