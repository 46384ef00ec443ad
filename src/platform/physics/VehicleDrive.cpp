/*
 * Turns inputs, speed and the wheels' last angle into one step's forces and steering angle. It
 * keeps no state: the caller must pass the previous angle back in, or the gradual turning is lost.
 */
#include "platform/physics/VehicleDrive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sc {

namespace {

float clampUnit(float v, float lo) { return std::isfinite(v) ? std::clamp(v, lo, 1.0f) : 0.0f; }

float kmh(float metresPerSecond) { return metresPerSecond * 3.6f; }

} // namespace

DriveCommand computeDrive(const DriveLimits& limits, const DriveInputs& in, float forwardSpeed,
                          float steerAngle, float dt) {
    const float throttle = clampUnit(in.throttle, -1);
    const float steer = clampUnit(in.steer, -1);
    float brake = clampUnit(in.brake, 0);
    const float speedKmh = kmh(forwardSpeed);

    DriveCommand out;
    const bool opposes = throttle * forwardSpeed < 0 && std::abs(forwardSpeed) > kOpposeSpeed;
    // Throttle -0.5 while rolling ahead at 10 m/s brakes at half force, or harder if the brake
    // input is larger.
    if (opposes) brake = std::max(brake, std::abs(throttle));
    if (brake > 0) {
        out.brakeForce = brake * std::max(limits.brakeForce, 0.0f);
    } else if (throttle != 0) {
        const float top = throttle > 0 ? limits.topSpeed : limits.reverseTopSpeed;
        const float along = throttle > 0 ? speedKmh : -speedKmh; // speed in the push's direction
        // With a top speed of 80, 76 km/h gives (80 - 76) / 8 = 0.5 of the push. A top speed of 0
        // gives none and avoids dividing by zero.
        const float fade = top > 0 ? std::clamp((top - along) / (0.1f * top), 0.0f, 1.0f) : 0.0f;
        out.engineForce = throttle * std::max(limits.engineForce, 0.0f) * fade;
    } else {
        out.brakeForce = kCoastFraction * std::max(limits.brakeForce, 0.0f);
    }

    const float maxAngle = std::max(limits.maxSteerAngle, 0.0f) * std::numbers::pi_v<float> / 180;
    const float speedShare =
        limits.topSpeed > 0 ? std::clamp(std::abs(speedKmh) / limits.topSpeed, 0.0f, 1.0f) : 0;
    // At half the top speed the factor is 1 - 0.6 x 0.5 = 0.7, so 35 degrees becomes 24.5.
    const float target = steer * maxAngle * (1 - (1 - kHighSpeedSteer) * speedShare);
    // 4 locks per second of 35 degrees over 0.02 s allow 2.8 degrees.
    const float maxTurn = std::max(limits.steerRate, 0.0f) * maxAngle * std::max(dt, 0.0f);
    out.steerAngle = steerAngle + std::clamp(target - steerAngle, -maxTurn, maxTurn);
    return out;
}

} // namespace sc
