/*
 * Turns a capsule's local sizes into a scaled physics shape and registers its fields.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsConvert.h"

namespace sc {

// Absolute scales keep mirrored objects' sizes positive. Radius 0.5 and height 2 at scale (-2, 3,
// 1) give radius 1 and height 6.
ShapeDef CapsuleCollider::shapeFor(Vec3 s) const {
    return ShapeDef::capsule(center.scaled(s), radius * std::max(std::abs(s.x), std::abs(s.z)),
                             height * std::abs(s.y));
}

void CapsuleCollider::describe(Fields<CapsuleCollider>& f) {
    f.inherit<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .atLeast(0)
        .field("height", &CapsuleCollider::height)
        .atLeast(0);
}

template <> void registerType<CapsuleCollider>() { addType<CapsuleCollider>("CapsuleCollider"); }

} // namespace sc
