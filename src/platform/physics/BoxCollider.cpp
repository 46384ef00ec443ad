/*
 * Turns the box's local centre and size into a scaled physics shape.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsConvert.h"

namespace sc {

// A mirrored axis flips the centre but not the edge: size 2 at scale -3 gives 6.
ShapeDef BoxCollider::shapeFor(Vec3 s) const {
    return ShapeDef::box(center.scaled(s),
                         {std::abs(size.x * s.x), std::abs(size.y * s.y), std::abs(size.z * s.z)});
}

void BoxCollider::describe(Fields<BoxCollider>& f) {
    f.inherit<Collider>().field("size", &BoxCollider::size).atLeast(0);
}

template <> void registerType<BoxCollider>() { addType<BoxCollider>("BoxCollider"); }

} // namespace sc
