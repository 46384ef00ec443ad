#pragma once
// Handles to the physics world's bodies and colliders: a slot index plus the slot's
// generation. The default value is "none"; a handle whose slot has been freed (and
// perhaps reused) reads as none in every PhysicsWorld call.
#include <cstdint>

namespace sc {

template <class Tag> struct PhysicsHandle {
    uint32_t index = 0; // slot + 1; 0 means none
    uint32_t generation = 0;

    bool isNone() const { return index == 0; }
    friend bool operator==(const PhysicsHandle&, const PhysicsHandle&) = default;
};

struct BodyHandleTag;
struct ColliderHandleTag;
using BodyId = PhysicsHandle<BodyHandleTag>;
using ColliderId = PhysicsHandle<ColliderHandleTag>;

} // namespace sc
