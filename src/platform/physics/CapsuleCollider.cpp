#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsConvert.h"

namespace sc {

ShapeDef CapsuleCollider::shapeFor(Vec3 s) const {
    return ShapeDef::capsule(toPhysics(center.scaled(s)), radius * std::max(std::abs(s.x), std::abs(s.z)),
                             height * std::abs(s.y));
}

void CapsuleCollider::describe(Fields<CapsuleCollider>& f) {
    f.inherit<Collider>().field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height);
}

static const Registration<CapsuleCollider> registration{"CapsuleCollider"};

} // namespace sc
