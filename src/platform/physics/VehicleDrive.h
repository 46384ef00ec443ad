#pragma once
// The driving rules of a vehicle, apart from the physics that carries them out: what
// the engine, the brakes and the steering do for given pedal and wheel inputs at a
// given speed. VehicleController's fields fill DriveLimits; BulletVehicle applies the
// command to Bullet's wheels once per physics step.
//
//   - Throttle pushes forward (positive) or backward (negative) with up to
//     `engineForce`. Near the top speed of that direction the push fades out over the
//     last tenth of it and stops at the top speed.
//   - Throttle against the direction of travel (faster than kOpposeSpeed) brakes
//     instead: the vehicle slows down and only then backs up (arrow down, a left
//     trigger).
//   - Any brake input beats the throttle: no push while braking.
//   - With neither throttle nor brake the wheels roll against a small resistance
//     (kCoastFraction of `brakeForce`), so a vehicle left alone comes to a stop.
//   - The wheels turn toward the steer input's side (+1: toward the vehicle's +x, its
//     right) by up to `maxSteerAngle`, less at speed (down to kHighSpeedSteer of it at
//     the top speed), at most `steerRate` full locks per second.
namespace sc {

struct DriveInputs {
    float throttle = 0; // -1 full reverse .. 1 full ahead
    float steer = 0;    // -1 full left .. 1 full right
    float brake = 0;    // 0 .. 1
};

struct DriveLimits {
    float engineForce = 6000;   // newtons, all driven wheels together
    float brakeForce = 12000;   // newtons, all wheels together
    float maxSteerAngle = 35;   // degrees
    float topSpeed = 80;        // km/h, ahead
    float reverseTopSpeed = 20; // km/h, backing up
    float steerRate = 4;        // full locks per second
};

struct DriveCommand {
    float engineForce = 0; // newtons, signed along the vehicle's forward axis
    float brakeForce = 0;  // newtons, >= 0
    float steerAngle = 0;  // radians, positive toward the vehicle's +x
};

inline constexpr float kOpposeSpeed = 0.5f;    // m/s
inline constexpr float kCoastFraction = 0.06f; // of brakeForce
inline constexpr float kHighSpeedSteer = 0.4f; // of maxSteerAngle, at the top speed

// `forwardSpeed` in m/s along the vehicle's forward axis; `steerAngle` is the wheels'
// angle after the previous step, `dt` the step in seconds.
DriveCommand computeDrive(const DriveLimits& limits, const DriveInputs& in, float forwardSpeed,
                          float steerAngle, float dt);

} // namespace sc
