#pragma once
// Small scenes built from boxes, the way the runtime hands colliders to the builder.
#include "platform/navigation/NavMeshBuilder.h"

#include <cmath>
#include <memory>

namespace sc::test {

inline constexpr float kPi = 3.14159265f;

// A 50 x 50 m ground slab whose top is at y = 0, centred on the origin.
inline void addGround(NavMeshBuilder& b, float halfSize = 25.0f) {
    b.addBox({0.0f, -0.5f, 0.0f}, {halfSize, 0.5f, halfSize});
}

// A 1 m thick, 3 m high wall across the x = 0 line, from z = -10 to z = 10.
inline void addWall(NavMeshBuilder& b) { b.addBox({0.0f, 1.5f, 0.0f}, {0.5f, 1.5f, 10.0f}); }

inline Quat aboutZ(float radians) { return {0.0f, 0.0f, std::sin(radians / 2.0f), std::cos(radians / 2.0f)}; }

inline std::shared_ptr<const NavMesh> buildOrFail(const NavMeshBuilder& b, const NavAgentSettings& s = {}) {
    NavMeshBuilder::Result r = b.build(s);
    EXPECT_TRUE(r.mesh) << r.error;
    return r.mesh;
}

inline float horizontal(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

} // namespace sc::test
