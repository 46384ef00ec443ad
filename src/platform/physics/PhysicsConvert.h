#pragma once
// Poses of scene objects for the physics layer: world position and rotation, no scale.
#include "platform/core/SceneObject.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/PhysicsPose.h"

namespace sc {

// The object's world position and rotation.
inline PhysicsPose worldPoseOf(const SceneObject& o) {
    return {.position = o.position(), .rotation = o.rotation()};
}

// The pose of `child` relative to `frame` (both world poses), in world units.
inline PhysicsPose relativePose(const PhysicsPose& frame, const PhysicsPose& child) {
    const Quat inv = frame.rotation.inverse();
    const Vec3 offset = child.position - frame.position;
    return {.position = inv * offset, .rotation = (inv * child.rotation).normalized()};
}

} // namespace sc
