#pragma once
// A body's or collider's place in the physics layer: metres and a unit quaternion, no
// scale (colliders take their object's lossy scale into their shapes instead).
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sc {

struct PhysicsPose {
    Vec3 position{};
    Quat rotation{};
    friend bool operator==(const PhysicsPose&, const PhysicsPose&) = default;
};

} // namespace sc
