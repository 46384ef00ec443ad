/*
 * Builds a sphere shape from the collider's fields and a given scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsConvert.h"

namespace sc {

// Absolute values keep mirrored scales right: radius 0.5 at scale (-3, 1, 2) gives 1.5, where the
// signed maximum would give 1.
ShapeDef SphereCollider::shapeFor(Vec3 s) const {
    return ShapeDef::sphere(center.scaled(s),
                            radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)}));
}

void SphereCollider::describe(Fields<SphereCollider>& f) {
    f.inherit<Collider>().field("radius", &SphereCollider::radius).atLeast(0);
}

template <> void registerType<SphereCollider>() { addType<SphereCollider>("SphereCollider"); }

} // namespace sc
