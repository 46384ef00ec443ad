#pragma once
// Handles to the physics world's bodies and colliders. The default value is none; a
// handle whose slot has been freed (and perhaps reused), or one of another physics
// world, reads as none in every PhysicsWorld call.
#include "platform/core/Handle.h"

namespace sc {

struct PhysicsBodyTag;
struct PhysicsColliderTag;
using BodyId = Handle<PhysicsBodyTag>;
using ColliderId = Handle<PhysicsColliderTag>;

} // namespace sc
