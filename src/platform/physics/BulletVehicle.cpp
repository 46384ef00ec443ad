/*
 * Drives a four-wheeled Bullet raycast vehicle from a controller's fields once per physics step.
 * The scene calls updateAction, which finds the chassis body, builds or drops the vehicle to
 * match, copies the tuning, turns the driver's input into forces and lets Bullet apply them to the
 * chassis. The steering angle is carried from one step to the next, and the speed and grounded
 * wheel count are written back to the controller. Between steps, wheelPose reads where a wheel
 * stands.
 */
#include "platform/physics/BulletVehicle.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldState.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"
#include "platform/physics/VehicleDrive.h"
#include "platform/physics/VehicleRaycaster.h"

namespace sc {

namespace {

// Indices of the chassis's own axes: x points right, y up and z forward. The signed speed in
// updateAction is measured along that z axis.
constexpr int kRight = 0, kUp = 1, kForward = 2;

bool isFront(int wheel) { return wheel < 2; }

// The suspension top of wheel i in the chassis frame: the right-hand wheels are the
// controller's points, the left-hand ones mirror them.
btVector3 connectionPoint(const VehicleController& vc, int wheel) {
    // Only the size of x counts, since the side comes from the wheel number: with p.x = 0.8 or
    // -0.8, even wheels sit at -0.8 and odd ones at +0.8.
    const Vec3 p = isFront(wheel) ? vc.frontWheel : vc.rearWheel;
    const float x = wheel % 2 == 0 ? -std::abs(p.x) : std::abs(p.x);
    return btVector3(x, p.y, p.z);
}

// Compares with exact zero, so even a throttle of 0.001 counts as input and keeps the chassis
// awake.
bool anyInput(const DriveInputs& in) { return in.throttle != 0 || in.steer != 0 || in.brake != 0; }

} // namespace

BulletVehicle::BulletVehicle(PhysicsWorld& world, Ref<VehicleController> owner)
    : world_(world), owner_(owner) {
    world_.state_->scene.addAction(*this);
}

// The scene holds a plain pointer to this action, so it has to be taken out before the object is
// gone.
BulletVehicle::~BulletVehicle() { world_.state_->scene.removeAction(*this); }

// Bullet's vehicle keeps plain pointers to the chassis and the raycaster, so it is built anew for
// a new body rather than moved over to it.
void BulletVehicle::build(btRigidBody& chassis, int bodySlot) {
    raycaster_ = std::make_unique<VehicleRaycaster>(world_.state_->scene, bodySlot);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
    vehicle_->setCoordinateSystem(kRight, kUp, kForward);
    const VehicleController& vc = *owner_.get();
    for (int i = 0; i < kWheels; ++i) {
        // Rays straight down; the axle along -x makes the wheels roll toward +z.
        vehicle_->addWheel(connectionPoint(vc, i), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                           vc.suspensionRestLength, vc.wheelRadius, tuning, isFront(i));
    }
    // A new chassis starts with its wheels straight; computeDrive takes this as the angle to go on
    // from.
    steerAngle_ = 0;
}

// Runs before each driven step, so edited fields work without a rebuild; out-of-range values are
// clamped here. The force limit for 1000 kg is 2 * 9.81 * 1000 = 19620, while for 200 kg (3924)
// the floor of 6000 applies.
void BulletVehicle::tune(const VehicleController& vc, float mass) {
    // A wheel may carry the whole vehicle twice over before its spring gives up.
    const float maxForce = std::max(6000.0f, 2 * 9.81f * mass);
    for (int i = 0; i < kWheels; ++i) {
        btWheelInfo& w = vehicle_->getWheelInfo(i);
        w.m_chassisConnectionPointCS = connectionPoint(vc, i);
        // Bullet divides by the radius to turn distance rolled into spin, so it must stay above
        // zero.
        w.m_wheelsRadius = std::max(vc.wheelRadius, 0.01f);
        w.m_suspensionRestLength1 = std::max(vc.suspensionRestLength, 0.0f);
        // Bullet wants this one length in centimetres: a travel of 0.3 becomes 30.
        w.m_maxSuspensionTravelCm = std::max(vc.maxSuspensionTravel, 0.0f) * 100;
        w.m_suspensionStiffness = std::max(vc.suspensionStiffness, 0.0f);
        w.m_wheelsDampingCompression = std::max(vc.dampingCompression, 0.0f);
        w.m_wheelsDampingRelaxation = std::max(vc.dampingRelaxation, 0.0f);
        w.m_frictionSlip = std::max(vc.frictionSlip, 0.0f);
        w.m_rollInfluence = std::clamp(vc.rollInfluence, 0.0f, 1.0f);
        w.m_maxSuspensionForce = maxForce;
    }
}

// The vehicle goes before the raycaster it points to. With vehicle_ empty, wheelPose returns none
// and the next body found leads to a fresh build.
void BulletVehicle::drop(VehicleController& vc) {
    vehicle_.reset();
    raycaster_.reset();
    chassis_ = {};
    vc.currentSpeed = 0;
    vc.wheelsOnGround = 0;
}

void BulletVehicle::updateAction(btCollisionWorld*, btScalar dt) {
    VehicleController* vc = owner_.get();
    if (!vc) return;
    const Rigidbody* rb = vc->object().getComponent<Rigidbody>();
    const BodyId id = rb ? rb->physicsId() : BodyId{};
    PhysicsWorldState& state = *world_.state_;
    PhysicsWorldState::BodySlot* body = state.bodies.find(id);
    if (!body) return drop(*vc);
    // Comparing ids and not just testing vehicle_ catches a body that was made again between two
    // steps, when the old vehicle would still point to the former one.
    if (!vehicle_ || !(id == chassis_)) {
        build(*body->rb, int(state.bodies.slotOf(id)));
        chassis_ = id;
    }
    if (body->kinematic) { // frozen by the game: no drive, no suspension
        vc->currentSpeed = 0;
        return;
    }

    const DriveInputs in = vc->driveInputs();
    btRigidBody& chassis = *body->rb;
    // Input also restarts Bullet's sleep timer, so a held throttle or brake keeps the chassis from
    // dozing off. Without input a sleeping chassis returns here, before any force is applied.
    if (anyInput(in))
        chassis.activate(true);
    else if (!chassis.isActive())
        return;

    tune(*vc, body->mass);
    const btVector3 forward = vehicle_->getForwardVector();
    // Negative when rolling backwards. It is taken before updateVehicle changes the velocity, and
    // serves both the drive computation and the reported speed.
    const float speed = float(chassis.getLinearVelocity().dot(forward));
    const DriveCommand cmd = computeDrive(vc->driveLimits(), in, speed, steerAngle_, float(dt));
    steerAngle_ = cmd.steerAngle;

    // The engine force is shared by the driven wheels: 4000 gives 2000 to each rear wheel, or 1000
    // to each of four with all-wheel drive. The brake force is split over all four in both cases.
    const int driven = vc->allWheelDrive ? kWheels : 2;
    for (int i = 0; i < kWheels; ++i) {
        const bool pushes = vc->allWheelDrive || !isFront(i);
        vehicle_->applyEngineForce(pushes ? cmd.engineForce / float(driven) : 0, i);
        // Bullet's brake is the largest rolling-friction impulse of one step.
        vehicle_->setBrake(cmd.brakeForce / kWheels * float(dt), i);
        vehicle_->setSteeringValue(isFront(i) ? cmd.steerAngle : 0, i);
    }
    // Casts the wheel rays and applies suspension and friction, using the forces, brakes and
    // steering set above, so it must follow them.
    vehicle_->updateVehicle(dt);

    // The speed the chassis moved with in this step, along its forward axis (Bullet's
    // own figure counts the springs' bouncing too).
    vc->currentSpeed = speed * 3.6f;
    // The contact flags come from the rays updateVehicle has just cast, so counting earlier would
    // give the last step's wheels.
    int grounded = 0;
    for (int i = 0; i < kWheels; ++i)
        grounded += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    vc->wheelsOnGround = grounded;
}

std::optional<PhysicsPose> BulletVehicle::wheelPose(int i) {
    // The body may have been removed since the last step while vehicle_ still points to it, hence
    // the check that it is alive before Bullet reads its transform.
    if (!vehicle_ || i < 0 || i >= kWheels || !world_.isAlive(chassis_)) return std::nullopt;
    // Passing false takes the body's own transform instead of the interpolated one from its motion
    // state.
    vehicle_->updateWheelTransform(i, false);
    return fromBt(vehicle_->getWheelTransformWS(i));
}

} // namespace sc
