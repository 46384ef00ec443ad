#pragma once
// One contact report of a physics step. PhysicsWorld::contacts() lists them in the
// order they are to be delivered: trigger enters, trigger stays, trigger exits,
// collision enters; within each group by the colliders' `order` (a's first, then b's).
#include <cstdint>

#include "platform/physics/PhysicsIds.h"
#include "platform/physics/PhysicsPose.h"

namespace sc {

enum class ContactKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

struct ContactReport {
    ContactKind kind = ContactKind::TriggerEnter;
    // a is the collider with the lower `order`.
    ColliderId a{}, b{};
    uint64_t ownerA = 0, ownerB = 0;
    BodyId bodyA{}, bodyB{}; // none for static colliders
    // Collision enters: velocity of a's body minus velocity of b's body (static: zero),
    // as they were before the step's solver resolved the contact. Zero for triggers.
    Vec3 relativeVelocity{};
};

} // namespace sc
