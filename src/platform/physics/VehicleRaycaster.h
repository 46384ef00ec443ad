#pragma once
// The wheel rays of a raycast vehicle. Bullet's default vehicle raycaster stops at the
// first object of any kind, trigger volumes and the vehicle's own body included, so a
// wheel inside a ring volume finds "ground" at the volume's top. This one meets only
// objects with contact response and skips every object of the chassis body. Internal to
// src/platform/physics.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

namespace sc {

class BulletScene;

class VehicleRaycaster final : public btVehicleRaycaster {
public:
    // `chassisBody`: the chassis's body slot (the objects' user index 2).
    VehicleRaycaster(const BulletScene& scene, int chassisBody) : scene_(scene), chassisBody_(chassisBody) {}

    // Bullet only tests the returned object against null (the ground counts as fixed).
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    const BulletScene& scene_;
    int chassisBody_;
};

} // namespace sc
