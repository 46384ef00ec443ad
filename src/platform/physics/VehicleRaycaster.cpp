#include "platform/physics/VehicleRaycaster.h"

#include "platform/physics/BulletScene.h"

namespace sc {

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                btVehicleRaycasterResult& result) {
    const auto hit = scene_.raycast(from, to, chassisBody_);
    if (!hit) return nullptr;
    result.m_hitPointInWorld = hit->point;
    result.m_hitNormalInWorld = hit->normal;
    result.m_distFraction = hit->fraction;
    // Bullet's interface hands the object back untyped and never writes through it.
    return const_cast<btCollisionObject*>(hit->object);
}

} // namespace sc
