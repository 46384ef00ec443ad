#pragma once
// A point or direction for the navigation layer, in world units (metres), y up.
// Kept separate from the runtime's own vector type so this layer builds on its own;
// the runtime converts at the component boundary.
#include <cmath>

namespace sc {

struct NavVec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend bool operator==(const NavVec3&, const NavVec3&) = default;
    friend NavVec3 operator+(NavVec3 a, NavVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend NavVec3 operator-(NavVec3 a, NavVec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend NavVec3 operator*(NavVec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

    static float dot(NavVec3 a, NavVec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static NavVec3 cross(NavVec3 a, NavVec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(NavVec3 a, NavVec3 b) { return (a - b).length(); }
    float length() const { return std::sqrt(dot(*this, *this)); }
};

} // namespace sc
