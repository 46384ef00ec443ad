#pragma once
// Conversions between the physics layer's value types and Bullet's. Internal to
// src/platform/physics: the public headers never include Bullet.
#include <LinearMath/btTransform.h>

#include "platform/physics/PhysicsPose.h"

namespace sc {

inline btVector3 toBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion toBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform toBt(const PhysicsPose& p) {
    btQuaternion q = toBt(p.rotation);
    const btScalar len2 = q.length2();
    q = len2 > btScalar(1e-12) ? q / btSqrt(len2) : btQuaternion::getIdentity();
    return btTransform(q, toBt(p.position));
}

inline Vec3 fromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline Quat fromBt(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }
inline PhysicsPose fromBt(const btTransform& t) { return {fromBt(t.getOrigin()), fromBt(t.getRotation())}; }

} // namespace sc
