#pragma once
#include <cstdint>

#include "platform/physics/PhysicsHandle.h"
#include "platform/physics/PhysicsMath.h"

namespace sc {

// The closest solid collider along a ray (triggers are never hit).
struct RaycastHit {
    ColliderId collider{};
    BodyId body{}; // none for a static collider
    uint64_t owner = 0;
    PhysicsVec3 point{};
    PhysicsVec3 normal{};
    float distance = 0; // metres from the ray's start
};

} // namespace sc
