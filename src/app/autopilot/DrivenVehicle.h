#pragma once
// The vehicle the autopilot drives: its VehicleController's code inputs (throttle,
// steer, brake, held until changed), its pose and speed, whether the game has frozen
// it (a kinematic body), and the sizes the route and the steering need, read from
// its controller and its box collider.
#include "app/autopilot/SteeringController.h"
#include "platform/core/Ref.h"
#include "platform/physics/VehicleDrive.h"

namespace sc {

class SceneObject;
class VehicleController;
class Rigidbody;

class DrivenVehicle {
public:
    DrivenVehicle() = default;
    // The controller on `object`; false when it has none.
    bool attach(SceneObject& object);
    bool attached() const;

    VehiclePose pose() const;
    void apply(const DriveInputs& in) const;
    void hold() const { apply({.throttle = 0, .steer = 0, .brake = 1}); }
    bool frozen() const;
    // Half the collider's width and length (metres); 1 x 2.25 without a box collider.
    float halfWidth() const;
    float halfLength() const;
    // Wheelbase and full lock from the controller, speeds to suit the vehicle's top speed.
    SteeringLimits steeringLimits(float cruiseKmh) const;

private:
    Ref<SceneObject> object_;
    Ref<VehicleController> controller_;
    Ref<Rigidbody> body_;
};

} // namespace sc
