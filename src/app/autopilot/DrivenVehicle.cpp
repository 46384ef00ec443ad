/*
 * Holds references to a scene object, its vehicle controller and its rigid body, and turns them
 * into the pose, sizes and limits that steering needs. pose, apply and steeringLimits require an
 * earlier attach that succeeded.
 */
#include "app/autopilot/DrivenVehicle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/VehicleController.h"

namespace sc {

bool DrivenVehicle::attach(SceneObject& object) {
    object_ = object.ref();
    controller_ = Ref<VehicleController>(object.getComponent<VehicleController>());
    body_ = Ref<Rigidbody>(object.getComponent<Rigidbody>());
    // The body is optional: without one attach can still succeed, and frozen then reports false.
    return attached();
}

bool DrivenVehicle::attached() const { return bool(controller_) && bool(object_); }

VehiclePose DrivenVehicle::pose() const {
    const SceneObject& o = *object_;
    return {.position = o.position(), .forward = o.forward(), .speedKmh = controller_->currentSpeed};
}

void DrivenVehicle::apply(const DriveInputs& in) const {
    VehicleController& c = *controller_;
    c.throttle = in.throttle;
    c.steer = in.steer;
    c.brake = in.brake;
}

bool DrivenVehicle::frozen() const {
    const Rigidbody* b = body_.get();
    return b && b->isKinematic();
}

float DrivenVehicle::halfWidth() const {
    const BoxCollider* box = object_ ? object_->getComponent<BoxCollider>() : nullptr;
    // The collider's size is in local units, so the scale turns it into metres: size 2 at scale
    // 1.5 gives a half width of 1.5.
    return box ? 0.5f * box->size.x * object_->lossyScale().x : 1.0f;
}

float DrivenVehicle::halfLength() const {
    const BoxCollider* box = object_ ? object_->getComponent<BoxCollider>() : nullptr;
    return box ? 0.5f * box->size.z * object_->lossyScale().z : 2.25f;
}

SteeringLimits DrivenVehicle::steeringLimits(float cruiseKmh) const {
    const VehicleController& c = *controller_;
    SteeringLimits l;
    // The floor of 1 m keeps the wheelbase above zero even when both wheels share one z.
    l.wheelbase = std::max(1.0f, std::fabs(c.frontWheel.z - c.rearWheel.z));
    l.maxSteerDeg = c.maxSteerAngle;
    // A top speed of 30 km/h turns an asked cruise of 30 into 24.
    l.cruiseKmh = std::min(cruiseKmh, 0.8f * c.topSpeed);
    return l;
}

} // namespace sc
