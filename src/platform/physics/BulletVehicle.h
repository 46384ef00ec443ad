#pragma once
// The Bullet side of a VehicleController: a btRaycastVehicle with four wheels on the
// chassis body of the controller's object, run as an action inside each step of the
// physics world (after the bodies moved, before the step's contacts are read, which it
// does not touch). Internal to src/platform/physics.
//
// Each step it looks the chassis up again through its handles (controller, Rigidbody,
// body id), so a chassis that came later, was made again or went away is followed:
// the raycast vehicle is rebuilt on a new body and dropped without one. A kinematic
// chassis is left alone. A sleeping chassis with no input stays asleep; any input
// wakes it. Wheel tuning and positions are read from the controller every step.
// Not covered: driving on moving bodies (Bullet treats the ground as fixed), wheel
// collisions beside their rays, more or fewer than four wheels.
#include <BulletDynamics/Dynamics/btActionInterface.h>

#include <memory>
#include <optional>

#include "platform/core/Ref.h"
#include "platform/physics/PhysicsIds.h"
#include "platform/physics/PhysicsPose.h"

class btRaycastVehicle;
class btRigidBody;

namespace sc {

class PhysicsWorld;
class VehicleController;
class VehicleRaycaster;

class BulletVehicle final : public btActionInterface {
public:
    static constexpr int kWheels = 4; // front left, front right, rear left, rear right

    // Joins the world's steps at once; leaves them when destroyed.
    BulletVehicle(PhysicsWorld& world, Ref<VehicleController> owner);
    ~BulletVehicle() override;
    BulletVehicle(const BulletVehicle&) = delete;
    BulletVehicle& operator=(const BulletVehicle&) = delete;

    void updateAction(btCollisionWorld* world, btScalar dt) override;
    void debugDraw(btIDebugDraw*) override {}

    // Wheel i's world pose now (its chassis's pose, suspension and spin); none while
    // there is no chassis.
    std::optional<PhysicsPose> wheelPose(int i);

private:
    void build(btRigidBody& chassis, int bodySlot);
    void tune(const VehicleController& vc, float mass);
    void drop(VehicleController& vc);

    PhysicsWorld& world_; // owned by the run's physics service, which outlives components
    Ref<VehicleController> owner_;
    BodyId chassis_{};
    std::unique_ptr<VehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    float steerAngle_ = 0; // radians, where the front wheels point now
};

} // namespace sc
