#pragma once
#include <cstdint>

#include "platform/physics/PhysicsIds.h"
#include "platform/physics/PhysicsPose.h"

namespace sc {

// The closest solid collider along a ray (triggers are never hit).
struct RaycastHit {
    ColliderId collider{};
    BodyId body{}; // none for a static collider
    uint64_t owner = 0;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0; // metres from the ray's start
};

} // namespace sc
