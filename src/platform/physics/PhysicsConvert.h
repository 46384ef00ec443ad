#pragma once
// Conversions between the scene's value types (Vec3, Quat, object transforms) and the
// physics layer's own (PhysicsVec3, PhysicsQuat, PhysicsPose). Physics poses carry no
// scale: colliders take their object's lossy scale into their shapes instead.
#include "platform/core/Quat.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Vec3.h"
#include "platform/physics/PhysicsMath.h"

namespace sc {

inline PhysicsVec3 toPhysics(Vec3 v) { return {v.x, v.y, v.z}; }
inline PhysicsQuat toPhysics(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 fromPhysics(PhysicsVec3 v) { return {v.x, v.y, v.z}; }
inline Quat fromPhysics(PhysicsQuat q) { return {q.x, q.y, q.z, q.w}; }

// The object's world position and rotation.
inline PhysicsPose worldPoseOf(const SceneObject& o) {
    return {.position = toPhysics(o.position()), .rotation = toPhysics(o.rotation())};
}

// The pose of `child` relative to `frame` (both world poses), in world units.
inline PhysicsPose relativePose(const PhysicsPose& frame, const PhysicsPose& child) {
    const Quat inv = fromPhysics(frame.rotation).inverse();
    const Vec3 offset = fromPhysics(child.position) - fromPhysics(frame.position);
    return {.position = toPhysics(inv * offset),
            .rotation = toPhysics((inv * fromPhysics(child.rotation)).normalized())};
}

} // namespace sc
