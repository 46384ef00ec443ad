/*
 * Builds rotations from an axis and angle, Euler angles or a view direction, then composes, blends
 * and applies them. Products, inverse(), vector rotation and slerp() assume unit length without
 * checking it, while euler() and lookRotation() normalise for themselves. Nothing is shared or
 * modified in place: each operation returns a new value.
 */
#pragma once
// A unit quaternion rotation. Euler angles are in degrees and apply in the order
// z (roll), then x (pitch), then y (yaw), each about the world axes of the previous
// result, the usual order for a y-up game world; `euler()` returns angles in 0..360.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/math/Vec3.h"

namespace sc {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }
    static Quat angleAxis(float degrees, Vec3 axis);
    static Quat fromEuler(Vec3 degrees);
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat slerp(Quat a, Quat b, float t);

    Vec3 euler() const;
    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    // The conjugate, which equals the inverse for unit length only.
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    float dot(Quat o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    // Compares components, so q and -q differ here although they describe the same rotation.
    constexpr bool operator==(const Quat&) const = default;
};

namespace quat_detail {
inline constexpr float kDeg2Rad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

// fmod keeps the sign, so -90 stays -90 and then becomes 270. A tiny negative input would round to
// 360 after the addition; the last test turns that into 0.
inline float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 359.9995f) a = 0.0f;
    return a;
}
} // namespace quat_detail

// Uses the half angle: 90 degrees about y gives (0, 0.7071, 0, 0.7071).
inline Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float h = degrees * quat_detail::kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

inline Quat Quat::fromEuler(Vec3 d) {
    // yaw * pitch * roll: roll is applied first, yaw last.
    return angleAxis(d.y, Vec3::up()) * angleAxis(d.x, Vec3::right()) * angleAxis(d.z, Vec3::forward());
}

// Pitch comes from asin and so lies in -90..90 before wrapping: an input of (120, 0, 0) reads back
// as (60, 180, 180), the same rotation in other angles.
inline Vec3 Quat::euler() const {
    // Inverse of fromEuler for R = Ry * Rx * Rz.
    Quat q = normalized();
    float sinx = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    float ex = std::asin(sinx);
    float ey, ez;
    // Within about 0.8 degrees of straight up or down, yaw and roll turn about the same axis.
    // There (90, 30, 10) reads back as (90, 20, 0).
    if (std::abs(sinx) < 0.9999f) {
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: put all the remaining turn into yaw.
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    }
    return {quat_detail::wrap360(ex * quat_detail::kRad2Deg),
            quat_detail::wrap360(ey * quat_detail::kRad2Deg),
            quat_detail::wrap360(ez * quat_detail::kRad2Deg)};
}

// The Hamilton product: the right operand is applied first, so order matters.
inline Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products, without building a matrix.
inline Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = u.cross(v) * 2.0f;
    return v + t * w + u.cross(t);
}

inline Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to carry a direction; the identity avoids dividing by almost zero.
    if (l < 1e-9f) return {};
    return {x / l, y / l, z / l, w / l};
}

inline Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.sqrLength() < 1e-12f) return {};
    Vec3 r = up.cross(f).normalized();
    // Forward lies along up, so their cross product vanishes; a fixed right axis replaces it.
    if (r.sqrLength() < 1e-12f) r = Vec3::right();
    Vec3 u = f.cross(r);
    // Rotation matrix with columns r, u, f -> quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component known not to be near zero. A half turn about y
    // has trace -1 and m11 = 1, so s is 4 and y is 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

inline Quat Quat::slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = a.dot(b);
    // Negating b keeps its rotation but makes the blend take the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal inputs would divide by a sine close to 0; a renormalised linear blend is
    // accurate enough here.
    if (d > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    // From the identity to a 90 degree turn th is 45 degrees; at t = 0.5 both weights are 0.5412,
    // which gives a 45 degree turn.
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

} // namespace sc
